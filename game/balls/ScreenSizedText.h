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

private:
    // What the last sizing was worked out from: while it holds, the text keeps its height
    // (the camera's pose and lens, the screen, the text's place in the world and its height).
    struct Sizing {
        engine::ObjectId camera;
        unsigned cameraMatrices = 0;
        unsigned worldRevision = 0;
        float share = 0.0f;
        float textHeight = 0.0f;
        bool operator==(const Sizing&) const = default;
    };
    Sizing m_Sized;
};
