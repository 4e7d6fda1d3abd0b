#pragma once

#include "engine/core/Math.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace test {

// The real OpenGL ES 2 renderer drawing an engine's frames into an offscreen window of the
// phone's portrait size (or another), for tests that look at pixels (suites that link
// cascade_platform). Check IsReady before drawing: a machine may have no offscreen context.
class OffscreenPicture {
public:
    static constexpr int c_Width = 540;
    static constexpr int c_Height = 960;

    explicit OffscreenPicture(engine::Engine& engine, int width = c_Width, int height = c_Height)
        : m_Width(width)
        , m_Height(height)
        , m_Window(engine::Window::OpenOffscreen(
              {.width = width, .height = height, .resizable = false})) {
        if (!m_Window) {
            return;
        }
        m_Gl = std::make_unique<engine::GlRenderer>();
        engine.GetScreen().SetSize(width, height);
        m_Render = std::make_unique<engine::RenderSystem>(engine);
        m_Render->SetBackend(m_Gl.get());
    }
    ~OffscreenPicture() {
        // The renderer goes before its backend, and the backend before its context.
        m_Render.reset();
        m_Gl.reset();
    }
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    bool IsReady() const { return m_Window && m_Gl && m_Gl->IsReady(); }
    // The last frame drawn.
    engine::Pixels Read() const { return engine::ReadFramebuffer(m_Width, m_Height); }
    // Draws the engine's current state again, without a frame passing.
    void Redraw() { m_Render->Render(); }

private:
    int m_Width;
    int m_Height;
    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::GlRenderer> m_Gl;
    std::unique_ptr<engine::RenderSystem> m_Render;
};

// Whether the pixel at `at` (screen pixels) shows `expected`, each of red, green and blue
// within `tolerance` of 255.
inline bool Looks(const engine::Pixels& pixels, engine::Vec2 at, engine::Color expected,
                  float tolerance = 6.0f) {
    const std::uint8_t* p = pixels.At(static_cast<int>(at.x), static_cast<int>(at.y));
    const float channels[] = {expected.r, expected.g, expected.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - channels[i] * 255.0f) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace test
