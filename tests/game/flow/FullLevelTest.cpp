#include "FlowWorld.h"

#include <gtest/gtest.h>

namespace {

// A whole level with the shipped tuning, played by scripted touches: press in the middle of
// the screen when control is there, hold until the bucket is poured out, lift.
TEST(FullLevel, AScriptedPlayerReachesTheEndOfTheLevel) {
    FlowWorld world(0);
    engine::Random::Seed(2024);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    engine::Input& input = world.GetEngine().GetInput();
    const engine::Vec2 centre{270.0f, 400.0f};
    bool held = false;
    const bool ended = world.StepUntil(
        [&] {
            const GameStateList state = world.States().m_GameState;
            if (state == GameStateList::win || state == GameStateList::lose) {
                return true;
            }
            PlayerController& player = world.Player();
            const BallBucket* bucket = player.m_BallBucketControlled.Get();
            if (!held && player.m_CanMove && bucket && bucket->NbBallInsideBuffer() > 0) {
                input.FeedPointerDown(centre);
                held = true;
            } else if (held && (!bucket || bucket->NbBallInsideBuffer() <= 0)) {
                input.FeedPointerUp(centre);
                held = false;
            }
            return false;
        },
        60 * 60 * 4);
    ASSERT_TRUE(ended);
    GameManager& game = world.Game();
    EXPECT_EQ(game.m_CurrentStep, game.m_NbrStep - 1);
    EXPECT_GE(game.m_NbrStep, world.Level().m_levelData.NbrStep.Min);
    EXPECT_LE(game.m_NbrStep, world.Level().m_levelData.NbrStep.Max);
    // Without obstacles nothing multiplies: at most the first balls arrive, and the game is
    // won exactly when they reach the first star.
    EXPECT_LE(GameManager::Score, world.Level().m_NbrFirstBalls);
    EXPECT_GT(GameManager::Score, 0);
    EXPECT_EQ(world.States().m_GameState,
              GameManager::Score >= game.m_GoalStar1 ? GameStateList::win : GameStateList::lose);
}

} // namespace
