/*
 * Start records the clock, length and target; each Advance derives the alpha from them, and Set
 * finishes the fade.
 */
#include "game/ui/CanvasFade.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace {

float Now() {
    return engine::Engine::Get().GetTime().GetUnscaledTime();
}

void SetInput(engine::CanvasGroup& group, bool input) {
    group.SetInteractable(input);
    group.SetBlocksRaycasts(input);
}

} // namespace

void CanvasFade::Set(engine::CanvasGroup& group, bool visible) {
    m_Fading = false;
    m_Visible = visible;
    group.SetAlpha(visible ? 1.0f : 0.0f);
    SetInput(group, visible);
}

void CanvasFade::Start(engine::CanvasGroup& group, bool visible, float seconds) {
    m_StartTime = Now();
    m_Duration = seconds;
    m_Fading = true;
    m_Visible = visible;
    SetInput(group, false);
}

bool CanvasFade::Advance(engine::CanvasGroup& group) {
    if (!m_Fading) {
        return false;
    }
    const float t = (Now() - m_StartTime) / m_Duration;
    // The negated test also ends a zero-length fade, whose t is not a number.
    if (t < 1.0f) {
        // Half a second into a 2-second fade, t is 0.25: alpha 0.25 going in, 0.75 going out.
        group.SetAlpha(m_Visible ? t : 1.0f - t);
        return false;
    }
    // Set clears m_Fading, so the end is answered true once.
    Set(group, m_Visible);
    return true;
}
