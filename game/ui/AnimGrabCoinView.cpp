/*
 * Flies a reward icon across the HUD as a coroutine. Fire turns the world start and the screen
 * goal into local points of the view's own rect, places a copy of the template there and lets two
 * tweens move it: one carries the whole icon, the other swings its inner node. FlyToCoinCounter
 * only prepares such a flight, and the caller has to start it. OnWake must have run before a
 * flight starts, since Fire works in the rect it stores.
 */
#include "game/ui/AnimGrabCoinView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/InGameView.h"

#include <cassert>
#include <string_view>

namespace {

// Looks at direct children only and returns the first match, or null.
engine::GameObject* ChildNamed(engine::GameObject& parent, std::string_view name) {
    for (engine::Transform* child : parent.GetTransform().GetChildren()) {
        if (child->GetGameObject().GetName() == name) {
            return &child->GetGameObject();
        }
    }
    return nullptr;
}

engine::RectTransform& RectOf(engine::GameObject& widget) {
    auto* rect = widget.GetComponent<engine::RectTransform>();
    assert(rect && "a part of the flying icon is a UI widget: it needs a RectTransform");
    return *rect;
}

} // namespace

void AnimGrabCoinView::OnWake() {
    canvasRectT = GetComponent<engine::RectTransform>();
    assert(canvasRectT && "the flying-icon view sits on a UI widget over the canvas");
}

engine::Vec3 AnimGrabCoinView::WidgetPosition(const engine::RectTransform& widget) {
    const engine::Vec2 screen = engine::LocalPointToScreenPoint(widget, {0.0f, 0.0f});
    return {screen.x, screen.y, 0.0f};
}

// The arguments are taken by value because the coroutine outlives the call that made it. Members
// are read only before the wait; after it, only locals are used.
engine::Routine AnimGrabCoinView::Fire(engine::Sprite _ImageSprite, engine::Vec2 _SizeImage,
                                       engine::Vec3 _PosInitial, engine::Vec3 _PosGoal,
                                       engine::Vec3 _CurvePos, float _Timing) {
    assert(m_SpriteObject && "the flying-icon view needs its icon template");
    engine::RectTransform& area = *canvasRectT;
    // Without a camera there is no start to see: the icon only lands.
    engine::Vec2 from{_PosGoal.x, _PosGoal.y};
    if (const engine::Camera* camera = engine::Camera::GetMain()) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(_PosInitial);
        from = {screen.x, screen.y};
    }
    engine::Vec2 start;
    engine::Vec2 goal;
    // Both points must convert before the copy is made, so giving up here leaves no icon behind.
    if (!engine::ScreenPointToLocalPoint(area, from, start) ||
        !engine::ScreenPointToLocalPoint(area, {_PosGoal.x, _PosGoal.y}, goal)) {
        co_return;
    }

    engine::GameObject& copy = m_SpriteObject.Instantiate(&area.GetTransform());
    engine::GameObject* n2 = ChildNamed(copy, "N2");
    engine::GameObject* image = n2 ? ChildNamed(*n2, "Image") : nullptr;
    assert(image && image->GetComponent<engine::UIImage>() &&
           "the flying icon needs a child \"N2\" with a child \"Image\" carrying a UIImage");
    image->GetComponent<engine::UIImage>()->SetSprite(_ImageSprite);
    RectOf(*image).SetSizeDelta(_SizeImage);

    // Anchored at the area's pivot, the icon's position is the local point itself.
    engine::RectTransform& icon = RectOf(copy);
    icon.SetAnchors(area.GetPivot(), area.GetPivot());
    icon.SetAnchoredPosition(start);
    copy.SetActive(true);

    // Both the tween's completion and the end of the sequence may destroy the icon, so each goes
    // through this handle to check that it still exists.
    const engine::Handle<engine::GameObject> flying(copy);
    if (_Timing > 0.0f) {
        engine::RectTransform* moved = &icon;
        // k grows evenly from 0 to 1: from (0, 0) to (400, 200), k = 0.25 puts the icon at (100,
        // 50).
        engine::tween::Float(copy, 0.0f, 1.0f, _Timing,
                             [moved, start, goal](float k) {
                                 moved->SetAnchoredPosition(start + (goal - start) * k);
                             })
            .SetEase(engine::Ease::Linear)
            // Lands and goes even when the sequence was stopped on the way (its behaviour
            // destroyed), rather than staying on the HUD for the rest of the level.
            .OnComplete([flying] {
                if (engine::GameObject* landed = flying.Get()) {
                    engine::Destroy(*landed);
                }
            });
        engine::RectTransform* arc = &RectOf(*n2);
        const engine::Vec2 arcFrom = arc->GetAnchoredPosition();
        const engine::Vec2 arcTo{_CurvePos.x, _CurvePos.y};
        // Two loops of half the time, out and back, so the swing ends as the icon lands: a 1
        // second flight is furthest out at 0.5. The target replaces N2's anchored position rather
        // than adding to it.
        engine::tween::Float(*arc, 0.0f, 1.0f, _Timing * 0.5f, [arc, arcFrom, arcTo](float k) {
            arc->SetAnchoredPosition(arcFrom + (arcTo - arcFrom) * k);
        }).SetLoops(2, engine::LoopType::Yoyo);
    } else {
        // With no flight time there is no tween, so the icon is put on the goal directly and the
        // code below removes it.
        icon.SetAnchoredPosition(goal);
    }

    co_await engine::WaitSeconds{_Timing};
    if (engine::GameObject* landed = flying.Get()) {
        engine::Destroy(*landed);
    }
}

// Empty when there is no HUD or no coin text. The counter's position is read now, at the call, so
// a counter that moves later is not followed.
std::optional<engine::Routine> AnimGrabCoinView::FlyToCoinCounter(engine::Sprite _Sprite,
                                                                  engine::Vec3 _From) {
    InGameView* hud = InGameView::Instance();
    if (!hud || !hud->m_TextCoins) {
        return std::nullopt;
    }
    const auto* counter = hud->m_TextCoins->GetComponent<engine::RectTransform>();
    return Fire(_Sprite, {50.0f, 50.0f}, _From, WidgetPosition(*counter), {-100.0f, 50.0f, 0.0f},
                1.0f);
}
