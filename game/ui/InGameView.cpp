/*
 * Keeps the in-level HUD in step with the game: manager events bring coins, scores, game start and
 * fever end, while the per-frame update follows the value in play between them. Both score paths
 * end in ShowScore, but only the event path moves the main gauge and tests the stars. The HUD must
 * wake before Show or a score call, since these read star goals through the game manager taken on
 * waking.
 */
#include "game/ui/InGameView.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/core/SceneNames.h"
#include "game/ui/ScreenAnimations.h"
#include "services/Services.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <string>

namespace {

// The object may be destroyed during the wait, so a handle is taken first; if it comes back empty,
// the routine simply ends.
engine::Routine HideAfter(engine::GameObject& banner, float seconds) {
    const engine::Handle<engine::GameObject> target = banner;
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* object = target.Get()) {
        object->SetActive(false);
    }
}

} // namespace

void InGameView::OnWake() {
    m_GameManager = GameManager::Instance();
    GeneralManager::Instance()->OnGameStart.Add(*this, [this] { OnGameStart(); });
    m_GameManager->OnFeverOff.Add(*this, [this] { OnFeverOff(); });
    m_GameManager->OnCoinRead.Add(*this, [this](int coin) { UpdateAffichageCoin(coin); });
    m_GameManager->OnScoreShown.Add(*this,
                                    [this](std::int64_t score) { UpdateAffichageScore(score); });
}

void InGameView::Show() {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    assert(group && "the HUD needs a CanvasGroup on its own object: add one");
    group->SetAlpha(1.0f);
    UpdateAffichageScore(0);
    UpdateAffichageLevel(Progression::Level());
    m_ButtonReplay->SetActive(false);
}

void InGameView::Hide() {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    assert(group && "the HUD needs a CanvasGroup on its own object: add one");
    group->SetAlpha(0.0f);
}

void InGameView::UpdateAffichageCoin(int _ToShow) {
    m_TextCoins->SetText(std::to_string(_ToShow) + std::string(MoneyManager::GetMoneySymbol()));
    ScreenAnimations::Pop(m_TextCoins->GetTransform());
}

// Text and gauge can differ: with 100 in play and a score of 40, the text reads 100 while the
// gauge and star test use 40. m_Score keeps that 40 as the floor for later frames.
void InGameView::UpdateAffichageScore(std::int64_t _ToShow) {
    m_Score = _ToShow;
    ShowScore(std::max(_ToShow, ValueInPlay()));
    UpdateRemplissageFiole(static_cast<float>(_ToShow));
    CheckStar(_ToShow);
}

void InGameView::OnUpdate() {
    const std::int64_t inPlay = ValueInPlay();
    // Unchanged frames skip the text update. If the value in play falls from 100 to 30 with a
    // score of 40, the text drops to 40.
    if (inPlay > 0 && std::max(inPlay, m_Score) != m_ShownScore) {
        ShowScore(std::max(inPlay, m_Score));
    }
}

std::int64_t InGameView::ValueInPlay() const {
    const GameManager* game = m_GameManager.Get();
    const GeneralManager* states = GeneralManager::Instance();
    // Returning 0 outside play lets the caller's max fall back on the score.
    if (!game || !states || states->m_GameState != GameStateList::playing) {
        return 0;
    }
    return std::max<std::int64_t>(0, game->Ledger().InPlay() + game->Ledger().Settled());
}

void InGameView::ShowScore(std::int64_t _Score) {
    // Must be compared before m_ShownScore is overwritten, or no change would be seen.
    const bool changed = _Score != m_ShownScore;
    m_ShownScore = _Score;
    m_TextScore->SetText(std::to_string(_Score));
    const double now = engine::Engine::Get().GetTime().GetTimeExact();
    // The time is stored only when a pop plays: changes at 0, 0.1 and 0.3 s pop at 0 and 0.3,
    // though the text updates each time.
    if (changed && now - m_LastPop >= c_ScorePopInterval) {
        m_LastPop = now;
        ScreenAnimations::Pop(m_TextScore->GetTransform());
    }
    // This gauge is optional and jumps without a tween; 450 for a goal of 300 is capped at 1.
    if (m_JaugeEnJeu) {
        const int goal = m_GameManager->GetGoalStar3();
        m_JaugeEnJeu->SetFillAmount(
            goal > 0 ? std::min(1.0f, static_cast<float>(_Score) / static_cast<float>(goal))
                     : 0.0f);
    }
}

