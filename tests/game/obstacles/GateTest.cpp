// The number gates: how the multiplier folds k x v into new balls and values through the real
// spawning service, how the subtractor absorbs value, and how both pick their number.
#include "GatesWorld.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallTemplate.h"
#include "game/level/PatternWall.h"
#include "game/obstacles/Oscillate.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace {

// The values of the balls a multiplier made, once the service has made them all.
struct Burst {
    // Borrowed pointers to balls owned by the scene, valid no longer than the world they came
    // from.
    std::vector<Ball*> made;
    std::int64_t Total() const {
        // The sum has the type of its start value, so a 64-bit zero is needed: a plain 0 would add
        // in int and lose totals such as 10 x 2^30.
        return std::accumulate(
            made.begin(), made.end(), std::int64_t{0},
            [](std::int64_t sum, const Ball* ball) { return sum + ball->BallValue(); });
    }
};

// Every ball in use except `entering`.
Burst MadeBesides(GatesWorld& world, const Ball& entering) {
    // Pooled balls stay in the scene while idle, in state ReadyToEnable, so the state has to be
    // checked to tell a made ball from a spare one.
    Burst burst;
    for (const auto& object : world.GetScene().GetObjects()) {
        Ball* ball = object->GetComponent<Ball>();
        if (ball && ball != &entering && ball->PoolObjectState() != Ball::State::ReadyToEnable) {
            burst.made.push_back(ball);
        }
    }
    return burst;
}

TEST(Multiplicator, AddsExactlyKTimesTheValueInNewBallsAndTheEnteringOne) {
    // With n = min(k x v, room) new balls, each gets k x v / n rounded down and the entering ball
    // keeps its value plus the remainder. For 3 x 2 with room for 4: 6 / 4 = 1 each, remainder 2,
    // so the entering ball ends at 2 + 2 = 4.
    const struct {
        int k;
        std::int64_t v;
        int room;
        int newBalls;
        std::int64_t perBall;
        std::int64_t entering;
    } cases[] = {
        {3, 1, 10, 3, 1, 1},  // room for all: one new ball per unit, the entering ball unchanged
        {3, 2, 4, 4, 1, 4},   // short: the rest (2) goes to the entering ball
        {3, 5, 2, 2, 7, 6},   // very short: 15 in two balls of 7 and a rest of 1
        {4, 2, 0, 0, 0, 10},  // pool full: everything goes to the entering ball
        {2, 3, 100, 6, 1, 3}, // k x v attempts, not k
        // Values past 32 bits: 10 x 2^30 folded into the entering ball, or into four new ones.
        {10, 1LL << 30, 0, 0, 0, 11LL << 30},
        {10, 1LL << 30, 4, 4, 10LL << 28, 1LL << 30},
    };
    for (const auto& c : cases) {
        // One place more than the room wanted, because the entering ball takes one itself.
        GatesWorld world(TestTier(c.room + 1));
        Multiplicator& gate = world.PlaceMultiplicator(c.k, {0.0f, 0.0f, 0.0f});
        // Far above the gate, so the trigger stays out of it and the direct call below is the one
        // activation.
        Ball& ball = world.BallAt({0.0f, 50.0f, 0.0f}, c.v);
        const std::int64_t before = world.Game().Ledger().Multiplied();

        // This call queues requests and settles the entering ball's value at once; the new balls
        // exist only after MakeRequestedBalls. The queue and the entering ball are therefore
        // checked before that call and the made balls after it.
        gate.ActivateObstacle(ball);
        EXPECT_EQ(world.Balls().NbBallRequested(), c.newBalls) << c.k << "x" << c.v;
        // Each waiting ball carries what it will add, for a level that settles before it comes.
        for (const BallRequest& request : world.Balls().m_BallRequests) {
            EXPECT_EQ(request.Multiplied, c.perBall) << c.k << "x" << c.v;
        }
        EXPECT_EQ(engine::tween::IsTweening(gate.m_operatorText->GetTransform()), c.newBalls > 0)
            << "the number pops for each new ball";
        EXPECT_EQ(ball.BallValue(), c.entering) << c.k << "x" << c.v;
        world.MakeRequestedBalls();

        const Burst burst = MadeBesides(world, ball);
        ASSERT_EQ(static_cast<int>(burst.made.size()), c.newBalls) << c.k << "x" << c.v;
        for (const Ball* made : burst.made) {
            EXPECT_EQ(made->BallValue(), c.perBall) << c.k << "x" << c.v;
        }
        // Nothing is lost to rounding: 3 x 5 in two balls gives 7 + 7 + 6 = 20, which is 5 + 15.
        EXPECT_EQ(burst.Total() + ball.BallValue(), c.v + c.k * c.v) << c.k << "x" << c.v;
        EXPECT_EQ(world.Game().Ledger().Multiplied() - before, c.k * c.v) << c.k << "x" << c.v;
    }
}

