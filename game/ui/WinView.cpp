/*
 * Runs the win screen as a timed sequence. Show fills the texts, then a routine launches the
 * collected stars towards the counter and ends by offering either the rewarded video or the
 * continue button. The video's answer leads to continue at once, or first to a second routine that
 * launches the bonus stars. Both routines use AnimateStarTravel, whose landing callback destroys
 * the star and updates the counter. They also share m_NbrStarsCollectedBeforeLevel, which Show
 * must set before any star flies.
 */
#include "game/ui/WinView.h"

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/control/GameManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ScreenAnimations.h"
#include "services/Services.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace {

engine::RectTransform& RectOf(const engine::GameObject& widget) {
    engine::RectTransform* rect = widget.GetComponent<engine::RectTransform>();
    assert(rect && "a widget of the win screen needs a RectTransform");
    return *rect;
}

// Hides through the group rather than by deactivating the object, so the object stays active and
// routines already started on it are not stopped here.
void SetGroup(engine::GameObject& object, bool visible) {
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    assert(group && "the win screen needs a CanvasGroup on its own object: add one");
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

} // namespace

void WinView::OnWake() {
    m_GameManager = GameManager::Instance();
}

engine::Vec3 WinView::CanvasPosition(const engine::GameObject& widget) {
    const engine::Vec2 centre = RectOf(widget).GetRect().Center();
    return {centre.x, centre.y, 0.0f};
}

void WinView::Show() {
    SetGroup(GetGameObject(), true);
    // The level was already raised by the win: this names the level that comes next.
    m_TextLevel->SetText("Level " + std::to_string(Progression::Level()));
    // Stays hidden until a routine or the video's answer brings it back, so the player cannot
    // continue before the sequence gets there.
    m_ButtonContinue->SetActive(false);
    m_TextScore->SetText(std::to_string(GameManager::Score));
    m_TextBestScore->SetText(
        std::to_string(engine::Engine::Get().GetStore().GetInt(StoreKeys::c_BestScore, 0)));
    // The counter starts from the total before this level, and each landing star then raises it.
    m_NbrStarsCollectedBeforeLevel = m_GameManager->GetNbrStarsCollectedBeforeLevel();
    PopCounter(m_NbrStarsCollectedBeforeLevel);
    // The coin pill shows the total the win has just saved.
    UpdateAffichageCoin();
    // The win moved the player to the first level of a world: that world is new.
    if (Progression::LevelInsideWorld() == Progression::c_DefaultLevel) {
        NewWorld();
    }
    StartRoutine(AnimStarsCompleted());
}

void WinView::Hide() {
    SetGroup(GetGameObject(), false);
}

void WinView::OkClicked() {
    MenuManager::Instance()->AskCloseWinView();
}

void WinView::UpdateAffichageCoin() {
    MoneyBefore = static_cast<float>(MoneyManager::Instance()->Money());
    m_TextCoins->SetText(std::to_string(static_cast<int>(MoneyBefore)) +
                         std::string(MoneyManager::GetMoneySymbol()));
}

void WinView::NewWorld() {
    StartRoutine(ShowNewWorld());
}

engine::Routine WinView::ShowNewWorld() {
    // The wait is as long as the time scale read at this moment: 1 s at normal speed.
    co_await engine::WaitSeconds{engine::Engine::Get().GetTime().GetTimeScale()};
    engine::Transform& banner = m_NewWorldObject->GetTransform();
    // Read before the scale is set to zero, since the tween needs the banner's own scale as its
    // target.
    const engine::Vec3 scale = banner.GetLocalScale();
    m_NewWorldObject->SetActive(true);
    banner.SetLocalScale(0.0f);
    engine::tween::Scale(banner, scale, 0.3f).SetEase(engine::Ease::Linear);
}

engine::Routine WinView::AnimStarsCompleted() {
    co_await engine::WaitSeconds{1.0f};
    const engine::Vec3 counter = CanvasPosition(m_TextStars->GetGameObject());
    // The count indexes m_Stars, so it must not exceed 3. Launches are 0.2 s apart and flights
    // last 0.6 s, so several stars can be in the air together.
    for (int i = 0; i < m_GameManager->GetNbrStarsCollected(); ++i) {
        engine::UIImage& icon = *m_Stars[static_cast<std::size_t>(i)];
        icon.SetSprite(m_SpriteStarCompleted);
        icon.SetColor(m_ColorstarCompleted);
        ScreenAnimations::Pulse(icon.GetTransform());
        // Each star carries the number to show when it lands: with 10 stars before the level and 2
        // collected, the landings show 11, then 12.
        AnimateStarTravel(CanvasPosition(icon.GetGameObject()), counter, 0.6f, {-100, 100, 0},
                          m_NbrStarsCollectedBeforeLevel + i + 1, 0.0f, false, false);
        HapticManager::ImpactLight();
        co_await engine::WaitSeconds{0.2f};
    }
    if (m_GameManager->IsBestScore()) {
        m_AffichageBestScore->SetActive(true);
        ScreenAnimations::Pulse(m_AffichageBestScore->GetTransform());
        co_await engine::WaitSeconds{0.2f};
    }
    // With a video on offer, continue stays hidden: the way out is the no-thanks button, which
    // comes 2 s after the offer.
    if (services::Services::Publisher().IsRewardedVideoAvailable()) {
        m_ButtonRV->SetActive(true);
        co_await engine::WaitSeconds{2.0f};
        // A click on the video during the wait has already hidden both buttons; without this
        // check, no-thanks would come back over it.
        if (!m_RVIsFired) {
            m_ButtonNoThanks->SetActive(true);
        }
    } else {
        m_ButtonContinue->SetActive(true);
    }
}