void InGameView::UpdateRemplissageFiole(float m_ScoreToShow) {
    const int goal = m_GameManager->GetGoalStar3();
    // Goals are not set before the level is built; an unset goal keeps the gauge empty.
    const float fill = goal > 0 ? m_ScoreToShow / static_cast<float>(goal) : 0.0f;
    // Stops the previous fill so that scores arriving within 0.2 s don't leave two tweens driving
    // one gauge.
    engine::tween::Kill(*m_JaugeRemplissage);
    engine::tween::Fill(*m_JaugeRemplissage, fill, 0.2f).SetEase(engine::Ease::Linear);
}

// Only the next star is tested, so one call lights at most one star.
void InGameView::CheckStar(std::int64_t _Score) {
    const GameManager& game = *m_GameManager;
    const int goals[] = {game.GetGoalStar1(), game.GetGoalStar2(), game.GetGoalStar3()};
    // The count is also the index of the next goal, so the test below 3 must come first. With
    // goals 100, 200 and 300, a jump to 250 lights star 1; star 2 waits for the next call.
    if (m_NbrStarCompleted < 3 && _Score >= goals[m_NbrStarCompleted]) {
        ++m_NbrStarCompleted;
        AffichageStarCompleted(m_NbrStarCompleted);
    }
}

void InGameView::AffichageStarCompleted(int m_StarID) {
    assert(m_StarID >= 1 && m_StarID <= 3 && "stars are numbered 1 to 3");
    engine::UIImage& star = *m_ImageStar[static_cast<std::size_t>(m_StarID - 1)];
    star.SetColor(m_ColorStarCollected);
    star.SetSprite(m_SpriteStarCollected);
    ScreenAnimations::Pulse(star.GetTransform());
}

void InGameView::UpdateAffichageLevel(int _ToShow) {
    m_TextLevel1->SetText("Level " + std::to_string(_ToShow));
}

void InGameView::ShowAddscore(int _ToShow) {
    m_TextAddscore->GetGameObject().SetActive(true);
    m_TextAddscore->SetText("+" + std::to_string(_ToShow) +
                            std::string(MoneyManager::GetMoneySymbol()));
    engine::Transform& popup = m_TextAddscore->GetTransform();
    engine::tween::Kill(popup);
    popup.SetLocalScale(1.0f);
    // Undoes the rise from ReleaseAddScore before the scale jumps to 1.2 and eases back.
    popup.SetLocalPosition({});
    popup.SetLocalScale(1.2f);
    engine::tween::Scale(popup, 1.0f, 0.1f).SetEase(engine::Ease::Linear);
}

void InGameView::ReleaseAddScore() {
    engine::Transform& popup = m_TextAddscore->GetTransform();
    engine::tween::Kill(popup);
    popup.SetLocalScale(1.0f);
    popup.SetLocalPosition({});
    engine::tween::MoveLocalY(popup, 100.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::tween::Fade(*m_TextAddscore, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
}

void InGameView::ShowCongrats(float m_Coef) {
    std::ostringstream line;
    line << "m_Coef " << m_Coef;
    engine::Log::Debug(line.str());
    if (m_Coef < 0.8f) {
        return;
    }
    assert(m_CongratsList.size() >= 4 && "the HUD needs at least 4 congratulation messages");
    // A share of exactly 1 shows entry 3 and grows to 1.5; 0.85 shows entry 2 and grows to 1.25.
    const bool perfect = m_Coef == 1.0f;
    m_CongratsText->SetText(m_CongratsList[perfect ? 3 : 2]);
    engine::Transform& banner = m_CongratsObject->GetTransform();
    banner.SetLocalScale(1.0f);
    m_CongratsObject->SetActive(true);
    engine::tween::Scale(banner, perfect ? 1.5f : 1.25f, 0.25f).SetEase(engine::Ease::OutBack);
    StartRoutine(HideAfter(*m_CongratsObject, 1.0f));
}

void InGameView::ReplayClicked() {
    AskRetryGame();
}

void InGameView::AskRetryGame() {
    // The HUD may be gone when the callback runs, so it captures a handle; with no live HUD,
    // nothing is reloaded.
    const engine::Handle<InGameView> self = this;
    services::Services::Publisher().ShowInterstitial([self] {
        if (InGameView* hud = self.Get()) {
            hud->RestartGame();
        }
    });
}

void InGameView::RestartGame() {
    engine::Engine::Get().GetScenes().LoadScene(SceneNames::c_Game);
}

void InGameView::OnGameStart() {
    m_ButtonReplay->SetActive(true);
    // CheckStar starts again from the first goal.
    m_NbrStarCompleted = 0;
}

void InGameView::OnFeverOff() {
    m_TextMult->GetGameObject().SetActive(false);
}
