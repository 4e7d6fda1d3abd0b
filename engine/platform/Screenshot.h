#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture read back from the GPU: RGBA8, straight alpha, rows from the top down (as image
// files store them).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) counted from the bottom left, as the engine's screen coordinates.
    const std::uint8_t* At(int x, int y) const {
        return &rgba[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
    }
};

// The bottom-left `width` × `height` pixels of the current GL framebuffer, made opaque (the
// screen has no transparency). Needs a current GL context; call it after drawing and before
// presenting.
Pixels ReadFramebuffer(int width, int height);

// Writes pixels to a PNG file; false when it cannot (a missing folder, a full disk...), with
// the reason in the log and in `reason` when given.
bool SavePng(const Pixels& pixels, const std::string& path, std::string* reason = nullptr);

// ReadFramebuffer then SavePng.
bool SaveScreenshot(const std::string& path, int width, int height, std::string* reason = nullptr);

} // namespace engine
