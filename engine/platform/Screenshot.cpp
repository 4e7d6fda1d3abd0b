#include "engine/platform/Screenshot.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

Pixels ReadFramebuffer(int width, int height) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up.
    pixels.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels.rgba[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    }
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = 255;
    }
    return pixels;
}

bool SavePng(const Pixels& pixels, const std::string& path) {
    errno = 0;
    if (pixels.width <= 0 || pixels.height <= 0 ||
        !stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                        pixels.width * 4)) {
        Log::Error("Could not write the PNG " + path +
                   (errno ? std::string(": ") + std::strerror(errno) : ""));
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path, int width, int height) {
    return SavePng(ReadFramebuffer(width, height), path);
}

} // namespace engine
