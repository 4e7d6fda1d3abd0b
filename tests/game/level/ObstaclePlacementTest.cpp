// What the level builder puts in the compartments and gaps of a step: gates, bumpers,
// breakable walls, oscillating gates, blades, pegs and teleporter pairs.
#include "PatternWorld.h"
#include "engine/core/Random.h"
#include "game/builder/LevelDump.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/SpinningBlades.h"
#include "game/obstacles/Substractor.h"
#include "game/obstacles/Teleporter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float c_Eps = 1e-4f;

void Line(PatternWorld& world, const std::vector<float>& limits, bool subtractors = true,
          bool bumper = false, bool breakable = false) {
    world.Level().CreatObstacle(-30.0f, -25.0f, -20.0f, limits, subtractors, bumper, breakable,
                                world.StepObject());
}

TEST(ObstaclePlacement, CompartmentsWithoutAnObstacleAreRecordedFree) {
    PatternWorld world;
    Line(world, {-7.5f, -2.0f, 3.0f, 7.5f});
    EXPECT_TRUE(world.Level().Obstacles().empty());
    const auto& free = world.Level().GetLevelPatternEmptySlotList();
    ASSERT_EQ(free.size(), 3u);
    EXPECT_NEAR(free[1].m_Position.x, 0.5f, c_Eps);
    EXPECT_NEAR(free[1].m_Position.y, -27.5f, c_Eps);
    EXPECT_NEAR(free[1].m_Size.x, 5.0f, c_Eps);
    EXPECT_NEAR(free[1].m_Size.y, 2.0f, c_Eps);
}

TEST(ObstaclePlacement, EveryCompartmentGetsACentredMultiplierWhenNothingElseFits) {
    PatternWorld world([](LevelData& data) { data.RatioObstacle = 1.0f; });
    Line(world, {-7.5f, -2.0f, 3.0f, 7.5f}, true, true, true);
    const auto gates = world.Placed<Multiplicator>();
    ASSERT_EQ(gates.size(), 3u);
    EXPECT_TRUE(world.Level().GetLevelPatternEmptySlotList().empty());
    EXPECT_NEAR(gates[0]->GetTransform().GetPosition().x, -4.75f, c_Eps);
    EXPECT_NEAR(gates[0]->GetTransform().GetPosition().y, -27.5f, c_Eps);
    EXPECT_NEAR(gates[0]->Size().x, 5.5f, c_Eps);
    EXPECT_NEAR(gates[0]->Size().y, 0.4f * 5.0f, c_Eps);
    EXPECT_EQ(gates[0]->GetTransform().GetParent(), &world.StepObject().GetTransform());
    for (const Multiplicator* gate : gates) {
        EXPECT_FALSE(gate->GetComponent<Oscillate>()->Oscilliated()) << "still, off its line";
    }
}

// Subtractors and bumpers need a compartment narrower than 0.66 x W; breakable walls one
// strictly between 3 and 10 wide. (W = 25 keeps 0.66 x W exact in floats: 16.5.)
TEST(ObstaclePlacement, WidthsAtTheLimitsHoldOnlyMultipliers) {
    const struct {
        float ratioSub, ratioBumper, ratioBreakable;
        std::vector<float> limits;
    } cases[] = {{1.0f, 0.0f, 0.0f, {-8.25f, 8.25f}},
                 {0.0f, 1.0f, 0.0f, {-8.25f, 8.25f}},
                 {0.0f, 0.0f, 1.0f, {-1.5f, 1.5f}},
                 {0.0f, 0.0f, 1.0f, {-5.0f, 5.0f}}};
    for (const auto& c : cases) {
        PatternWorld world([&c](LevelData& data) {
            data.Width = 25.0f;
            data.RatioObstacle = 1.0f;
            data.RatioSubstractor = c.ratioSub;
            data.RatioBumper = c.ratioBumper;
            data.RatioBreakableWall = c.ratioBreakable;
            data.NbrMaxSubByStep = 10;
        });
        Line(world, c.limits, true, true, true);
        EXPECT_EQ(world.Placed<Multiplicator>().size(), 1u);
        EXPECT_EQ(world.Level().Obstacles().size(), 1u);
    }
    // Just inside each limit, the obstacle is what its ratio asks for.
    PatternWorld world([](LevelData& data) {
        data.RatioObstacle = 1.0f;
        data.RatioBreakableWall = 1.0f;
    });
    Line(world, {-1.6f, 1.6f}, true, false, true);
    ASSERT_EQ(world.Placed<BreakableWall>().size(), 1u);
    EXPECT_EQ(world.Placed<BreakableWall>()[0]->m_Goal, 10);
    EXPECT_NEAR(world.Placed<BreakableWall>()[0]->m_Largeur, 3.2f, c_Eps);
    EXPECT_EQ(world.Placed<BreakableWall>()[0]->GetTransform().GetParent(), nullptr);
}

