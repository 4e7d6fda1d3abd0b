// How the careful autoplay player reads the step below its bucket.
#include "game/autoplay/PourJudge.h"

#include "game/level/PatternWorld.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/Substractor.h"
#include "game/obstacles/Teleporter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

// One line of three compartments: a subtractor on the left, then two multipliers.
TEST(PourJudge, AimsAtTheBestMultiplierAndAwayFromTheSubtractor) {
    PatternWorld world([](LevelData& data) {
        data.NbrColumn = IntRange(3, 3);
        data.RatioVerticalWall = 1.0f;
        data.RatioObstacle = 1.0f;
        data.RatioSubstractor = 1.0f;
    });
    world.Pattern();
    ASSERT_EQ(world.Placed<Substractor>().size(), 1u);
    const auto gates = world.Placed<Multiplicator>();
    ASSERT_EQ(gates.size(), 2u);
    const int cut = world.Placed<Substractor>()[0]->m_operator;
    const PourJudge judge(world.Level(), 1);

    EXPECT_FLOAT_EQ(judge.Outcome(-5.0f, 20.0f), static_cast<float>(std::max(0, 20 - cut)));
    const Multiplicator& best =
        gates[0]->m_operator >= gates[1]->m_operator ? *gates[0] : *gates[1];
    const float x = best.GetTransform().GetPosition().x;
    EXPECT_FLOAT_EQ(judge.Outcome(x, 20.0f), 20.0f * static_cast<float>(1 + best.m_operator));
    // From over the subtractor, the judge moves the spout over the best gate.
    const float aim = judge.BestSpoutX(-7.0f, 7.0f, 20.0f, -5.0f);
    EXPECT_LE(std::abs(aim - x), 2.5f - 0.5f) << "the whole stream inside the gate";
    EXPECT_FLOAT_EQ(judge.Outcome(aim, 20.0f), 20.0f * static_cast<float>(1 + best.m_operator));
}

// Two compartments split by a wall, one of them holding a breakable wall.
void OneBreakableWall(LevelData& data) {
    data.NbrColumn = IntRange(2, 2);
    data.RatioVerticalWall = 1.0f;
    data.RatioObstacle = 1.0f;
    data.RatioBreakableWall = 1.0f;
}

// A breakable wall holds a stream too small to break it: nothing of it arrives.
TEST(PourJudge, CountsAStreamHeldByAWallItCannotBreakAsLost) {
    PatternWorld world(OneBreakableWall);
    world.GetPublisher().SetCohort("AB_SandBallsObstacles");
    world.Pattern();
    ASSERT_EQ(world.Placed<BreakableWall>().size(), 1u);
    const BreakableWall& wall = *world.Placed<BreakableWall>()[0];
    ASSERT_EQ(wall.m_Goal, 10);
    const float x = wall.GetTransform().GetPosition().x;
    const PourJudge judge(world.Level(), 1);
    EXPECT_EQ(judge.Outcome(x, 5.0f), 0.0f);
    EXPECT_EQ(judge.Outcome(x, 20.0f), 20.0f);
    // Six balls already on it: four more break it.
    world.Placed<BreakableWall>()[0]->m_NbrBallsOnIt = 6;
    const PourJudge later(world.Level(), 1);
    EXPECT_EQ(later.Outcome(x, 4.0f), 4.0f);
    EXPECT_EQ(later.Outcome(x, 3.0f), 0.0f);
    const float aim = judge.BestSpoutX(-7.0f, 7.0f, 5.0f, x);
    EXPECT_GT(judge.Outcome(aim, 5.0f), 5.0f) << "it goes to the multiplier beside the wall";
}

// The autoplayer keeps one judge and reads the step again at each judgement: it must see the
// step as it stands then, as a fresh judge would, and once warm allocate nothing.
TEST(PourJudge, AKeptJudgeReadAgainSeesTheStepAsItStandsWithoutAllocating) {
    PatternWorld world(OneBreakableWall);
    world.GetPublisher().SetCohort("AB_SandBallsObstacles");
    world.Pattern();
    ASSERT_EQ(world.Placed<BreakableWall>().size(), 1u);
    BreakableWall& wall = *world.Placed<BreakableWall>()[0];
    const float x = wall.GetTransform().GetPosition().x;
    PourJudge judge;
    EXPECT_EQ(judge.Outcome(x, 4.0f), 4.0f) << "nothing read: the stream falls freely";
    judge.Read(world.Level(), 1);
    EXPECT_EQ(judge.Outcome(x, 4.0f), 0.0f);

    wall.m_NbrBallsOnIt = 6;
    const std::size_t before = test::AllocationCount();
    judge.Read(world.Level(), 1);
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_EQ(judge.Outcome(x, 4.0f), 4.0f);
    const PourJudge fresh(world.Level(), 1);
    for (const float at : {-5.0f, -2.5f, 0.0f, x, 2.5f, 5.0f}) {
        EXPECT_EQ(judge.Outcome(at, 4.0f), fresh.Outcome(at, 4.0f)) << at;
    }
    judge.Read(world.Level(), 2);
    EXPECT_EQ(judge.Outcome(x, 4.0f), 4.0f) << "another step: nothing of this one is left";
}

