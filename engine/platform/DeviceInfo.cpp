#include "engine/platform/DeviceInfo.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

#if defined(__linux__)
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
#endif

#ifdef __EMSCRIPTEN__
// What a page may know of its device: the logical processors, the memory rounded to a power of
// two in GB (Chromium only; 0 elsewhere) and the browser's description of itself.
// clang-format off
EM_JS(int, WebProcessorCount, (), { return navigator.hardwareConcurrency || 1; });
EM_JS(int, WebMemoryMegabytes, (), { return Math.round((navigator.deviceMemory || 0) * 1024); });
EM_JS(char*, WebUserAgent, (), { return stringToNewUTF8(navigator.userAgent || "browser"); });
// clang-format on

DeviceInfo ReadWebDevice() {
    DeviceInfo info;
    info.processorCount = WebProcessorCount();
    info.systemMemorySize = WebMemoryMegabytes();
    char* agent = WebUserAgent();
    info.deviceModel = agent;
    std::free(agent);
    return info;
}
#endif

} // namespace

DeviceInfo ReadDeviceInfo() {
#ifdef __EMSCRIPTEN__
    return ReadWebDevice();
#else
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
#endif
}

} // namespace engine
