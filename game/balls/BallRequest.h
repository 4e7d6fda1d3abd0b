#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <utility>

class Ball;

// A ball asked of the spawning service: where to put it and, optionally, what to do with it
// once it is made (called once, right after).
struct BallRequest {
    explicit BallRequest(engine::Vec3 _Pos, std::function<void(Ball&)> _OnBallCreated = {},
                         std::int64_t _Multiplied = 0)
        : Pos(_Pos)
        , OnBallCreated(std::move(_OnBallCreated))
        , Multiplied(_Multiplied) {}

    engine::Vec3 Pos;
    std::function<void(Ball&)> OnBallCreated;
    // The value a multiplier gate adds to the level with this ball, entered in the ledger when
    // the ball is made; a level that settles first counts it as it stands.
    std::int64_t Multiplied = 0;
};
