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
// portrait default.
class Screen {
public:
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

private:
    int m_Width = 540;
    int m_Height = 960;
    PixelRect m_SafeArea;
    bool m_HasSafeArea = false;
};

} // namespace engine
