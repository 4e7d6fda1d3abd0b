/*
 * Forwards the base class's hand-out and take-back hooks to the public events, passing the same
 * instance on.
 */
#include "game/feedback/PoolManagerComponent.h"

namespace Orrery::Pattern {

void PoolManagerComponent::OnHandingOut(engine::Behaviour& instance) {
    OnGetInstanceRequested.Raise(instance);
}

void PoolManagerComponent::OnTakingBack(engine::Behaviour& instance) {
    OnFreeInstanceRequested.Raise(instance);
}

} // namespace Orrery::Pattern
