/*
 * A routine started on the first frame takes the delay as it is then, waits, and calls destroyme.
 */
#include "game/obstacles/DestroyMe.h"

#include "engine/core/GameObject.h"

namespace {

engine::Routine DestroyAfter(DestroyMe& self, float seconds) {
    co_await engine::WaitSeconds{seconds};
    self.destroyme();
}

} // namespace

void DestroyMe::destroyme() {
    engine::Destroy(GetGameObject());
}

void DestroyMe::OnFirstFrame() {
    if (delay > 0.0f) {
        StartRoutine(DestroyAfter(*this, delay));
    }
}
