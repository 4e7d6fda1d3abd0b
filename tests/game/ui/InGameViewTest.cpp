// The HUD: coins, score, gauge and stars, level label, replay, banner and popup.
#include "game/ui/InGameView.h"

#include "UIWorld.h"
#include "engine/core/Log.h"
#include "game/core/GameStateList.h"
#include "game/core/Progression.h"

#include <string>

namespace {

// Drives the HUD in the shared UI scene and reads back what it displays: texts, gauge fill, star
// colours, scales and alpha. The tests either call the view directly or go through the game
// manager, the general manager or a tapped button, then step the clock where a tween or a reload
// has to finish before the check. The accessors look the singletons up at each call instead of
// keeping pointers. A star counts as lit only when its colour equals the view's collected colour
// exactly.
struct InGameViewTest : uitest::UIWorld {
    InGameView& hud() { return *InGameView::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }
    engine::UIImage& star(int i) { return *hud().m_ImageStar[static_cast<std::size_t>(i)]; }
    bool Lit(int i) { return star(i).GetColor() == hud().m_ColorStarCollected; }
};

TEST_F(InGameViewTest, CoinsShowTheAmountAndTheCoinSprite) {
    EnterMenu();
    hud().UpdateAffichageCoin(125);
    EXPECT_EQ(TextOf("InGameView/TextCoins"), "125" + std::string(MoneyManager::GetMoneySymbol()));
}

TEST_F(InGameViewTest, TwoQuickCoinUpdatesNeverLeaveTheTextEnlarged) {
    EnterMenu();
    const engine::Transform& coins = Find("InGameView/TextCoins").GetTransform();
    hud().UpdateAffichageCoin(1);
    world.Step(3);
    hud().UpdateAffichageCoin(2);
    // Read with no step after the second update, so the text jumps to 1.25 at once. A pulse that
    // took the half-shrunk size of the first one as its resting size would miss 1.0 below.
    EXPECT_NEAR(coins.GetLocalScale().x, 1.25f, 1e-5f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(coins.GetLocalScale().x, 1.0f, 1e-5f);
}

TEST_F(InGameViewTest, ShowResetsScoreGaugeAndReplayAndNamesTheSavedLevel) {
    Progression::Level(7);
    world.Step();
    // A leftover fill planted before UpdateGoal shows the HUD, so the 0 read below has to come
    // from the reset.
    hud().m_JaugeRemplissage->SetFillAmount(0.6f);
    game().UpdateGoal(0);
    world.StepSeconds(0.3);
    EXPECT_EQ(TextOf("InGameView/TextLevel"), "Level 7");
    EXPECT_EQ(TextOf("InGameView/TextScore"), "0");
    EXPECT_EQ(hud().m_JaugeRemplissage->GetFillAmount(), 0.0f);
    EXPECT_FALSE(hud().m_ButtonReplay->IsActiveSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Lit(i)) << i;
    }
    StartGame();
    EXPECT_TRUE(hud().m_ButtonReplay->IsActiveSelf());
}

TEST_F(InGameViewTest, EachScoreLightsAtMostTheNextStar) {
    // Default goals: 50, 125, 200.
    struct Case {
        int score;
        int starsAfter;
        float fill;
    };
    // The last goal, 200, is the full gauge: 50 / 200 = 0.25 lights the first star, and 190 / 200
    // = 0.95 passes 125 and lights the second. Repeating 190 adds no star, and 260 stays clamped
    // at 1. No row crosses two goals at once.
    const Case cases[] = {
        {49, 0, 49.0f / 200}, {50, 1, 0.25f}, {190, 2, 0.95f},
        {190, 2, 0.95f},      {200, 3, 1.0f}, {260, 3, 1.0f},
    };
    EnterMenu();
    StartGame();
    for (const Case& c : cases) {
        hud().UpdateAffichageScore(c.score);
        world.StepSeconds(0.25);
        EXPECT_EQ(hud().NbrStarCompleted(), c.starsAfter) << c.score;
        EXPECT_EQ(TextOf("InGameView/TextScore"), std::to_string(c.score));
        EXPECT_NEAR(hud().m_JaugeRemplissage->GetFillAmount(), c.fill, 1e-4f) << c.score;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Lit(i), i < c.starsAfter) << "score " << c.score << ", star " << i;
        }
    }
}

TEST_F(InGameViewTest, LitStarPulsesBackToItsSize) {
    EnterMenu();
    StartGame();
    // Taken before the score changes, since the pulse is relative to the star's own scale. The
    // final check is exact, so the tween must land on this very value.
    const engine::Vec3 size = star(0).GetTransform().GetLocalScale();
    hud().UpdateAffichageScore(60);
    world.StepSeconds(0.1);
    EXPECT_NEAR(star(0).GetTransform().GetLocalScale().x, size.x * 1.5f, 0.05f);
    world.StepSeconds(0.15);
    EXPECT_EQ(star(0).GetTransform().GetLocalScale(), size);
}

