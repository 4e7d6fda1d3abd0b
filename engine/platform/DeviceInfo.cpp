#include "engine/platform/DeviceInfo.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

// The value of the first "key : value" line of a /proc file whose key is `key`.
std::string ProcField(const char* path, std::string_view key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos && Trimmed(std::string_view(line).substr(0, colon)) == key) {
            return Trimmed(std::string_view(line).substr(colon + 1));
        }
    }
    return {};
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return Trimmed(line);
}

void ReadLinux(DeviceInfo& info) {
    info.processorType = ProcField("/proc/cpuinfo", "model name");
    // The maximum frequency says what the processor can do; "cpu MHz" is only the current
    // clock, often throttled.
    if (const std::string khz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        !khz.empty()) {
        info.processorFrequency = static_cast<int>(std::strtol(khz.c_str(), nullptr, 10) / 1000);
    } else if (const std::string mhz = ProcField("/proc/cpuinfo", "cpu MHz"); !mhz.empty()) {
        info.processorFrequency = static_cast<int>(std::strtod(mhz.c_str(), nullptr));
    }
    info.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
}

} // namespace

DeviceInfo ReadDeviceInfo() {
    DeviceInfo info;
    info.processorCount = SDL_GetCPUCount();
    info.systemMemorySize = SDL_GetSystemRAM();
#if defined(__linux__)
    ReadLinux(info);
#endif
    if (info.deviceModel.empty()) {
        info.deviceModel = SDL_GetPlatform();
    }
    return info;
}

} // namespace engine
