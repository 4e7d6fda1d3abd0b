#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

// Fades and switches off a whole part of a UI: the object it is on and everything below.
//
// Nested groups combine: alphas multiply, and interaction and raycasts are allowed only where
// every group allows them, up to the first group that ignores its parents (included). A
// faded-out group (alpha 0) still blocks raycasts unless it is told not to. A disabled group
// has no effect.
class CanvasGroup : public Behaviour {
public:
    // What the groups over an object allow.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;

        friend constexpr bool operator==(const State&, const State&) = default;
    };

    float GetAlpha() const { return m_Alpha; }
    // Clamped to [0, 1]. Tween it with tween::Fade(group, ...) below.
    void SetAlpha(float alpha);
    // Whether buttons and toggles below react to the pointer.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { SetDrawn(m_Interactable, interactable); }
    // Whether graphics below can be hit; off lets the pointer through to what is underneath.
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { SetDrawn(m_BlocksRaycasts, blocks); }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { SetDrawn(m_IgnoreParentGroups, ignore); }

    // What this group makes of the state its parents hand down.
    State Apply(State parent) const;
    // The combined state of the enabled groups on `object` and above it.
    static State Resolve(const GameObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

namespace tween {

// The alpha of a canvas group, as Fade does for an image's or a text's colour.
Tween Fade(CanvasGroup& group, float alpha, float duration);

} // namespace tween
} // namespace engine
