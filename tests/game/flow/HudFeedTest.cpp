// The HUD follows the final bucket: its score, gauge and stars move as balls arrive.
#include "FlowWorld.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/InGameView.h"

#include <gtest/gtest.h>

namespace {

TEST(HudFeed, ScoreGaugeAndStarsFollowTheFinalBucket) {
    FlowWorld world(1);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.Game().NbActiveBall(1000);
    InGameView& hud = *InGameView::Instance();
    GameManager& game = world.Game();
    ASSERT_EQ(game.GetGoalStar3(), 200);
    Ball& ball = world.AnyBall();

    game.FinalCollectBall(ball, 0, 1, 2);
    world.StepSeconds(0.5);
    EXPECT_EQ(hud.m_TextScore->GetText(), "2");
    EXPECT_NEAR(hud.m_JaugeRemplissage->GetFillAmount(), 2.0f / 200.0f, 1e-4f);
    EXPECT_EQ(hud.NbrStarCompleted(), 0);

    // The value, not the count, is the score the HUD shows.
    game.FinalCollectBall(ball, 0, 30, 60);
    world.StepSeconds(0.5);
    EXPECT_EQ(hud.m_TextScore->GetText(), "60");
    EXPECT_NEAR(hud.m_JaugeRemplissage->GetFillAmount(), 60.0f / 200.0f, 1e-4f);
    EXPECT_EQ(hud.NbrStarCompleted(), 1);
    EXPECT_EQ(hud.m_ImageStar[0]->GetColor(), hud.m_ColorStarCollected);
    EXPECT_NE(hud.m_ImageStar[1]->GetColor(), hud.m_ColorStarCollected);
}

} // namespace
