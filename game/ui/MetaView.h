#pragma once

#include "engine/core/Event.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SingletonMB.h"
#include "game/ui/CanvasFade.h"

#include <cassert>
#include <string>

namespace Orrery::Meta {

// A popup that fades in and out through a canvas group set in the editor, on real (unscaled)
// time, so that it still fades while the game it pauses stands still, and tells listeners when
// it is shown, hidden and done fading. Each concrete popup T derives from View<T> and is a
// scene singleton reached as T::Instance(). It always starts hidden.
template <class T>
class View : public SingletonMB<T> {
public:
    using StateEvent = engine::Event<>::Handler;

    // Raised by every Hide, even one that starts no fade.
    engine::Event<> OnHide;
    // Raised by every Show, right after its fade-in has started.
    engine::Event<> OnShow;
    // Raised when a fade, in or out, completes (after alpha and input are final).
    engine::Event<> OnTransitionFinished;

    // Seconds of each fade; editor values.
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    // Editor value: the group that fades; set before the object wakes.
    engine::CanvasGroup* m_Group = nullptr;

    // Starts a fade-in from alpha 0, then raises OnShow. The argument is not used.
    virtual void Show([[maybe_unused]] std::string callerFilePath = "") {
        Transition(true);
        OnShow.Raise();
    }
    // Starts a fade-out when visible or fading in, then raises OnHide in every case.
    virtual void Hide() {
        if (m_Visible) {
            Transition(false);
        }
        OnHide.Raise();
    }
    // Whether the view is shown or fading in.
    bool IsVisible() const { return m_Visible; }

protected:
    // The visibility the view has or is heading to.
    bool m_Visible = false;

    void OnWake() override { Init(); }

    // Hides the view at once.
    virtual void Init() {
        assert(m_Group && "a popup view needs m_Group set before it wakes");
        m_Visible = false;
        m_Fade.Set(*m_Group, false);
    }

    void OnUpdate() override {
        if (m_Fade.Advance(*m_Group)) {
            OnTransitionFinished.Raise();
        }
    }

private:
    void Transition(bool _Visible) {
        assert(m_Group && "a popup view needs m_Group set before it is shown or hidden");
        m_Visible = _Visible;
        m_Fade.Start(*m_Group, _Visible, _Visible ? m_FadeInDuration : m_FadeOutDuration);
    }

    CanvasFade m_Fade;
};

} // namespace Orrery::Meta