// A chance p succeeds on a draw strictly below p: a draw of exactly the ratio is a miss, and
// the compartment ends a multiplier.
TEST(ObstaclePlacement, ADrawOfExactlyTheRatioIsAMiss) {
    const struct {
        const char* name;
        std::initializer_list<float> draws; // obstacle chance, then b, c, d as the line asks
    } cases[] = {{"subtractor", {0.0f, 0.5f, 0.9f, 0.9f}},
                 {"bumper", {0.0f, 0.9f, 0.5f, 0.9f}},
                 {"breakable wall", {0.0f, 0.9f, 0.9f, 0.5f}}};
    for (const auto& c : cases) {
        PatternWorld world([](LevelData& data) {
            data.RatioObstacle = 0.5f;
            data.RatioSubstractor = 0.5f;
            data.RatioBumper = 0.5f;
            data.RatioBreakableWall = 0.5f;
        });
        engine::Random::Script(c.draws);
        Line(world, {-2.5f, 2.5f}, true, true, true);
        EXPECT_EQ(world.Placed<Multiplicator>().size(), 1u) << c.name;
        EXPECT_EQ(world.Level().Obstacles().size(), 1u) << c.name;
    }
}

TEST(ObstaclePlacement, ALineHasOneBumperAndOneBreakableWallAtMost) {
    PatternWorld world([](LevelData& data) {
        data.RatioObstacle = 1.0f;
        data.RatioBumper = 1.0f;
        data.RatioBreakableWall = 1.0f;
    });
    Line(world, {-7.5f, -3.75f, 0.0f, 3.75f, 7.5f}, false, true, true);
    // Left to right: the bumper, the breakable wall, then multipliers.
    ASSERT_EQ(world.Placed<Bumper>().size(), 1u);
    ASSERT_EQ(world.Placed<BreakableWall>().size(), 1u);
    EXPECT_EQ(world.Placed<Multiplicator>().size(), 2u);
    const Bumper& bumper = *world.Placed<Bumper>()[0];
    EXPECT_NEAR(bumper.GetTransform().GetPosition().x, -5.625f, c_Eps);
    EXPECT_EQ(bumper.GetTransform().GetParent(), nullptr);
    // It aims 2 to 3 above the top of the obstacle zone, within 0.4 x W of the centre.
    EXPECT_EQ(bumper.m_HauteurGoalMinMax, (engine::Vec2{-18.0f, -17.0f}));
    EXPECT_EQ(bumper.m_PosXGoalMinMax, (engine::Vec2{-6.0f, 6.0f}));
    EXPECT_NEAR(world.Placed<BreakableWall>()[0]->GetTransform().GetPosition().x, -1.875f, c_Eps);
}

// No subtractor in step 0; at most NbrMaxSubByStep in a step, oscillating gates included.
TEST(ObstaclePlacement, SubtractorsKeepOutOfStepZeroAndWithinTheStepLimit) {
    const struct {
        int step;
        int limit;
        std::size_t subtractors;
    } cases[] = {{0, 5, 0u}, {1, 1, 1u}, {2, 2, 2u}};
    for (const auto& c : cases) {
        PatternWorld world([&c](LevelData& data) {
            data.NbrLine = IntRange(3, 3);
            data.NbrColumn = IntRange(4, 4);
            data.RatioVerticalWall = 1.0f;
            data.RatioObstacle = 1.0f;
            data.RatioSubstractor = 1.0f;
            data.RatioOscillate = 1.0f;
            data.NbrMaxSubByStep = c.limit;
        });
        world.Pattern(c.step);
        EXPECT_EQ(world.Placed<Substractor>().size(), c.subtractors) << "step " << c.step;
        EXPECT_EQ(world.Level().GetNbrSubCreatedInThisStep(), static_cast<int>(c.subtractors));
    }
}

