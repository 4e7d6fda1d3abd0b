#include "FlowWorld.h"
#include "game/balls/FinalBallBucket.h"

#include <gtest/gtest.h>

namespace {

// Whole levels with the shipped tuning, played by scripted touches: press in the middle of the
// screen when control is there, hold until the bucket is poured out, lift. Gates, bumpers and
// walls move the balls and their values; the ledger of the value in play must balance at the
// end, and the result follow the rules.
class FullLevel : public testing::TestWithParam<std::uint64_t> {};

TEST_P(FullLevel, AScriptedPlayerReachesTheEndOfTheLevel) {
    FlowWorld world(0);
    engine::Random::Seed(GetParam());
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
    const ValueLedger& ledger = game.Ledger();
    // The last step decides the level, unless nothing was left anywhere before it: then the
    // level is lost at once.
    if (game.GetCurrentStep() < game.GetNbrStep() - 1) {
        EXPECT_EQ(world.States().m_GameState, GameStateList::lose);
        EXPECT_EQ(ledger.InPlay(), game.FinalValue()) << "ended early with value left";
    }
    EXPECT_GE(game.GetNbrStep(), world.Level().m_levelData.NbrStep.Min);
    EXPECT_LE(game.GetNbrStep(), world.Level().m_levelData.NbrStep.Max);
    // The game is won exactly when the value in the final bucket reaches the first star; the
    // stars follow the count of balls.
    EXPECT_EQ(world.States().m_GameState,
              GameManager::Score >= game.GetGoalStar1() ? GameStateList::win : GameStateList::lose);
    const int count = world.Level().FinalBallBucket()->NbBallInside();
    const int stars = count >= game.GetGoalStar3()   ? 3
                      : count >= game.GetGoalStar2() ? 2
                      : count >= game.GetGoalStar1() ? 1
                                                     : 0;
    EXPECT_EQ(game.GetNbrStarsCollected(), stars);
    // start + added + multiplied - subtracted - lost - settled = resting + final; the score is
    // final + settled.
    EXPECT_EQ(ledger.Start(), world.Level().m_NbrFirstBalls);
    EXPECT_EQ(ledger.InPlay(), game.RestingValue() + game.FinalValue());
    EXPECT_EQ(game.FinalValue() + ledger.Settled(), GameManager::Score);
}

// Seeds of a win and two losses, through multipliers and subtractors, one with balls left
// resting on the way.
INSTANTIATE_TEST_SUITE_P(Seeds, FullLevel, testing::Values(2024u, 7u, 31u));

} // namespace
