/*
 * Eases press feedback without a per-frame update. SetPressed records the amount and time of a
 * change, and the scale and tint are worked out from the clock whenever they are asked for.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

float Now() {
    return Engine::Get().GetTime().GetUnscaledTime();
}

} // namespace

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() &&
           CanvasGroup::Resolve(GetGameObject()).interactable;
}

float Selectable::GetFeedbackScale() const {
    return Lerp(1.0f, m_Feedback.pressedScale, GetPressAmount());
}

Color Selectable::GetFeedbackTint() const {
    return Color::Lerp({}, m_Feedback.pressedTint, GetPressAmount());
}

bool Selectable::IsFeedbackEasing() const {
    return m_Feedback.feedbackSeconds > 0.0f && Now() - m_ChangeTime < m_Feedback.feedbackSeconds;
}

void Selectable::SetPressed(bool pressed) {
    if (pressed == m_Pressed) {
        return;
    }
    // Start from wherever the feedback is, so that a quick tap turns around smoothly.
    m_AmountAtChange = GetPressAmount();
    // Set only after the amount is taken, because GetPressAmount reads both the time and the
    // pressed flag.
    m_ChangeTime = Now();
    m_Pressed = pressed;
    MarkValueChanged();
}

float Selectable::GetPressAmount() const {
    const float target = m_Pressed ? 1.0f : 0.0f;
    if (m_Feedback.feedbackSeconds <= 0.0f) {
        return target;
    }
    // With 0.06 seconds, a release 0.03 into a press from rest starts at 0.5 and takes the full
    // 0.06 to reach 0.
    const float t = Clamp01((Now() - m_ChangeTime) / m_Feedback.feedbackSeconds);
    return Lerp(m_AmountAtChange, target, t);
}

} // namespace engine
