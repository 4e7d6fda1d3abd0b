/*
 * Rates a device by scoring its processor and graphics figures separately and keeping the weaker
 * rank, so a strong part cannot lift a weak one.
 */
#include "game/level/DeviceRating.h"

#include "engine/runtime/Engine.h"

#include <algorithm>
#include <utility>

DeviceRating DeviceRating::Rate(const engine::DeviceInfo& device) {
    CPURating cpu = CPURating::Rate(device.processorType, device.processorCount,
                                    device.processorFrequency, device.systemMemorySize);
    GPURating gpu = GPURating::Rate(device.graphicsDeviceId, device.graphicsDeviceName,
                                    device.graphicsMultiThreaded, device.graphicsShaderLevel,
                                    device.graphicsMemorySize);
    // Works because ranks are numbered from weakest up: HIGH_END (3) with LOW_END (1) gives
    // LOW_END.
    const DeviceRank rank = std::min(cpu.rank, gpu.rank);
    return {device.deviceModel, std::move(cpu), std::move(gpu), rank};
}

DeviceRating DeviceRating::Current() {
    return Rate(engine::Engine::Get().GetDeviceInfo());
}
