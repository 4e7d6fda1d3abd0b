#pragma once

namespace Orrery::Experimental {

// Where a pooled object stands with its pool.
enum class PoolObjectState : int {
    Enabled = 0,        // in use: shown, never handed out
    ReadyToDisable = 1, // given back but still shown: may be handed out again
    ReadyToEnable = 2,  // parked: hidden under the pool host, free to hand out
};

} // namespace Orrery::Experimental