// A stream that lands on a bifurcation wall runs down it and leaves at its far end: here past
// a subtractor and into a multiplier.
TEST(PourJudge, FollowsTheStreamAlongABifurcationWall) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.NbrColumn = IntRange(3, 3);
        data.RatioVerticalWall = 1.0f;
        data.RatioObstacle = 0.5f;
        data.RatioBifurcation = 1.0f;
        data.RatioSubstractor = 1.0f;
    });
    engine::Random::Script({2,    3,                // lines, columns
                            0.0f, 0.0f,             // line 0: both walls
                            0.9f, 0.9f, 0.9f,       // its three compartments free
                            0.0f, 1.0f, 0.0f,       // a wall from x = -2.5 down to x = 2.5
                            0.9f, 0.0f, 0.0f,       // line 1: still, both walls
                            0.9f,                   // the left compartment free
                            0.0f, 0.0f, 0.5f,       // a subtractor in the middle
                            0.0f, 0.0f, 0.9f, 0.5f, // a multiplier on the right
                            0.9f});                 // no teleporter
    world.Pattern();
    ASSERT_EQ(world.Placed<Substractor>().size(), 1u);
    ASSERT_EQ(world.Placed<Multiplicator>().size(), 1u);
    const int k = world.Placed<Multiplicator>()[0]->m_operator;
    const PourJudge judge(world.Level(), 1);
    EXPECT_FLOAT_EQ(judge.Outcome(0.0f, 20.0f), 20.0f * static_cast<float>(1 + k));
    EXPECT_FLOAT_EQ(judge.Outcome(-5.0f, 20.0f), 20.0f) << "beside the wall: straight down";
}

// A sliding gate is under the stream for the share of its travel it covers: 4 wide over a
// range of +-5.5, 4 / 15 of the time.
TEST(PourJudge, CountsASlidingGateByTheShareOfItsTravel) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.RatioOscillate = 1.0f;
    });
    world.Pattern();
    ASSERT_EQ(world.Placed<Multiplicator>().size(), 1u);
    const int k = world.Placed<Multiplicator>()[0]->m_operator;
    const PourJudge judge(world.Level(), 1);
    const float expected = 20.0f * (1.0f + 4.0f / 15.0f * static_cast<float>(k));
    EXPECT_NEAR(judge.Outcome(-6.0f, 20.0f), expected, 1e-3f);
    EXPECT_NEAR(judge.Outcome(3.0f, 20.0f), expected, 1e-3f);
}

// A bumper throws the stream back over the line, over its goal range; thrown back onto the
// bumper, it is thrown once more, and from there falls where it lands. Half the throws reach
// the multiplier beside it: 20 x (1 + 3k/4).
TEST(PourJudge, SendsABumpedStreamBackOverTheLine) {
    PatternWorld world([](LevelData& data) {
        data.NbrColumn = IntRange(2, 2);
        data.RatioVerticalWall = 1.0f;
        data.RatioObstacle = 1.0f;
        data.RatioBumper = 1.0f;
    });
    world.Pattern();
    ASSERT_EQ(world.Placed<Bumper>().size(), 1u);
    const int k = world.Placed<Multiplicator>().at(0)->m_operator;
    const PourJudge judge(world.Level(), 1);
    EXPECT_FLOAT_EQ(judge.Outcome(-3.75f, 20.0f), 20.0f * (1.0f + 0.75f * static_cast<float>(k)));
    // A spent bumper lets the stream fall past it.
    world.Placed<Bumper>()[0]->m_NbrHitted = 0;
    EXPECT_FLOAT_EQ(PourJudge(world.Level(), 1).Outcome(-3.75f, 20.0f), 20.0f);
}

// A stream into a teleporter comes out of its partner, past the partner's line: here it skips
// the multiplier under the entrance. Read again, the judge pairs the two ends again.
TEST(PourJudge, SendsAStreamThroughATeleporterToItsPartner) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.NbrColumn = IntRange(2, 2);
        data.RatioVerticalWall = 1.0f;
        data.RatioObstacle = 0.5f;
        data.RatioTeleporter = 1.0f;
    });
    engine::Random::Script({2, 2,                   // lines, columns
                            0.0f,                   // line 0: its wall
                            0.0f, 0.5f, 0.5f,       // a multiplier on the left
                            0.9f,                   // the right compartment free
                            0.9f,                   // no bifurcation
                            0.9f, 0.0f,             // line 1: still, its wall
                            0.9f,                   // the left compartment free
                            0.0f, 0.9f, 0.9f, 0.5f, // a multiplier on the right
                            0.0f});                 // the teleporter chance
    world.Pattern();
    const auto ends = world.Placed<Teleporter>();
    ASSERT_EQ(ends.size(), 2u);
    const Teleporter& entrance =
        ends[0]->GetTransform().GetPosition().y > ends[1]->GetTransform().GetPosition().y
            ? *ends[0]
            : *ends[1];
    const float x = entrance.GetTransform().GetPosition().x;
    ASSERT_GT(x, 0.0f) << "the free compartment of line 0, over line 1's multiplier";
    ASSERT_GT(entrance.m_maxAmountBall, 0);
    PourJudge judge(world.Level(), 1);
    EXPECT_FLOAT_EQ(judge.Outcome(x, 20.0f), 20.0f) << "out on the left of line 1, below it";
    judge.Read(world.Level(), 1);
    EXPECT_FLOAT_EQ(judge.Outcome(x, 20.0f), 20.0f);
}

// Steps other than the one asked about are not read.
TEST(PourJudge, ReadsOnlyItsStep) {
    PatternWorld world([](LevelData& data) { data.RatioObstacle = 1.0f; });
    world.Pattern(1);
    const PourJudge judge(world.Level(), 2);
    EXPECT_EQ(judge.Outcome(0.0f, 20.0f), 20.0f);
}

} // namespace
