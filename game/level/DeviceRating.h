#pragma once

#include "game/level/CPURating.h"
#include "game/level/GPURating.h"

#include <string>

namespace engine {
struct DeviceInfo;
}

// A device's tier: the lower of its processor's and its graphics device's.
struct DeviceRating {
    std::string model;
    CPURating cpu;
    GPURating gpu;
    DeviceRank rank = DeviceRank::VERY_LOW_END;

    static DeviceRating Rate(const engine::DeviceInfo& device);
    // The running device: the engine's figures (Engine::GetDeviceInfo) rated. Not cached: the
    // platform completes the graphics figures once its GL context exists, and rating is a few
    // comparisons.
    static DeviceRating Current();
};
