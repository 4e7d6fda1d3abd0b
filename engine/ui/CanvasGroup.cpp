/*
 * Combines the canvas groups over an object by one rule, worked from either end. Apply goes
 * downwards, folding this group into the state handed to it, while Resolve climbs from an object
 * through its ancestors. The tween at the end drives a group's alpha through the same getter and
 * setter that other callers use.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    SetDrawn(m_Alpha, Clamp01(alpha));
}

// Doesn't check whether this group is enabled, as Resolve does, so the caller has to skip disabled
// groups. With a parent alpha of 0.5 and its own of 0.8 the result is 0.4, or 0.8 when parents are
// ignored.
CanvasGroup::State CanvasGroup::Apply(State parent) const {
    const State base = m_IgnoreParentGroups ? State{} : parent;
    return {base.alpha * m_Alpha, base.interactable && m_Interactable,
            base.blocksRaycasts && m_BlocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    State state;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled()) {
            continue;
        }
        // Walking up, the groups met so far are the inner ones: combine them with this one.
        state.alpha *= group->m_Alpha;
        state.interactable = state.interactable && group->m_Interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->m_BlocksRaycasts;
        // Tested after combining, so the group that ignores its parents still counts itself. A
        // disabled group was skipped above, so its flag doesn't end the walk.
        if (group->m_IgnoreParentGroups) {
            break;
        }
    }
    return state;
}

namespace tween {

namespace {

TweenValue ReadAlpha(Object& target) {
    return TweenValue::Of(static_cast<CanvasGroup&>(target).GetAlpha());
}

} // namespace

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return Engine::Get().GetTweens().Add(group,
                                         {&ReadAlpha,
                                          [](Object& target, const TweenValue& value) {
                                              static_cast<CanvasGroup&>(target).SetAlpha(value.x);
                                          }},
                                         TweenValue::Of(alpha), duration);
}

} // namespace tween
} // namespace engine
