#pragma once

#include "engine/core/Behaviour.h"

// Keeps the line height of the world text on its object at a share of the screen's height,
// whatever the camera's distance and the window's shape: a bucket's counter reads the same on
// a narrow phone, a tablet and a landscape window. The object's own scale (a counter's pop)
// still shows; only the scale of its parents is made up for. Without a camera the text keeps
// the height it has.
class ScreenSizedText final : public engine::Behaviour {
public:
    // The text's line height as a share of the screen's height.
    float m_ScreenShare = 0.05f;
    // The share of its height by which the text may differ before it is laid out again.
    static constexpr float c_Tolerance = 0.01f;

protected:
    void OnLateUpdate() override;
};