// A step the draws leave with fewer obstacles than NbrMinObstacleByStep gets gates in free
// compartments drawn at random, which are then no longer free: subtractors where a compartment's
// draw would allow them (never in step 0, within the step's limit), multipliers otherwise.
TEST(ObstaclePlacement, AStepLeftWithoutObstaclesGetsGatesInItsFreeCompartments) {
    const struct {
        int step;
        int least;
        float ratioSub;
        std::size_t multipliers;
        std::size_t subtractors;
    } cases[] = {{1, 0, 0.0f, 0u, 0u},
                 {1, 2, 0.0f, 2u, 0u},
                 {1, 2, 1.0f, 1u, 1u},
                 {0, 2, 1.0f, 2u, 0u},
                 {1, 9, 0.0f, 4u, 0u}};
    for (const auto& c : cases) {
        PatternWorld world([&c](LevelData& data) {
            data.NbrColumn = IntRange(4, 4);
            data.RatioVerticalWall = 1.0f;
            data.RatioSubstractor = c.ratioSub;
            data.NbrMaxSubByStep = 1;
            data.NbrMinObstacleByStep = c.least;
        });
        world.Pattern(c.step);
        const auto gates = world.Placed<Multiplicator>();
        const auto cuts = world.Placed<Substractor>();
        EXPECT_EQ(gates.size(), c.multipliers) << c.step << " " << c.least;
        EXPECT_EQ(cuts.size(), c.subtractors) << c.step << " " << c.least;
        const std::size_t placed = gates.size() + cuts.size();
        EXPECT_EQ(world.Level().GetLevelPatternEmptySlotList().size(), 4u - placed);
        EXPECT_EQ(world.Level().FreeCompartments().size(), 4u - placed);
        // Each gate stands where a free compartment was, and none is still listed free.
        for (const LevelManager::BuiltObstacle& built : world.Level().Obstacles()) {
            const float x = built.m_Object->GetTransform().GetPosition().x;
            EXPECT_NEAR(std::fmod(x + 7.5f, 3.75f), 1.875f, c_Eps) << "centred in a column";
            for (const auto& free : world.Level().FreeCompartments()) {
                EXPECT_NE(free.m_Slot.m_Position.x, x);
            }
        }
    }
}

// The gates a step still needs go only where nothing stands: never onto a teleporter's
// compartment (both ends take theirs off the free list)...
TEST(ObstaclePlacement, GatesAStepStillNeedsNeverLandOnATeleporter) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.NbrColumn = IntRange(4, 4);
        data.RatioVerticalWall = 1.0f;
        data.RatioTeleporter = 1.0f;
        data.NbrMinObstacleByStep = 9;
    });
    world.Pattern(1);
    const auto& built = world.Level().Obstacles();
    ASSERT_EQ(world.Placed<Teleporter>().size(), 2u);
    ASSERT_EQ(built.size(), 8u) << "each of the 8 compartments taken once";
    for (std::size_t a = 0; a < built.size(); ++a) {
        const engine::Vec3 at = built[a].m_Object->GetTransform().GetPosition();
        for (std::size_t b = a + 1; b < built.size(); ++b) {
            EXPECT_NE(at, built[b].m_Object->GetTransform().GetPosition())
                << LevelDump::ObstacleKind(*built[a].m_Object) << " on "
                << LevelDump::ObstacleKind(*built[b].m_Object);
        }
    }
    EXPECT_TRUE(world.Level().GetLevelPatternEmptySlotList().empty());
    EXPECT_TRUE(world.Level().FreeCompartments().empty());
}

// ...and never into an earlier step's compartment: a package-based step's free list is its
// own, as a classic step's is.
TEST(ObstaclePlacement, APackageStepWithoutCompartmentsTakesNoneOfTheStepAbove) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(1, 1);
        data.NbrColumn = IntRange(4, 4);
        data.RatioVerticalWall = 1.0f;
        data.NbrMinObstacleByStep = 1;
        data.PackageByStep = {GameObjectPackage{}};
    });
    world.PackagePattern(1);
    ASSERT_EQ(world.Level().Obstacles().size(), 1u);
    world.Level().m_levelData.NbrLine = IntRange(0, 0);
    world.PackagePattern(2);
    EXPECT_EQ(world.Level().Obstacles().size(), 1u) << "step 2 has no compartment to fill";
    EXPECT_EQ(world.Level().FreeCompartments().size(), 3u) << "step 1's three stay free";
}

