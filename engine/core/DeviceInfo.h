#pragma once

#include <string>

namespace engine {

// What the platform knows of the device, for rating its tier. Sizes are in MB, frequencies in
// MHz. A figure that could not be read keeps its default. The platform fills it at start-up
// (engine/platform/DeviceInfo.h) and hands it to the engine (Engine::SetDeviceInfo).
struct DeviceInfo {
    std::string processorType;
    int processorCount = 1;
    int processorFrequency = 0;
    int systemMemorySize = 0;
    // The graphics figures come from the GL context (engine/platform/GlDeviceInfo.h); without
    // one (headless runs, tests) they keep these defaults and graphicsRead stays false.
    bool graphicsRead = false;
    // Not a PCI id, which GL does not report: a stable hash of the vendor and renderer names.
    int graphicsDeviceId = 0;
    std::string graphicsDeviceName;     // GL_RENDERER
    std::string graphicsDeviceVendor;   // GL_VENDOR
    std::string graphicsDeviceVersion;  // GL_VERSION
    std::string graphicsShadingVersion; // GL_SHADING_LANGUAGE_VERSION
    int graphicsMaxTextureSize = 0;     // GL_MAX_TEXTURE_SIZE, pixels
    // Whether the driver takes GL calls from several threads; our renderer runs on the main
    // thread only, so the platform always leaves it false.
    bool graphicsMultiThreaded = false;
    // Shader capability as 10 × the shader model (20, 35, 45, 50); see GlDeviceInfo.h.
    int graphicsShaderLevel = 0;
    // 0 unless an extension of the driver reports it (see GlDeviceInfo.h).
    int graphicsMemorySize = 0;
    std::string deviceModel;
};

} // namespace engine
