#pragma once

namespace engine {
class CanvasGroup;
} // namespace engine

// The fade that both fading-view bases run: a canvas group's alpha moved linearly to 1 (in) or
// 0 (out) on unscaled time, so a view fades at the same pace whatever the game's time scale.
// While it fades, in either direction, the group takes no input; input comes back only at the
// end of a fade in.
class CanvasFade {
public:
    // Shows (alpha 1, input on) or hides (alpha 0, input off) the group at once; any fade stops.
    void Set(engine::CanvasGroup& group, bool visible);
    // Starts a fade toward `visible` over `seconds`, from the far end (0 for a fade in, 1 for a
    // fade out) whatever the group showed; input goes at once, alpha on the next Advance.
    void Start(engine::CanvasGroup& group, bool visible, float seconds);
    // Moves a running fade on to now. Answers true on the call that ends it, after the alpha
    // and input are final; a fade of 0 seconds ends on its first Advance.
    bool Advance(engine::CanvasGroup& group);
    bool IsFading() const { return m_Fading; }

private:
    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
    bool m_Fading = false;
    bool m_Visible = false;
};