TEST_F(InGameViewTest, GameStartForgetsTheStarsOfTheLastGame) {
    EnterMenu();
    StartGame();
    hud().UpdateAffichageScore(60);
    EXPECT_EQ(hud().NbrStarCompleted(), 1);
    // No step follows this second start, so the count is cleared during the call itself.
    GeneralManager::Instance()->StartGame();
    EXPECT_EQ(hud().NbrStarCompleted(), 0);
}

TEST_F(InGameViewTest, HideMakesItTransparentAndLeavesInputAlone) {
    EnterMenu();
    engine::CanvasGroup& group = Group("InGameView");
    hud().Hide();
    EXPECT_EQ(group.GetAlpha(), 0.0f);
    // Only the alpha changes, unlike the main menu, whose group stops blocking raycasts once it
    // has faded out.
    EXPECT_TRUE(group.GetInteractable());
    EXPECT_TRUE(group.GetBlocksRaycasts());
}

TEST_F(InGameViewTest, FeverOffHidesTheMultiplierLabel) {
    EnterMenu();
    // Switched on by hand first, otherwise the check could pass on a label that was already off.
    hud().m_TextMult->GetGameObject().SetActive(true);
    game().OnFeverOff.Raise();
    EXPECT_FALSE(hud().m_TextMult->GetGameObject().IsActiveSelf());
}

TEST_F(InGameViewTest, CongratulationsNeedFourFifthsOfTheGoal) {
    struct Case {
        float coef;
        bool shown;
        const char* text;
        float scale;
    };
    const Case cases[] = {
        {0.79f, false, "", 1.0f}, {0.8f, true, "Great!", 1.25f}, {1.0f, true, "Perfect!", 1.5f}};
    EnterMenu();
    for (const Case& c : cases) {
        // Emptied for each case so that the entry found comes from this call; the coefficient is
        // logged even when no popup shows.
        engine::Log::Clear();
        hud().ShowCongrats(c.coef);
        ASSERT_FALSE(engine::Log::Entries().empty());
        EXPECT_EQ(engine::Log::Entries().back().text.rfind("m_Coef ", 0), 0u);
        EXPECT_EQ(engine::Log::Entries().back().level, engine::LogLevel::Debug);
        EXPECT_EQ(hud().m_CongratsObject->IsActiveSelf(), c.shown) << c.coef;
        if (!c.shown) {
            continue;
        }
        EXPECT_EQ(hud().m_CongratsText->GetText(), c.text);
        world.StepSeconds(0.3);
        EXPECT_NEAR(hud().m_CongratsObject->GetTransform().GetLocalScale().x, c.scale, 1e-4f);
        // 0.3 + 0.75 = 1.05 s after the call, just past the popup's one second, so the next case
        // starts with it hidden.
        world.StepSeconds(0.75);
        EXPECT_FALSE(hud().m_CongratsObject->IsActiveSelf()) << "gone 1 s later";
    }
}

TEST_F(InGameViewTest, ReleasedAddScoreStaysFadedOnTheNextShow) {
    EnterMenu();
    hud().ShowAddscore(12);
    EXPECT_TRUE(hud().m_TextAddscore->GetGameObject().IsActiveSelf());
    EXPECT_EQ(hud().m_TextAddscore->GetText(), "+12" + std::string(MoneyManager::GetMoneySymbol()));
    hud().ReleaseAddScore();
    world.StepSeconds(1.05);
    EXPECT_EQ(hud().m_TextAddscore->GetColor().a, 0.0f);
    EXPECT_NEAR(hud().m_TextAddscore->GetTransform().GetLocalPosition().y, 100.0f, 1e-3f);
    // Showing again puts the text back at the origin but does not restore its alpha: it stays at 0
    // from the release.
    hud().ShowAddscore(3);
    world.StepSeconds(0.2);
    EXPECT_EQ(hud().m_TextAddscore->GetColor().a, 0.0f);
    EXPECT_EQ(hud().m_TextAddscore->GetTransform().GetLocalPosition(), engine::Vec3{});
}

TEST_F(InGameViewTest, ReplayRetriesThroughAnAdWithoutEndingTheGame) {
    EnterMenu();
    StartGame();
    Tap("ReplayButton");
    EXPECT_EQ(ads->m_Interstitials, 1);
    // A frame passes with the ad still open: no reload happens and the state stays playing.
    // Closing the ad is what lets the next step load the scene a second time.
    world.Step();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::playing);
    ads->CloseInterstitial();
    world.Step();
    EXPECT_EQ(loads, 2);
}

} // namespace
