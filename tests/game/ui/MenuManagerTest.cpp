// The menu router over one load of the game scene: which screen shows when, the real-time
// waits, the interstitials and the reload that ends every game.
#include "UIWorld.h"
#include "game/core/GameStateList.h"

namespace {

using uitest::UIWorld;

using MenuManagerTest = UIWorld;

TEST_F(MenuManagerTest, MenuEntryFadesInTheMenuTheSettingsButtonAndTheHint) {
    world.Step();
    EXPECT_EQ(ads->m_ConsentBanners, 1);
    world.StepSeconds(0.15);
    for (const char* view : {"MainMenuView", "SettingsButtonView", "TutoView"}) {
        EXPECT_GT(Group(view).GetAlpha(), 0.3f) << view;
        EXPECT_LT(Group(view).GetAlpha(), 0.7f) << view;
        EXPECT_FALSE(Group(view).GetInteractable()) << view;
    }
    world.StepSeconds(0.2);
    for (const char* view : {"MainMenuView", "SettingsButtonView", "TutoView"}) {
        EXPECT_EQ(Group(view).GetAlpha(), 1.0f) << view;
        EXPECT_TRUE(Group(view).GetInteractable()) << view;
    }
    EXPECT_EQ(Group("LoseView").GetAlpha(), 0.0f);
    EXPECT_EQ(Group("WinView").GetAlpha(), 0.0f);
}

TEST_F(MenuManagerTest, SettingTheGoalsShowsTheHudAtOnce) {
    world.Step();
    EXPECT_EQ(Group("InGameView").GetAlpha(), 0.0f);
    GameManager::Instance()->UpdateGoal(0);
    EXPECT_EQ(Group("InGameView").GetAlpha(), 1.0f);
}

TEST_F(MenuManagerTest, GameStartFadesOutTheMenuAndTheSettingsButton) {
    EnterMenu();
    GeneralManager::Instance()->StartGame();
    world.StepSeconds(0.35);
    EXPECT_EQ(Group("MainMenuView").GetAlpha(), 0.0f);
    EXPECT_EQ(Group("SettingsButtonView").GetAlpha(), 0.0f);
    EXPECT_FALSE(Group("MainMenuView").GetBlocksRaycasts());
    EXPECT_EQ(Group("InGameView").GetAlpha(), 1.0f);
}

// Both waits count real time: a frozen game clock does not hold the screens back.
TEST_F(MenuManagerTest, LoseScreenComesHalfASecondAfterALossAndLeavesThroughAnAd) {
    EnterMenu();
    StartGame();
    world.GetTime().SetTimeScale(0.0f);
    GeneralManager::Instance()->GameLose();
    world.StepSeconds(0.45);
    EXPECT_EQ(Group("InGameView").GetAlpha(), 1.0f);
    EXPECT_EQ(Group("LoseView").GetAlpha(), 0.0f);
    world.StepSeconds(0.1);
    EXPECT_EQ(Group("InGameView").GetAlpha(), 0.0f);
    world.StepSeconds(0.4);
    EXPECT_EQ(Group("LoseView").GetAlpha(), 1.0f);

    // The lose screen closes by itself 3 s after it appeared.
    EXPECT_EQ(ads->m_Interstitials, 0);
    world.StepSeconds(2.45);
    EXPECT_EQ(ads->m_Interstitials, 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(ads->m_Interstitials, 1);
    EXPECT_EQ(loads, 1);
    ads->CloseInterstitial();
    world.Step();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);
}

TEST_F(MenuManagerTest, RetryOnTheLoseScreenAsksForTheAdAtOnceAndTheTimerAsksAgain) {
    EnterMenu();
    StartGame();
    GeneralManager::Instance()->GameLose();
    world.StepSeconds(0.5 + 0.8);
    Tap("RetryButton");
    EXPECT_EQ(ads->m_Interstitials, 1);
    // The ad is still showing when the timer runs out: the router asks again.
    world.StepSeconds(2.5);
    EXPECT_EQ(ads->m_Interstitials, 2);
    ads->CloseInterstitial();
    world.Step();
    EXPECT_EQ(loads, 2);
}

TEST_F(MenuManagerTest, AnAdClosedBeforeTheTimerEndsTheScreenForGood) {
    EnterMenu();
    StartGame();
    GeneralManager::Instance()->GameLose();
    world.StepSeconds(0.5 + 0.8);
    Tap("RetryButton");
    ads->CloseInterstitial();
    // The reload is pending at the end of this frame; nothing may ask again before it.
    world.Step();
    EXPECT_EQ(loads, 2);
    world.StepSeconds(4.0);
    EXPECT_EQ(ads->m_Interstitials, 1);
}

TEST_F(MenuManagerTest, WinScreenWaitsTwoSecondsAndTheAdThenContinueReloadsAtOnce) {
    EnterMenu();
    StartGame();
    world.GetTime().SetTimeScale(0.0f);
    GeneralManager::Instance()->GameWin();
    world.StepSeconds(1.95);
    EXPECT_EQ(ads->m_Interstitials, 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(ads->m_Interstitials, 1);
    world.StepSeconds(1.0);
    EXPECT_EQ(Group("WinView").GetAlpha(), 0.0f) << "the win screen waits for the ad to close";
    EXPECT_EQ(Group("InGameView").GetAlpha(), 1.0f);

    ads->CloseInterstitial();
    EXPECT_EQ(Group("WinView").GetAlpha(), 1.0f);
    EXPECT_TRUE(Group("WinView").GetInteractable());
    EXPECT_EQ(Group("InGameView").GetAlpha(), 0.0f)
        << "the win screen's own counters replace the HUD's, which would show through";

    ads->m_RewardedAvailable = false;
    world.GetTime().SetTimeScale(1.0f);
    world.StepSeconds(1.5);
    Tap("ContinueButton");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(ads->m_Interstitials, 1);
}

} // namespace
