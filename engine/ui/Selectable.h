#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <limits>

namespace engine {

// How a selectable answers a finger: while pressed it scales down about its pivot and tints
// itself and everything below it, easing in and out over `feedbackSeconds` of unscaled time.
struct PressFeedback {
    float pressedScale = 0.94f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    float feedbackSeconds = 0.06f;
};

// Base of the widgets the pointer clicks (Button, Toggle): a click is a press and a release
// over the same widget, both while it is interactable. UIInput routes the pointer to them.
//
// A graphic that is a raycast target, on the selectable's object or below it, is what the
// pointer hits; the selectable itself draws nothing.
class Selectable : public Behaviour {
public:
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // Its own flag, active and enabled, and allowed by every canvas group above it.
    bool IsInteractable() const;
    // Held by the pointer, which is over it.
    bool IsPressed() const { return m_Pressed; }

    const PressFeedback& GetFeedback() const { return m_Feedback; }
    void SetFeedback(const PressFeedback& feedback) {
        m_Feedback = feedback;
        MarkValueChanged();
    }
    // The scale and tint the feedback adds now (1 and white when at rest).
    float GetFeedbackScale() const;
    Color GetFeedbackTint() const;
    // While the feedback eases in or out, its scale and tint change from frame to frame.
    bool IsFeedbackEasing() const;

protected:
    Selectable() = default;

    // A click: press and release over this selectable.
    virtual void OnClick() = 0;

private:
    friend class UIInput;

    void SetPressed(bool pressed);
    void Click() { OnClick(); }
    // 0 at rest, 1 fully pressed.
    float GetPressAmount() const;

    PressFeedback m_Feedback;
    bool m_Interactable = true;
    bool m_Pressed = false;
    float m_AmountAtChange = 0.0f;
    // Never pressed: long ago, so that a fresh selectable is at rest rather than easing.
    float m_ChangeTime = std::numeric_limits<float>::lowest();
};

} // namespace engine