TEST(ObstaclePlacement, TheOscillatingGateSlidesFromWithinItsRange) {
    PatternWorld world;
    world.Game().m_VitesseOscilatte = 3.0f;
    // x0 = 1 starts it at the right end of its range.
    engine::Random::Script({1.0f});
    world.Level().CreateObstacleOscillate(-30.0f, -25.0f, false, world.StepObject());
    EXPECT_NEAR(world.Placed<Multiplicator>().front()->GetTransform().GetPosition().x, 5.5f, c_Eps);
    for (int i = 0; i < 20; ++i) {
        world.Level().CreateObstacleOscillate(-30.0f, -25.0f, false, world.StepObject());
    }
    const auto gates = world.Placed<Multiplicator>();
    ASSERT_EQ(gates.size(), 21u);
    for (const Multiplicator* gate : gates) {
        const engine::Vec3 at = gate->GetTransform().GetPosition();
        EXPECT_LE(std::abs(at.x), 5.5f);
        EXPECT_NEAR(at.y, -27.5f, c_Eps);
        EXPECT_EQ(gate->Size(), (engine::Vec2{4.0f, 2.0f}));
        const Oscillate& oscillate = *gate->GetComponent<Oscillate>();
        EXPECT_TRUE(oscillate.Oscilliated());
        EXPECT_EQ(oscillate.m_posXMax, 5.5f);
        EXPECT_EQ(oscillate.m_speed, 3.0f);
        EXPECT_EQ(gate->GetGameObject().GetComponentsInChildren<PatternWall>().size(), 2u);
    }
}

TEST(ObstaclePlacement, BladesSpanTheLevelInThree) {
    PatternWorld world;
    world.Level().CreateSpinnningBlades(-30.0f, -26.0f);
    const auto blades = world.Placed<SpinningBlades>();
    ASSERT_EQ(blades.size(), 3u);
    // Span 13.8, blades 4.4 long, at -4.7, 0 and 4.7.
    const float x[] = {-4.7f, 0.0f, 4.7f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(blades[i]->GetTransform().GetPosition().x, x[i], c_Eps);
        EXPECT_NEAR(blades[i]->GetTransform().GetPosition().y, -28.0f, c_Eps);
        EXPECT_NEAR(blades[i]->m_N1->GetTransform().GetLocalScale().x, 4.4f, c_Eps);
        EXPECT_NEAR(blades[i]->m_N1->GetTransform().GetLocalScale().y,
                    world.Level().m_LargeurPatternWall, c_Eps);
    }
}

TEST(ObstaclePlacement, PegsSitOnTheColumnsAndTheirBoundariesInThreeRows) {
    PatternWorld pegs;
    pegs.Level().CreatePatchinkoZone(-30.0f, -25.0f, 0.3f, 4, 3);
    // yA = -29, yB = -29 + 0.8 x 4 = -25.8; columns of 3.75.
    std::vector<engine::Vec3> at;
    for (const LevelManager::BuiltObstacle& built : pegs.Level().Obstacles()) {
        at.push_back(built.m_Object->GetTransform().GetPosition());
        EXPECT_EQ(built.m_Object->GetTransform().GetLocalScale(), (engine::Vec3{0.3f, 0.3f, 0.6f}));
    }
    const std::vector<engine::Vec3> expected = {
        {-5.625f, -29.0f, 0}, {-1.875f, -29.0f, 0}, {1.875f, -29.0f, 0}, {5.625f, -29.0f, 0},
        {-3.75f, -27.4f, 0},  {0.0f, -27.4f, 0},    {3.75f, -27.4f, 0},  {-5.625f, -25.8f, 0},
        {-1.875f, -25.8f, 0}, {1.875f, -25.8f, 0},  {5.625f, -25.8f, 0}};
    ASSERT_EQ(at.size(), expected.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(at[i].x, expected[i].x, c_Eps) << i;
        EXPECT_NEAR(at[i].y, expected[i].y, c_Eps) << i;
    }
}

