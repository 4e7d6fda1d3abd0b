#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <utility>

class Ball;

// A ball asked of the spawning service: where to put it and, optionally, what to do with it
// once it is made (called once, right after).
struct BallRequest {
    explicit BallRequest(engine::Vec3 _Pos, std::function<void(Ball&)> _OnBallCreated = {})
        : Pos(_Pos)
        , OnBallCreated(std::move(_OnBallCreated)) {}

    engine::Vec3 Pos;
    std::function<void(Ball&)> OnBallCreated;
};
