#pragma once

#include <string>

namespace engine {

// What the platform knows of the device, for rating its tier. Sizes are in MB, frequencies in
// MHz. A figure that could not be read keeps its default.
struct DeviceInfo {
    std::string processorType;
    int processorCount = 1;
    int processorFrequency = 0;
    int systemMemorySize = 0;
    int graphicsDeviceId = 0;
    std::string graphicsDeviceName;
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
    int graphicsMemorySize = 0;
    std::string deviceModel;
};

// Reads the device: processor count and memory everywhere, processor type, frequency and
// model on Linux. Needs no window; the graphics figures, which would need a GL context, keep
// their defaults. Cheap enough to call once at start-up. Lives in cascade_platform: the game
// takes a DeviceInfo from whoever calls this, and never calls it itself.
DeviceInfo ReadDeviceInfo();

} // namespace engine
