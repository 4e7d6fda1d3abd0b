// The win screen: texts, the stars flying into the counter, the rewarded offer and its
// buttons over time.
#include "game/ui/WinView.h"

#include "UIWorld.h"
#include "game/core/Progression.h"
#include "game/core/StoreKeys.h"

#include <string>

namespace {

// Plays a short game up to the win screen, then checks what the screen shows as time passes. Win()
// does the shared part and ends by closing the interstitial, and the tests count their seconds
// from that moment: one second of waiting, 0.2 s for each star, then the rewarded offer or the
// continue button. The rewarded video stays pending until a test ends it through `ads`, so the
// state before and after the answer can be checked apart. `loads` starts at 1 for the first scene,
// so 2 means that a button loaded the scene again.
struct WinViewTest : uitest::UIWorld {
    WinView& win() { return *WinView::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }

    // A game won with `stars` stars, 5 saved before the level; the win screen is up.
    void Win(int stars, bool bestScore = false) {
        world.GetStore().SetInt(StoreKeys::c_CumulatedStars, 5);
        EnterMenu();
        StartGame();
        // The goals are read from the game after EnterMenu has set them. Passing them in rising
        // order earns one star at a time, so `stars` must be from 0 to 3: with 2, the first two
        // goals are reached and the third is left.
        const int goals[] = {game().GetGoalStar1(), game().GetGoalStar2(), game().GetGoalStar3()};
        for (int star = 0; star < stars; ++star) {
            game().UpdateStarsCollected(goals[star]);
        }
        game().ArrangeWinForTests(5, bestScore);
        // The score and the best score differ, so a text showing the wrong one of them fails.
        GameManager::Score = 140;
        world.GetStore().SetInt(StoreKeys::c_BestScore, 180);
        GeneralManager::Instance()->GameWin();
        world.StepSeconds(2.05);
        ads->CloseInterstitial();
    }
    int Counter() { return std::stoi(TextOf("WinView/TextStars")); }
    bool Active(engine::GameObject* widget) { return widget->IsActiveSelf(); }
    int FlyingStars() {
        int count = 0;
        for (const auto& object : world.GetScene().GetObjects()) {
            // A star that has landed may still be in the scene's list while it waits to be
            // destroyed, so it is not counted as flying.
            count += object->GetName() == "TravellingStar" && !object->IsBeingDestroyed() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WinViewTest, ShowsTheNextLevelTheScoreTheBestAndTheCoins) {
    Progression::Level(3);
    world.GetStore().SetInt(StoreKeys::c_Money, 47);
    Win(2);
    EXPECT_EQ(TextOf("WinView/TextLevel"), "Level 4");
    EXPECT_EQ(TextOf("WinView/TextScore"), "140");
    EXPECT_EQ(TextOf("WinView/TextBestScore"), "180");
    EXPECT_EQ(Counter(), 5);
    // The `<` is compared too, to prove that the number ends there: a total of 470 would give
    // "470" and fail.
    EXPECT_EQ(TextOf("WinView/TextCoins").substr(0, 3), "47<")
        << "the coin pill shows the total the win saved";
}

TEST_F(WinViewTest, TheNewWorldBannerShowsAfterTheWinThatEndsAWorld) {
    for (const int inside : {4, 5}) {
        SCOPED_TRACE(inside);
        Progression::World(1);
        Progression::LevelInsideWorld(inside);
        Win(1);
        world.StepSeconds(1.5);
        EXPECT_EQ(win().m_NewWorldObject->IsActiveSelf(), inside == 5)
            << "world 1 has 5 levels: only the fifth opens world 2";
    }
}

TEST_F(WinViewTest, EachStarOfTheLevelFliesIntoTheCounter) {
    for (const int stars : {0, 1, 3}) {
        SCOPED_TRACE(stars);
        // With no video to offer, the continue button comes up by itself once the stars have
        // landed.
        ads->m_RewardedAvailable = false;
        Win(stars);
        world.StepSeconds(0.95);
        EXPECT_EQ(FlyingStars(), 0) << "a second passes first";
        world.StepSeconds(0.1);
        // Just one star even when three were won, because they set off one after another.
        EXPECT_EQ(FlyingStars(), stars > 0 ? 1 : 0);
        world.StepSeconds(2.0);
        EXPECT_EQ(FlyingStars(), 0);
        EXPECT_EQ(Counter(), 5 + stars);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(win().m_Stars[static_cast<std::size_t>(i)]->GetColor() ==
                          win().m_ColorstarCompleted,
                      i < stars);
        }
        EXPECT_TRUE(Active(win().m_ButtonContinue));
        EXPECT_FALSE(Active(win().m_ButtonRV));
        Tap("ContinueButton");
        EXPECT_EQ(loads, 2);
        // Back to 1, so that the next round's reload counts as 2 again.
        loads = 1;
        world.Step();
    }
}

TEST_F(WinViewTest, StarsLandOnTheCounterInOrder) {
    ads->m_RewardedAvailable = false;
    Win(3);
    world.StepSeconds(1.0);
    std::vector<int> seen;
    // 120 frames are two seconds, enough for all three stars. Only changes are kept, so two stars
    // counted in the same frame would skip a number and fail.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        if (seen.empty() || seen.back() != Counter()) {
            seen.push_back(Counter());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(WinViewTest, WatchedVideoTriplesTheStars) {
    Win(3);
    world.StepSeconds(1.0 + 3 * 0.2 + 0.1);
    ASSERT_TRUE(Active(win().m_ButtonRV));
    EXPECT_FALSE(Active(win().m_ButtonContinue));
    Tap("RVButton");
    EXPECT_FALSE(Active(win().m_ButtonRV));
    EXPECT_FALSE(Active(win().m_ButtonNoThanks));
    ads->EndRewarded(true);
    // The tripled total, 5 + 9 = 14, is stored as soon as the video ends, before the extra stars
    // have flown; the counter catches up later.
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_CumulatedStars), 5 + 3 * 3);
    world.StepSeconds(0.3);
    EXPECT_GE(FlyingStars(), 1);
    world.StepSeconds(3.0);
    EXPECT_EQ(FlyingStars(), 0);
    EXPECT_EQ(Counter(), 5 + 3 * 3);
    EXPECT_TRUE(Active(win().m_ButtonContinue));
    EXPECT_FALSE(Active(win().m_ButtonNoThanks)) << "pressed within 2 s: never offered";
}

TEST_F(WinViewTest, SkippedVideoKeepsTheStarsAndOffersContinue) {
    Win(2);
    world.StepSeconds(1.0 + 2 * 0.2 + 0.1);
    Tap("RVButton");
    ads->EndRewarded(false);
    EXPECT_TRUE(Active(win().m_ButtonContinue));
    // The store still holds the 5 from before the level here, while the counter goes on to 7: the
    // shown total runs ahead of the stored one.
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_CumulatedStars), 5);
    world.StepSeconds(3.0);
    EXPECT_EQ(Counter(), 5 + 2);
    EXPECT_EQ(FlyingStars(), 0);
}