// A peg zone of a single column: one peg in the middle of the outer rows, none between.
TEST(ObstaclePlacement, APegZoneOfOneColumnHoldsAPegInItsMiddle) {
    PatternWorld world;
    world.Level().CreatePatchinkoZone(-30.0f, -25.0f, 0.3f, 1, 0);
    const auto& pegs = world.Level().Obstacles();
    ASSERT_EQ(pegs.size(), 2u);
    for (const LevelManager::BuiltObstacle& peg : pegs) {
        EXPECT_NEAR(peg.m_Object->GetTransform().GetPosition().x, 0.0f, c_Eps);
    }
}

// Each end gets 50 picks: a compartment as wide as 0.66 x W (exactly 16.5 of a 25-wide level)
// is never taken, and the 51st draw is left for what comes next.
TEST(ObstaclePlacement, ATeleporterEndHasFiftyPicksAmongNarrowCompartments) {
    PatternWorld world([](LevelData& data) { data.Width = 25.0f; });
    LevelManager& level = world.Level();
    Line(world, {-8.25f, 8.25f});
    Line(world, {-8.25f, 8.25f});
    ASSERT_EQ(level.GetLevelPatternEmptySlotList().size(), 2u);
    for (int i = 0; i < 51; ++i) {
        engine::Random::Script({1.0f});
    }
    level.CreateTeleporter();
    EXPECT_TRUE(world.Placed<Teleporter>().empty());
    ASSERT_TRUE(engine::Random::HasScriptedDraws()) << "no more than 50 picks";
    EXPECT_EQ(engine::Random::Range(0, 2), 1);
    EXPECT_FALSE(engine::Random::HasScriptedDraws()) << "and no fewer";
}

TEST(ObstaclePlacement, ATeleporterPairJoinsTwoLinesAndNeverOneLine) {
    PatternWorld world([](LevelData& data) { data.RatioTeleporter = 1.0f; });
    LevelManager& level = world.Level();
    // Three free compartments, all on one line: 50 picks each way, and nothing.
    Line(world, {-7.5f, -2.5f, 2.5f, 7.5f});
    level.CreateTeleporter();
    EXPECT_TRUE(world.Placed<Teleporter>().empty());

    // One more on another line (no x in common): a pair, each end sized like its compartment,
    // linked both ways.
    level.CreatObstacle(-35.0f, -31.0f, -20.0f, {-7.5f, -3.5f}, true, false, false,
                        world.StepObject());
    level.CreateTeleporter();
    const auto ends = world.Placed<Teleporter>();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]->m_TeleporterLinked.Get(), ends[1]);
    EXPECT_EQ(ends[1]->m_TeleporterLinked.Get(), ends[0]);
    EXPECT_NE(ends[0]->GetTransform().GetPosition().y, ends[1]->GetTransform().GetPosition().y);
    EXPECT_EQ(ends[0]->GetTransform().GetParent(), nullptr);
    for (const Teleporter* end : ends) {
        const float y = end->GetTransform().GetPosition().y;
        EXPECT_NEAR(end->m_Size.y, y > -30.0f ? 2.0f : 1.6f, c_Eps);
        EXPECT_NEAR(end->m_Size.x, y > -30.0f ? 5.0f : 4.0f, c_Eps);
    }
}

TEST(ObstaclePlacement, PackagesDecideEveryCompartmentAndBumpersGetTheirGoal) {
    PatternWorld world;
    const TemplateRegistry templates = ObstacleTemplates::PackageTemplates(ObstacleData{});
    GameObjectPackage package;
    package.Packages = {{*templates.Find("Bumper"), 1.0f}};
    world.Level().CreateObstacle(-30.0f, -25.0f, -20.0f, {-7.5f, 0.0f, 7.5f}, package,
                                 world.StepObject());
    const auto bumpers = world.Placed<Bumper>();
    ASSERT_EQ(bumpers.size(), 2u) << "no per-line limit in the package placement";
    // A line of one compartment gets its pick too.
    world.Level().CreateObstacle(-30.0f, -25.0f, -20.0f, {-7.5f, 7.5f}, package,
                                 world.StepObject());
    EXPECT_EQ(world.Placed<Bumper>().size(), 3u);
    EXPECT_EQ(bumpers[1]->GetTransform().GetParent(), &world.StepObject().GetTransform());
    EXPECT_EQ(bumpers[1]->m_HauteurGoalMinMax, (engine::Vec2{-18.0f, -17.0f}));
    EXPECT_EQ(bumpers[1]->Size(), (engine::Vec2{7.5f, 2.0f}));
}

} // namespace
