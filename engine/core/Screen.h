#pragma once

namespace engine {

// A rectangle in screen pixels, origin at the bottom left.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// The screen the game draws on: its size in pixels and the part free of notches and rounded
// corners. The platform keeps it up to date (window resizes); headless runs keep the
// portrait default. The game in turn caps how many pixels the page's canvas draws.
class Screen {
public:
    // Two device pixels per CSS pixel is as sharp as a phone's eye needs; a ratio of 3 fills
    // more than twice the pixels for it.
    static constexpr float c_DefaultMaxPixelRatio = 2.0f;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // The safe area; the whole screen unless the platform reports a smaller one.
    PixelRect GetSafeArea() const {
        return m_HasSafeArea
                   ? m_SafeArea
                   : PixelRect{0, 0, static_cast<float>(m_Width), static_cast<float>(m_Height)};
    }

    void SetSize(int width, int height) {
        m_Width = width > 0 ? width : 1;
        m_Height = height > 0 ? height : 1;
    }
    void SetSafeArea(PixelRect area) {
        m_SafeArea = area;
        m_HasSafeArea = true;
    }

    // The most device pixels per CSS pixel the page's drawing buffer takes: on a screen of a
    // higher ratio the browser scales the canvas up. Only the page reads it; a desktop window
    // draws at its own size.
    float GetMaxPixelRatio() const { return m_MaxPixelRatio; }
    void SetMaxPixelRatio(float ratio) { m_MaxPixelRatio = ratio; }

private:
    int m_Width = 540;
    int m_Height = 960;
    PixelRect m_SafeArea;
    bool m_HasSafeArea = false;
    float m_MaxPixelRatio = c_DefaultMaxPixelRatio;
};

} // namespace engine
