#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstddef>

namespace engine::detail {

// Alive for the hooks: not destroyed, and not about to be at the end of the frame.
template <class Collider>
bool IsAliveForHooks(const Collider* collider) {
    return collider && !collider->IsBeingDestroyed() &&
           !collider->GetGameObject().IsBeingDestroyed();
}

// Calls `hook(behaviour, other)` on every enabled behaviour of `self`'s object, the shared part
// of the 2D and 3D trigger delivery. It stops as soon as either side is being destroyed.
template <class Collider, class Hook>
void NotifyTrigger(Handle<Collider> self, Handle<Collider> other, Hook hook) {
    if (!IsAliveForHooks(self.Get()) || !IsAliveForHooks(other.Get())) {
        return;
    }
    GameObject& object = self->GetGameObject();
    // By index: a hook may add behaviours. Objects and behaviours are only deleted at the end of
    // the frame, so `object` stays valid; a hook may still destroy either side.
    for (std::size_t i = 0; i < object.GetBehaviours().size(); ++i) {
        Behaviour& behaviour = *object.GetBehaviours()[i];
        if (behaviour.IsActiveAndEnabled() && !behaviour.IsBeingDestroyed()) {
            hook(behaviour, *other);
        }
        if (!IsAliveForHooks(self.Get()) || !IsAliveForHooks(other.Get())) {
            return;
        }
    }
}

} // namespace engine::detail