// The first draw of each pair is a sideways distance, taken to the left for the first ball, to the
// right for the second and so on; the second draw is added to the height. From (1.5, 0.25) the
// pair 0.5, 0.1 gives (1.0, 0.35), and the pair 1.0, -1.0 gives x = 2.5 before clamping and y =
// -0.75.
TEST(Multiplicator, SpawnsOnAlternateSidesWithinTheGate) {
    // Ball radius 0.6: new balls stay 0.725 inside each edge of the 4-wide gate at x = 1,
    // so within [-0.275, 2.275]. The gate was built at x = 0 and has slid since.
    QualityConfig tier = TestTier(20);
    tier.BallRadius = 0.6f;
    GatesWorld world(tier);
    Multiplicator& gate = world.PlaceMultiplicator(4, {0.0f, 0.0f, 0.0f}, {4, 2});
    // Bounds kept from the time of building would be [-1.275, 1.275] and would fail the
    // expectations below, so they have to be taken from the gate's present position.
    gate.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    Ball& ball = world.BallAt({1.5f, 0.25f, 0.0f});
    engine::Random::Script({0.5f, 0.1f, 1.0f, -1.0f, 0.2f, 1.0f, 0.9f, 0.0f});
    gate.ActivateObstacle(ball);

    const engine::RingQueue<BallRequest>& requests = world.Balls().m_BallRequests;
    ASSERT_EQ(requests.size(), 4u);
    const engine::Vec3 expected[] = {{1.0f, 0.35f, 0.0f},
                                     {2.275f, -0.75f, 0.0f}, // 2.5, clamped to the right bound
                                     {1.3f, 1.25f, 0.0f},
                                     {2.275f, 0.25f, 0.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(requests[i].Pos.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(requests[i].Pos.y, expected[i].y, 1e-5f) << i;
    }
    EXPECT_FALSE(engine::Random::HasScriptedDraws()) << "two draws per ball: a, then b";

    Ball& left = world.BallAt({-0.2f, 0.0f, 0.0f});
    // Two draws cover just the first of this pass's balls, which goes left: -0.2 - 1.0 = -1.2. The
    // others draw past the script, so their positions are not checked.
    engine::Random::Script({1.0f, 0.0f});
    gate.ActivateObstacle(left);
    ASSERT_FALSE(requests.empty());
    EXPECT_NEAR(requests.front().Pos.x, -0.275f, 1e-5f) << "-1.2, clamped to the left bound";
}

TEST(Multiplicator, ANarrowGateSpawnsOnItsCentreLine) {
    GatesWorld world(TestTier(20));
    // Half the width is 0.75, and each edge keeps the ball radius plus 0.125 clear. For a radius
    // above 0.625 the left bound would pass the right one, leaving no range to clamp to.
    Multiplicator& gate = world.PlaceMultiplicator(2, {3.0f, 0.0f, 0.0f}, {1.5f, 2.0f});
    // Off the centre on purpose, so that spawning around the ball's own x would be noticed.
    Ball& ball = world.BallAt({3.2f, 0.0f, 0.0f});
    gate.ActivateObstacle(ball);
    for (const BallRequest& request : world.Balls().m_BallRequests) {
        EXPECT_FLOAT_EQ(request.Pos.x, 3.0f);
    }
}

TEST(Multiplicator, ActsOnceOnEachBallAndNeverOnTheBallsItMade) {
    GatesWorld world(TestTier(50));
    world.PlaceMultiplicator(3, {0.0f, 0.0f, 0.0f});
    // Through the trigger: the new balls appear inside the gate, and the entering ball stays.
    Ball& ball = world.BallAt({0.5f, 0.0f, 0.0f});
    world.Step();
    world.MakeRequestedBalls();
    world.StepSeconds(0.5);
    // The entering ball and its three new ones. Had the new balls, which appear inside the
    // trigger, set it off too, the half second above would have raised the count.
    EXPECT_EQ(world.InUse(), 4);

    ball.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    // This step lets the physics see the ball outside the gate, so that its return counts as a new
    // entry and not as a continued overlap.
    world.Step();
    ball.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    world.StepSeconds(0.5);
    EXPECT_EQ(world.InUse(), 4) << "a second pass multiplies nothing";
    EXPECT_EQ(world.Game().Ledger().Multiplied(), 3);
}

TEST(Multiplicator, TheFirstBallStopsItOscillating) {
    GatesWorld world;
    Multiplicator& gate = world.PlaceMultiplicator(2, {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(gate.m_Oscillate.Get(), gate.GetComponent<Oscillate>());
    EXPECT_FALSE(gate.m_Oscillate->Oscilliated()) << "still until the builder starts it";
    // Init is what starts the sliding; until then a placed gate stands still.
    gate.m_Oscillate->Init(5.0f, 2.0f);
    world.StepSeconds(0.5);
    ASSERT_TRUE(gate.m_Oscillate->Oscilliated());
    EXPECT_EQ(gate.GetGameObject().GetComponentsInChildren<PatternWall>().size(), 2u)
        << "its side walls, from the pattern-wall template";

    // The gate has been sliding for half a second, so the ball is put at its current position and
    // not where it was placed.
    world.BallAt(gate.GetTransform().GetPosition());
    world.Step();
    EXPECT_FALSE(gate.m_Oscillate->Oscilliated());
    const float x = gate.GetTransform().GetPosition().x;
    world.StepSeconds(0.5);
    // Compared exactly: a stopped gate must not be moved at all, not even by a rounding error.
    EXPECT_EQ(gate.GetTransform().GetPosition().x, x);
}

TEST(Multiplicator, NewBallsPlayTheCollectedFeedback) {
    GatesWorld world(TestTier(20));
    // These are static members that outlive the world, so the end of the test puts them back for
    // whatever runs next in the process.
    HapticManager::canVibrate = true;
    // Puts the last haptic well in the past, so the minimum spacing between two haptics doesn't
    // swallow the first one.
    HapticManager::m_LastHaptic = -10.0f;
    Multiplicator& gate = world.PlaceMultiplicator(2, {0.0f, 0.0f, 0.0f});
    gate.ActivateObstacle(world.BallAt({0.0f, 50.0f, 0.0f}));
    EXPECT_TRUE(world.GetHaptics().GetCalls().empty()) << "not before a ball is made";
    world.MakeRequestedBalls();
    // Two balls are made together but one impact is recorded, as the second falls within the
    // minimum spacing.
    EXPECT_EQ(world.GetHaptics().GetTypes(),
              std::vector<services::HapticTypes>{services::HapticTypes::LightImpact})
        << "the second comes too soon";
    HapticManager::canVibrate = false;
    HapticManager::m_LastHaptic = 0.0f;
}

TEST(Substractor, AbsorbsUpToItsNumberThenGoes) {
    // The gate starts at 3 and absorbs min(v, 3) from both sides: a ball of 5 leaves with 2 and
    // uses the gate up, a ball of 3 ends together with the gate, and a ball of 1 goes while the
    // gate falls to 2.
    const struct {
        std::int64_t v;
        bool ballKept;
        std::int64_t valueLeft;
        bool gateLeft;
        const char* shown;
    } cases[] = {
        {5, true, 2, false, nullptr}, // worth more: leaves lighter, the gate goes
        {3, false, 0, false, nullptr},
        {1, false, 0, true, "-2"}, // worth less: removed, the gate counts down
        {3LL << 31, true, (3LL << 31) - 3, false, nullptr}, // a value past 32 bits
    };
    for (const auto& c : cases) {
        GatesWorld world;
        Substractor& gate = world.PlaceSubstractor(3, {0.0f, 0.0f, 0.0f});
        // A used-up gate is destroyed, which leaves the reference dangling. The handle turns empty
        // instead, so it decides whether the reference may still be read.
        const engine::Handle<Substractor> handle(gate);
        Ball& ball = world.BallAt({0.5f, 0.0f, 0.0f}, c.v);
        world.Step();
        world.Step();

        // An absorbed ball goes back to the pool in state ReadyToEnable, which is how its removal
        // is recognised here.
        EXPECT_EQ(ball.PoolObjectState() != Ball::State::ReadyToEnable, c.ballKept) << c.v;
        EXPECT_EQ(world.InUse(), c.ballKept ? 1 : 0) << c.v;
        if (c.ballKept) {
            EXPECT_EQ(ball.BallValue(), c.valueLeft) << c.v;
        }
        EXPECT_EQ(static_cast<bool>(handle), c.gateLeft) << c.v;
        // The type is spelled out because c.v is 64-bit and 3 is an int, from which std::min
        // cannot deduce one common type.
        EXPECT_EQ(world.Game().Ledger().Subtracted(), std::min<std::int64_t>(c.v, 3)) << c.v;
        if (c.gateLeft) {
            EXPECT_EQ(gate.m_operator, 2);
            // The number is drawn by more than one renderer, and each has to be given the new text
            // or the shadow would keep showing the old number.
            for (const engine::TextRenderer* text :
                 gate.m_operatorText->GetGameObject()
                     .GetComponentsInChildren<engine::TextRenderer>()) {
                EXPECT_EQ(text->GetText(), c.shown) << "the number and its shadow";
            }
        }
        if (c.gateLeft) {
            EXPECT_TRUE(engine::tween::IsTweening(gate.m_operatorText->GetTransform()))
                << "the number pops";
        }
        const engine::GameObject* burst = nullptr;
        for (const auto& object : world.GetScene().GetObjects()) {
            burst = object->GetName() == "FxSubstractor" ? object.get() : burst;
        }
        ASSERT_NE(burst, nullptr) << "a burst where the ball was absorbed, " << c.v;
        // The ball entered at x = 0.5 and the gate's centre is at 0, so this tells a burst at the
        // ball from one at the gate; the tolerance leaves room for movement during the steps.
        EXPECT_NEAR(burst->GetTransform().GetPosition().x, 0.5f, 0.05f) << c.v;
    }
}

TEST(Substractor, ActsOnEveryEntryUntilItsNumberIsUsedUp) {
    GatesWorld world;
    Substractor& gate = world.PlaceSubstractor(5, {0.0f, 0.0f, 0.0f});
    const engine::Handle<Substractor> handle(gate);
    gate.GetComponent<Oscillate>()->Init(5.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        gate.ActivateObstacle(world.BallAt({0.0f, 50.0f, 0.0f}));
        // Checked after every ball: the first one stops the gate, and the later ones must not set
        // it moving again.
        EXPECT_FALSE(gate.GetComponent<Oscillate>()->Oscilliated());
    }
    EXPECT_EQ(gate.m_operator, 1);
    // Worth more than the 1 that is left, so the gate takes 1 and the ball keeps 1. The ledger
    // then reads 4 x 1 + 1 = 5, the gate's starting number, and not the 6 that the balls were
    // worth.
    Ball& last = world.BallAt({0.0f, 50.0f, 0.0f}, 2);
    gate.ActivateObstacle(last);
    // The removal of the gate is looked for after a step, not straight after the call that used it
    // up.
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(last.BallValue(), 1);
    EXPECT_EQ(world.Game().Ledger().Subtracted(), 5);
}

TEST(Operator, PicksItsNumberAndTintFromOneDraw) {
    // Five numbers: index = draw x 4, an exact half rounding to the even neighbour, so each
    // end takes an eighth of the draws and each inner number a quarter.
    const struct {
        float draw;
        int number;
    } cases[] = {{0.0f, 10},   {0.125f, 10},  {0.1251f, 20}, {0.375f, 30}, {0.5f, 30},
                 {0.625f, 30}, {0.6251f, 40}, {0.8749f, 40}, {0.875f, 50}, {1.0f, 50}};
    for (const auto& c : cases) {
        GatesWorld world;
        // The two lists run in parallel, each multiplier being ten times the subtractor at the
        // same index, so one expected number checks both gates.
        world.m_Level.MultiplicatorList = {10, 20, 30, 40, 50};
        world.m_Level.SubstractorList = {1, 2, 3, 4, 5};
        // One draw for each gate, the multiplier's first. A gate that drew separately for its
        // number and its tint would use up the other's draw.
        engine::Random::Script({c.draw, c.draw});
        auto& multiplicator = *ObstacleTemplates::Multiplicator(world.m_Obstacles)
                                   .Instantiate()
                                   .GetComponent<Multiplicator>();
        multiplicator.Init(6.0f, 2.0f, &world.m_Level);
        auto& substractor = *ObstacleTemplates::Substractor(world.m_Obstacles)
                                 .Instantiate()
                                 .GetComponent<Substractor>();
        substractor.Init(6.0f, 2.0f, &world.m_Level);

        // The raw draw is kept and not the rounded index, so gates with the same number can still
        // differ in tint: 0.375 and 0.625 both give 30. Tracing 0.375: 0.375 x 4 = 1.5 rounds to
        // the even index 2, while 0.125 x 4 = 0.5 rounds to 0.
        EXPECT_EQ(multiplicator.m_indexColor, c.draw);
        EXPECT_EQ(multiplicator.m_operator, c.number) << c.draw;
        EXPECT_EQ(multiplicator.m_operatorText->GetText(), "X" + std::to_string(c.number));
        EXPECT_EQ(substractor.m_operator, c.number / 10) << c.draw;
        EXPECT_EQ(substractor.m_operatorText->GetText(), "-" + std::to_string(c.number / 10));
        const engine::Color tint = world.m_Obstacles.MultiplicatorGradient.Evaluate(c.draw);
        EXPECT_EQ(multiplicator.m_spriteBackground->GetColor(), tint) << c.draw;
        EXPECT_EQ(substractor.m_spriteBackground->GetColor(),
                  world.m_Obstacles.SubstractorGradient.Evaluate(c.draw));
    }
}

TEST(Operator, OnlyTheMultiplicatorClampsItsNumberAtZero) {
    GatesWorld world;
    Multiplicator& multiplicator = world.PlaceMultiplicator(2, {0.0f, 0.0f, 0.0f});
    Substractor& substractor = world.PlaceSubstractor(2, {0.0f, 10.0f, 0.0f});
    // The argument replaces the number and is not added to it: 2 + -2 would give 0 for both gates,
    // but the subtractor ends at -2.
    multiplicator.UpdateOperator(-2);
    substractor.UpdateOperator(-2);
    EXPECT_EQ(multiplicator.m_operator, 0);
    EXPECT_EQ(multiplicator.m_operatorText->GetText(), "X0");
    EXPECT_EQ(substractor.m_operator, -2);
}

TEST(Operator, InitSizesTheGateAndItsTriggerBetweenTheWalls) {
    GatesWorld world;
    // Has to be set before the gate is placed, since the trigger is sized while the gate is being
    // initialised.
    LevelManager::Instance()->m_LargeurPatternWall = 0.5f;
    Multiplicator& gate = world.PlaceMultiplicator(3, {0.0f, 0.0f, 0.0f}, {6.0f, 1.5f});
    EXPECT_EQ(gate.Size(), (engine::Vec2{6.0f, 1.5f}));
    EXPECT_EQ(gate.m_objectCollider->GetTransform().GetLocalScale(),
              (engine::Vec3{6.0f, 1.5f, 1.0f}));
    // The trigger is narrower than the picture by one wall thickness, 6 - 0.5 = 5.5, and keeps the
    // full height.
    EXPECT_EQ(gate.m_Collider->GetSize(), (engine::Vec2{5.5f, 1.5f}));
    EXPECT_EQ(gate.m_currentLevelData, &world.m_Level);
    // Worked out from the full width and not the trigger's: 6 / 2 - 1.125 = 1.875. The pair is
    // relative to the gate's centre.
    EXPECT_EQ(gate.m_boundX, (engine::Vec2{-1.875f, 1.875f})) << "ball radius 1, plus 0.125";
}

TEST(Operator, TheNumberFillsMostOfTheGateAndStaysInsideIt) {
    const engine::Vec2 sizes[] = {{6.0f, 1.5f}, {6.0f, 3.0f}, {1.5f, 3.0f}};
    for (const engine::Vec2 size : sizes) {
        GatesWorld world;
        Multiplicator& multiplicator = world.PlaceMultiplicator(5, {0, 0, 0}, size);
        Substractor& substractor = world.PlaceSubstractor(20, {0, 10, 0}, size);
        // Both pointers are cast to the base because a braced list in a range-for needs elements
        // of a single type.
        for (const Operator* gate :
             {static_cast<Operator*>(&multiplicator), static_cast<Operator*>(&substractor)}) {
            engine::TextRenderer& text = *gate->m_operatorText;
            // The text's own size times its scale gives the size on screen; x stands for both
            // axes, as the text is scaled evenly.
            const engine::Vec2 drawn = text.GetSize() * text.GetTransform().GetLocalScale().x;
            EXPECT_LE(drawn.x, 0.8f * size.x) << text.GetText() << " in " << size.x;
            EXPECT_LE(drawn.y, size.y) << text.GetText() << " in " << size.y;
            // In the 1.5-wide gate the width is what limits the text, so no least height is asked
            // of it. In the 6 x 3 gate the text must be between 1.8 and 3 high and at most 4.8
            // wide.
            if (size.x > 3.0f) {
                EXPECT_GE(drawn.y, 0.6f * size.y) << text.GetText() << " in " << size.y;
            }
        }
    }
}

TEST(Operator, InitWorksWithoutTheLevelServices) {
    // No level builder and no quality controller: no walls to leave out, balls of scale 1.
    test::TestWorld world;
    world.LoadScene("bare", [](engine::Scene&) {});
    LevelData level;
    // With a single entry every draw leads to index 0, so no script is needed for a known number.
    level.MultiplicatorList = {4};
    auto& gate = *ObstacleTemplates::Multiplicator(TestObstacles())
                      .Instantiate()
                      .GetComponent<Multiplicator>();
    gate.Init(5.0f, 2.0f, &level);
    EXPECT_EQ(gate.m_Collider->GetSize(), (engine::Vec2{5.0f, 2.0f}));
    // Half of 5 less the margin of 1 + 0.125 gives 1.375.
    EXPECT_EQ(gate.m_boundX, (engine::Vec2{-1.375f, 1.375f}));
    EXPECT_EQ(gate.m_operator, 4);

    // No spawning service either: the whole product goes to the entering ball.
    Ball& ball = *BallTemplate::Make().Instantiate().GetComponent<Ball>();
    ball.BallValue(2);
    gate.ActivateObstacle(ball);
    // The ball keeps its 2 and gains 4 x 2 = 8, the same outcome as with a full pool.
    EXPECT_EQ(ball.BallValue(), 10);
}

TEST(Operator, APopNeverGrowsTheText) {
    GatesWorld world;
    Multiplicator& gate = world.PlaceMultiplicator(3, {0.0f, 0.0f, 0.0f});
    engine::Transform& text = gate.m_operatorText->GetTransform();
    // The scale that Init fitted to the gate, read before any pop so that it is the true resting
    // value.
    const float rest = text.GetLocalScale().x;
    gate.AnimateText();
    world.StepSeconds(0.1);
    EXPECT_GT(text.GetLocalScale().x, 1.3f * rest) << "near the top of the pop";
    // Restarts the pop twice while the text is enlarged. If a pop took the current scale as its
    // resting one, the text would settle at more than 1.3 times its size and grow further with
    // each ball.
    gate.AnimateText();
    gate.AnimateText();
    world.StepSeconds(0.25);
    // A quarter of a second is enough for the last pop to run out, and the text must be back at
    // its starting scale.
    EXPECT_FLOAT_EQ(text.GetLocalScale().x, rest);
}

} // namespace

namespace {

TEST(ObstacleTemplates, CarryTheirTuningAndAreFoundByName) {
    GatesWorld world;
    ObstacleData data = TestObstacles();
    // Set before the registry is built; the checks below read these values back from instances,
    // which shows that the tuning travels through the template into the component.
    data.BumperNbrHitted = 7;
    data.TeleporterMaxAmountBall = 3;
    const TemplateRegistry registry = ObstacleTemplates::PackageTemplates(data);
    // Gives null for an unknown name, so a missing recipe shows up as a failed expectation in the
    // casts below, which also tell the concrete type behind the common base.
    auto make = [&](const char* name) -> Obstacle* {
        const engine::Template* recipe = registry.Find(name);
        return recipe ? recipe->Instantiate().GetComponent<Obstacle>() : nullptr;
    };
    EXPECT_NE(dynamic_cast<Multiplicator*>(make("Multiplicator")), nullptr);
    EXPECT_NE(dynamic_cast<Substractor*>(make("Substractor")), nullptr);
    EXPECT_NE(dynamic_cast<Bumper*>(make("Bumper")), nullptr);
    const auto& bumper = *registry.Find("Bumper")->Instantiate().GetComponent<Bumper>();
    EXPECT_EQ(bumper.m_NbrHitted, 7);
    EXPECT_EQ(bumper.m_color.Evaluate(1.0f), data.BumperGradient.Evaluate(1.0f));
    const auto& teleporter =
        *ObstacleTemplates::Teleporter(data).Instantiate().GetComponent<Teleporter>();
    EXPECT_EQ(teleporter.m_maxAmountBall, 3);
    const auto& gate = *registry.Find("Multiplicator")->Instantiate().GetComponent<Multiplicator>();
    EXPECT_EQ(gate.m_color.Evaluate(0.0f), data.MultiplicatorGradient.Evaluate(0.0f));
    ASSERT_NE(gate.GetComponent<Oscillate>(), nullptr);
    // The gate's side walls are instantiated from this template, so a gate recipe must hand it to
    // its Oscillate.
    EXPECT_TRUE(static_cast<bool>(gate.GetComponent<Oscillate>()->m_patternWall));
}

} // namespace