void WinView::RVClicked() {
    // Set before the video is requested and not reset afterwards, which suits a screen shown once
    // per load.
    m_RVIsFired = true;
    m_ButtonNoThanks->SetActive(false);
    m_ButtonRV->SetActive(false);
    // The answer may arrive after the screen is gone, so the callback holds a handle and checks it
    // instead of using `this`.
    const engine::Handle<WinView> self = this;
    services::Services::Publisher().ShowRewardedVideo([self](bool watched) {
        WinView* view = self.Get();
        if (!view) {
            return;
        }
        if (!watched) {
            view->m_ButtonContinue->SetActive(true);
            return;
        }
        // Two more for each star collected makes three times the count: 2 stars give a gain of 4,
        // for 6 in all. It is worked out before MultiplyStarsWithRV, so it does not depend on what
        // that call does to the count.
        const int gain = 2 * view->m_GameManager->GetNbrStarsCollected();
        view->m_GameManager->MultiplyStarsWithRV();
        view->StartRoutine(view->AnimStarMultiplied(gain));
    });
}

engine::Routine WinView::AnimStarMultiplied(int gain) {
    co_await engine::WaitSeconds{0.25f};
    const engine::Vec3 counter = CanvasPosition(m_TextStars->GetGameObject());
    // The button is hidden by now, but its rect still gives the point around which the bonus stars
    // start.
    const engine::Vec3 button = CanvasPosition(*m_ButtonRV);
    for (int i = 0; i < gain; ++i) {
        const float a = static_cast<float>(engine::Random::Range(-400, 400));
        const float b = static_cast<float>(engine::Random::Range(-400, 400));
        const float c = static_cast<float>(engine::Random::Range(-100, 100));
        const float d = static_cast<float>(engine::Random::Range(-100, 100));
        // Carries on from where the first sequence ended: with 10 before the level, a count of 2
        // and a gain of 4, the stars show 13 to 16.
        const int shown =
            m_GameManager->GetNbrStarsCollected() + m_NbrStarsCollectedBeforeLevel + i + 1;
        AnimateStarTravel(button + engine::Vec3{c, d, 0}, counter, 0.8f, {a, b, 0}, shown, 0.25f,
                          true, true);
        HapticManager::Soft();
        SoundManager::Instance()->playBallCollected();
        co_await engine::WaitSeconds{0.1f};
    }
    co_await engine::WaitSeconds{0.5f};
    // Comes 0.6 s after the last launch, while that star, which needs 0.25 s of delay and 0.8 s of
    // flight, is still on its way.
    m_ButtonContinue->SetActive(true);
}

void WinView::AnimateStarTravel(engine::Vec3 _Posfrom, engine::Vec3 _PosTo, float _Timing,
                                engine::Vec3 _Curve, int _NbrStarToShow, float m_Delay,
                                bool m_AnimIn, bool _HasSound) {
    assert(m_TravellingStar && "the win screen needs its travelling-star template");
    engine::GameObject& star = m_TravellingStar.Instantiate();
    engine::RectTransform& rect = RectOf(star);
    // Anchored at the bottom left, the star's anchored position is directly in canvas units, as
    // CanvasPosition returns them.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({_Posfrom.x, _Posfrom.y});
    star.SetActive(true);
    engine::RectTransform* arc = nullptr;
    // Looks only at direct children; the bulge is applied to this child so that it adds to the
    // straight flight of its parent.
    for (engine::Transform* child : star.GetTransform().GetChildren()) {
        if (child->GetGameObject().GetName() == "N2") {
            arc = child->GetGameObject().GetComponent<engine::RectTransform>();
        }
    }
    assert(arc && "the travelling star needs a child UI widget named \"N2\"");

    if (m_AnimIn) {
        star.GetTransform().SetLocalScale(0.0f);
        // Growth starts 0.75 s before take-off, or at once when the delay is shorter: a delay of
        // 0.25 s gives 0, a delay of 1 s gives 0.25 s.
        engine::tween::Scale(star.GetTransform(), 1.0f, 0.1f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(std::max(0.0f, m_Delay - 0.75f));
    }
    const engine::Handle<WinView> self = this;
    const engine::Handle<engine::GameObject> flying = star;
    // The step function holds `rect` by reference, so this tween must not outlive the star.
    engine::tween::Float(star, 0.0f, 1.0f, _Timing,
                         [&rect, _Posfrom, _PosTo](float k) {
                             const engine::Vec3 p = engine::Vec3::Lerp(_Posfrom, _PosTo, k);
                             rect.SetAnchoredPosition({p.x, p.y});
                         })
        .SetEase(engine::Ease::Linear)
        .SetDelay(m_Delay)
        .OnComplete([self, flying, _NbrStarToShow, _HasSound] {
            // Either the screen or the star may have been destroyed during the flight; then the
            // landing does nothing.
            if (WinView* view = self.Get(); view && flying) {
                view->AnimateStarTravelCompleted(*flying, _NbrStarToShow, _HasSound);
            }
        });
    // Out to the side and back by landing: the child's bulge bends the straight flight into
    // an arc.
    engine::tween::Float(*arc, 0.0f, 1.0f, _Timing * 0.5f,
                         [arc, _Curve](float k) {
                             arc->SetAnchoredPosition({_Curve.x * k, _Curve.y * k});
                         })
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDelay(m_Delay);
}

void WinView::AnimateStarTravelCompleted(engine::GameObject& star, int n, bool _HasSound) {
    engine::Destroy(star);
    if (_HasSound) {
        SoundManager::Instance()->playStepPassed();
        HapticManager::Soft();
    }
    PopCounter(n);
}

void WinView::PopCounter(int n) {
    m_TextStars->SetText(std::to_string(n));
    ScreenAnimations::Pop(m_TextStars->GetTransform());
}
