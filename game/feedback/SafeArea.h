#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Screen.h"

namespace engine {
class RectTransform;
} // namespace engine

// Fits the UI panel on its own object to the part of the screen free of notches and rounded
// corners: when it wakes, and again on the frame the screen's size or its safe area changes
// (a window resized, a phone turned, a browser's bars coming and going). The panel's parent
// must cover the whole screen (a canvas) and the panel must have no offsets of its own, since
// only its anchors are set.
class SafeArea : public engine::Behaviour {
public:
    // The rect transform on this object; found when it wakes.
    engine::RectTransform* Panel = nullptr;
    // The last rectangle applied, in screen pixels; all zeros until the first.
    engine::PixelRect LastSafeArea;

    // Applies the device's safe area when it, or the screen's size, differs from the last one
    // applied.
    void Refresh();
    // The device's safe area, in screen pixels (origin bottom left).
    engine::PixelRect GetSafeArea() const;
    // Anchors the panel to `r` (screen pixels) as fractions of the screen.
    void ApplySafeArea(engine::PixelRect r);

protected:
    void OnWake() override;
    void OnUpdate() override { Refresh(); }

private:
    // The screen's size when LastSafeArea was applied: the anchors are fractions of it.
    int m_LastWidth = 0;
    int m_LastHeight = 0;
};