TEST_F(WinViewTest, NoStarsAndAWatchedVideoOffersContinueThreeQuartersOfASecondLater) {
    Win(0);
    world.StepSeconds(1.05);
    Tap("RVButton");
    ads->EndRewarded(true);
    // 0.7 s and then 0.8 s after the video ended, either side of the three quarters.
    world.StepSeconds(0.7);
    EXPECT_FALSE(Active(win().m_ButtonContinue));
    world.StepSeconds(0.1);
    EXPECT_TRUE(Active(win().m_ButtonContinue));
    EXPECT_EQ(FlyingStars(), 0);
}

TEST_F(WinViewTest, NoThanksComesTwoSecondsAfterTheOfferAndLeaves) {
    Win(1);
    world.StepSeconds(1.0 + 0.2 + 0.05);
    ASSERT_TRUE(Active(win().m_ButtonRV));
    // The offer comes at about 1.2 s, so the button is due near 3.2 s: the checks fall at 3.15 s
    // and 3.25 s.
    world.StepSeconds(1.9);
    EXPECT_FALSE(Active(win().m_ButtonNoThanks));
    world.StepSeconds(0.1);
    EXPECT_TRUE(Active(win().m_ButtonNoThanks));
    Tap("NoThanksButton");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(ads->m_RewardedVideos, 0);
}

TEST_F(WinViewTest, BestScoreBadgeDelaysTheOffer) {
    Win(1, true);
    // The same moment at which a one-star win without the badge already has its offer up; here it
    // comes within the next 0.2 s.
    world.StepSeconds(1.0 + 0.2 + 0.05);
    EXPECT_TRUE(Active(win().m_AffichageBestScore));
    EXPECT_FALSE(Active(win().m_ButtonRV));
    world.StepSeconds(0.2);
    EXPECT_TRUE(Active(win().m_ButtonRV));
}

} // namespace
