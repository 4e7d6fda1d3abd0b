// The HUD shows the level's progress from the first pour: its score follows the value in play,
// a pale bar behind the gauge its share of the goal; the gauge itself and the stars follow the
// final bucket only, so that no star is shown before it is earned.
#include "FlowWorld.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/InGameView.h"

#include <gtest/gtest.h>

namespace {

TEST(HudFeed, TheScoreFollowsTheValueInPlayAndTheStarsTheFinalBucket) {
    FlowWorld world(1);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    InGameView& hud = *InGameView::Instance();
    GameManager& game = world.Game();
    ASSERT_EQ(game.GetGoalStar3(), 200);
    ASSERT_EQ(game.Ledger().InPlay(), 10) << "the first balls wait in bucket 0";
    world.Step();
    EXPECT_EQ(hud.m_TextScore->GetText(), "0") << "the menu shows no game's score";

    world.States().StartGame();
    world.Game().NbActiveBall(1000);
    world.Step();
    EXPECT_EQ(hud.m_TextScore->GetText(), "10") << "the first balls, before any pour";
    EXPECT_NEAR(hud.m_JaugeEnJeu->GetFillAmount(), 10.0f / 200.0f, 1e-4f);

    // A multiplier brings the value in play past the first goal: no star for balls in flight.
    game.Ledger().Multiplied(70);
    world.StepSeconds(0.3);
    EXPECT_EQ(hud.m_TextScore->GetText(), "80");
    EXPECT_NEAR(hud.m_JaugeEnJeu->GetFillAmount(), 80.0f / 200.0f, 1e-4f);
    EXPECT_NEAR(hud.m_JaugeRemplissage->GetFillAmount(), 0.0f, 1e-4f);
    EXPECT_EQ(hud.NbrStarCompleted(), 0);
    EXPECT_NE(hud.m_ImageStar[0]->GetColor(), hud.m_ColorStarCollected);

    // A subtractor takes some back: the score says so.
    game.Ledger().Subtracted(35);
    world.Step();
    EXPECT_EQ(hud.m_TextScore->GetText(), "45");
    EXPECT_GT(hud.m_TextScore->GetTransform().GetLocalScale().x, 1.0f) << "it pops as it changes";

    // Value the level's end counts in leaves play but stays in the score (and, as the final
    // bucket's does, fills the gauge).
    game.Ledger().Settled(20);
    world.Step();
    EXPECT_EQ(hud.m_TextScore->GetText(), "45");

    // The final bucket's value is the gauge and the stars; the score never shows less.
    Ball& ball = world.AnyBall();
    game.FinalCollectBall(ball, 0, 1, 2);
    world.StepSeconds(0.5);
    EXPECT_EQ(hud.m_TextScore->GetText(), "45");
    EXPECT_NEAR(hud.m_JaugeRemplissage->GetFillAmount(), 22.0f / 200.0f, 1e-4f);
    EXPECT_EQ(hud.NbrStarCompleted(), 0);
    game.FinalCollectBall(ball, 0, 30, 60);
    world.StepSeconds(0.5);
    EXPECT_EQ(hud.m_TextScore->GetText(), "80");
    EXPECT_NEAR(hud.m_JaugeRemplissage->GetFillAmount(), 80.0f / 200.0f, 1e-4f);
    EXPECT_EQ(hud.NbrStarCompleted(), 1);
    EXPECT_EQ(hud.m_ImageStar[0]->GetColor(), hud.m_ColorStarCollected);
    EXPECT_NE(hud.m_ImageStar[1]->GetColor(), hud.m_ColorStarCollected);
}

} // namespace
