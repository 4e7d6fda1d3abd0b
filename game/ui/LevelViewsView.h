#pragma once

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SingletonMB.h"

#include <cassert>

namespace Orrery::LevelViews {

// A screen that fades in and out through the canvas group on its own object, on unscaled
// time (so it fades at the same pace whatever the game's time scale). Each concrete screen T
// derives from View<T> and is a scene singleton reached as T::Instance().
//
// States: hidden (alpha 0, no input), fading in, visible (alpha 1, input on), fading out.
// While fading, in either direction, the view takes no input.
template <class T>
class View : public SingletonMB<T> {
public:
    // Seconds of each fade; editor values.
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    // The visibility the view has or is heading to.
    bool m_Visible = false;
    // Editor value: whether the view is visible when its object wakes.
    bool m_VisibleAtStart = false;

    // Starts a fade-in from alpha 0, whatever the view was doing.
    virtual void Show() { Transition(true); }
    // Starts a fade-out when the view is visible or fading in; otherwise does nothing.
    virtual void Hide() {
        if (m_Visible) {
            Transition(false);
        }
    }

protected:
    // The canvas group on the view's own object; found when it wakes.
    engine::CanvasGroup* m_Group = nullptr;

    void OnWake() override {
        m_Group = this->template GetComponent<engine::CanvasGroup>();
        assert(m_Group && "a fading view needs a CanvasGroup on its own object: add one");
        m_Visible = m_VisibleAtStart;
        SetGroup(m_VisibleAtStart ? 1.0f : 0.0f, m_VisibleAtStart);
    }

    void OnUpdate() override {
        if (!m_InTransition) {
            return;
        }
        const float t = (Now() - m_StartTime) / m_Duration;
        // The negated test also ends a zero-length fade, whose t is not a number.
        if (t < 1.0f) {
            m_Group->SetAlpha(m_InOrOut ? t : 1.0f - t);
            return;
        }
        m_InTransition = false;
        SetGroup(m_InOrOut ? 1.0f : 0.0f, m_InOrOut);
    }

private:
    static float Now() { return engine::Engine::Get().GetTime().GetUnscaledTime(); }

    void SetGroup(float alpha, bool input) {
        m_Group->SetAlpha(alpha);
        m_Group->SetInteractable(input);
        m_Group->SetBlocksRaycasts(input);
    }

    void Transition(bool _InOrOut) {
        assert(m_Group && "Show or Hide before the view woke: call them once the scene is built");
        m_Visible = _InOrOut;
        m_StartTime = Now();
        m_InTransition = true;
        m_InOrOut = _InOrOut;
        m_Duration = _InOrOut ? m_FadeInDuration : m_FadeOutDuration;
        m_Group->SetInteractable(false);
        m_Group->SetBlocksRaycasts(false);
    }

    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
    bool m_InTransition = false;
    bool m_InOrOut = false;
};

} // namespace Orrery::LevelViews
