/*
 * Copies the current GL framebuffer into memory, turns it into top-down opaque rows and saves it
 * as a PNG. The picture is encoded whole before the path is touched, so a failed encoding leaves a
 * file already there unchanged.
 */
#include "engine/platform/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <GLES2/gl2.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>

namespace engine {

Pixels ReadFramebuffer(int width, int height) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // Rows must arrive without padding, since the copy below steps by exactly rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up.
    pixels.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 comes from GL row 2, and row 2 from GL row 0.
        std::memcpy(&pixels.rgba[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    }
    // Alpha is each pixel's fourth byte: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = 255;
    }
    return pixels;
}

bool SavePng(const Pixels& pixels, const std::string& path, std::string* reason) {
    std::string why;
    int size = 0;
    // An empty picture skips the encoder and fails like a null result from it.
    unsigned char* png = pixels.width > 0 && pixels.height > 0
                             ? stbi_write_png_to_mem(pixels.rgba.data(), pixels.width * 4,
                                                     pixels.width, pixels.height, 4, &size)
                             : nullptr;
    bool saved = false;
    if (!png) {
        why = "the picture could not be encoded";
    } else {
        // Only a regular file is written: a FIFO in its place would block, a device is no
        // place for a picture.
        saved = WriteRegularFile(
            path,
            std::string_view(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size)),
            why);
        // The encoder allocated this buffer; it is freed whether or not the write succeeded.
        STBIW_FREE(png);
    }
    if (!saved) {
        Log::Error("Could not write the PNG " + path + ": " + why);
        if (reason) {
            *reason = why;
        }
    }
    return saved;
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string* reason) {
    return SavePng(ReadFramebuffer(width, height), path, reason);
}

} // namespace engine
