#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: RGBA8 with premultiplied alpha (every colour channel already
// multiplied by alpha), rows from the bottom up so that texture coordinate v = 0 is the
// bottom row, as the rest of the engine has y up.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    Image() = default;
    // A transparent picture of that size.
    Image(int w, int h)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w * h * 4), 0) {}

    std::uint8_t* At(int x, int y) {
        return &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    }
};

} // namespace engine
