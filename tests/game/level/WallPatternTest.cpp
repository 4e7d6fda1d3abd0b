// The wall patterns of one step, built by the level builder on its own: line layout, vertical
// walls, bifurcations and the special gaps, with scripted draws where the order matters.
#include "PatternWorld.h"
#include "engine/core/Random.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/SpinningBlades.h"
#include "game/obstacles/Teleporter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr float c_Eps = 1e-4f;

std::vector<const PatternWall*> WallsOf(PatternWorld& world, LevelManager::WallKind kind) {
    std::vector<const PatternWall*> walls;
    for (const LevelManager::BuiltWall& built : world.Level().PatternWalls()) {
        if (built.m_Kind == kind) {
            walls.push_back(built.m_Wall.Get());
        }
    }
    return walls;
}

TEST(WallPattern, LinesAndGapsShareTheZoneByTheLineRatio) {
    PatternWorld world([](LevelData& data) { data.NbrLine = IntRange(3, 3); });
    world.Level().m_RatioHauteurMultiplicateurBifurcetion = 2.0f;
    world.Pattern();
    // u = 15 / (2 x 3 + 2) = 1.875: lines 3.75 high, gaps 1.875.
    const float expected[3][2] = {{-23.75f, -20.0f}, {-29.375f, -25.625f}, {-35.0f, -31.25f}};
    const auto& lines = world.Level().PatternLines();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(lines[i].m_PosYMin, expected[i][0], c_Eps) << i;
        EXPECT_NEAR(lines[i].m_PosYMax, expected[i][1], c_Eps) << i;
        EXPECT_EQ(lines[i].m_Step, 1);
    }
    EXPECT_EQ(lines.back().m_PosYMin, PatternWorld::c_ZoneBottom) << "exactly, not nearly";
}

TEST(WallPattern, VerticalWallsStandOnTheColumnBoundariesAcrossTheirLine) {
    const struct {
        int columns;
        std::vector<float> x;
    } cases[] = {{5, {-4.5f, -1.5f, 1.5f, 4.5f}}, {2, {0.0f}}, {1, {}}};
    for (const auto& c : cases) {
        PatternWorld world([&c](LevelData& data) {
            data.NbrColumn = IntRange(c.columns, c.columns);
            data.RatioVerticalWall = 1.0f;
        });
        world.Pattern();
        const auto walls = WallsOf(world, LevelManager::WallKind::Vertical);
        ASSERT_EQ(walls.size(), c.x.size()) << c.columns << " columns";
        const LevelManager::PatternLine& line = world.Level().PatternLines().front();
        std::vector<float> limits{-7.5f};
        for (std::size_t j = 0; j < walls.size(); ++j) {
            EXPECT_NEAR(walls[j]->Start().x, c.x[j], c_Eps);
            EXPECT_NEAR(walls[j]->End().x, c.x[j], c_Eps);
            EXPECT_NEAR(walls[j]->Start().y, line.m_PosYMin, c_Eps);
            EXPECT_NEAR(walls[j]->End().y, line.m_PosYMax, c_Eps);
            EXPECT_EQ(walls[j]->Thickness(), world.Level().m_LargeurPatternWall);
            EXPECT_EQ(walls[j]->GetTransform().GetParent(), &world.StepObject().GetTransform());
            limits.push_back(c.x[j]);
        }
        limits.push_back(7.5f);
        ASSERT_EQ(line.m_LimitsX.size(), limits.size());
        for (std::size_t k = 0; k < limits.size(); ++k) {
            EXPECT_NEAR(line.m_LimitsX[k], limits[k], c_Eps);
        }
        EXPECT_TRUE(WallsOf(world, LevelManager::WallKind::Bifurcation).empty());
    }
}

// A single line fills the whole zone, has no gap, never oscillates and, being the last line,
// may hold the step's bumper.
TEST(WallPattern, ASingleLineFillsTheZoneAndMayHoldABumper) {
    PatternWorld world([](LevelData& data) {
        data.NbrColumn = IntRange(2, 2);
        data.RatioVerticalWall = 1.0f;
        data.RatioOscillate = 1.0f;
        data.RatioObstacle = 1.0f;
        data.RatioBumper = 1.0f;
    });
    world.Pattern();
    const auto& lines = world.Level().PatternLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].m_IsOscillating);
    EXPECT_EQ(lines[0].m_PosYMin, PatternWorld::c_ZoneBottom);
    EXPECT_NEAR(lines[0].m_PosYMax, PatternWorld::c_ZoneTop, c_Eps);
    // One bumper a line: the left compartment has it, the right one a multiplier.
    ASSERT_EQ(world.Placed<Bumper>().size(), 1u);
    EXPECT_LT(world.Placed<Bumper>()[0]->GetTransform().GetPosition().x, 0.0f);
    EXPECT_EQ(world.Placed<Multiplicator>().size(), 1u);
}

// Recorded boundaries {1, 2} of six columns, both chances firing: the first wall chooses among
// 1, 0 and 2 (the script takes 2); then the second has the single candidate 3.
TEST(WallPattern, BifurcationsLandOnNeighbouringBoundariesLeftToRight) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.NbrColumn = IntRange(6, 6);
        data.RatioVerticalWall = 0.5f;
        data.RatioBifurcation = 0.5f;
    });
    engine::Random::Script({2,                            // lines
                            6,                            // columns
                            0.9f, 0.0f, 0.0f, 0.9f, 0.9f, // boundaries 1 and 2
                            0.5f, 0.5f, 0.5f,             // three free compartments
                            0.0f, 2.0f,                   // boundary 1: to candidate 2
                            0.0f, 0.0f});                 // boundary 2: to candidate 3
    world.Pattern();
    const auto walls = WallsOf(world, LevelManager::WallKind::Bifurcation);
    ASSERT_EQ(walls.size(), 2u);
    const LevelManager::PatternLine& top = world.Level().PatternLines().front();
    // Boundaries of six columns of 2.5: x1 = -2.5, x2 = 0, x3 = 2.5; the gap is 5 high.
    EXPECT_NEAR(walls[0]->Start().x, -2.5f, c_Eps);
    EXPECT_NEAR(walls[0]->End().x, 0.0f, c_Eps);
    EXPECT_NEAR(walls[1]->Start().x, 0.0f, c_Eps);
    EXPECT_NEAR(walls[1]->End().x, 2.5f, c_Eps);
    for (const PatternWall* wall : walls) {
        EXPECT_NEAR(wall->Start().y, top.m_PosYMin, c_Eps);
        EXPECT_NEAR(wall->End().y, top.m_PosYMin - 5.0f, c_Eps);
    }
}

// The edges propose no boundary beyond them: at j = 0 the wall never goes to -1, at j = N - 2
// never to N - 1; a single candidate takes no pick at all beyond its chance.
TEST(WallPattern, EdgeBoundariesNeverProposeABoundaryOutsideTheLevel) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.NbrColumn = IntRange(3, 3);
        data.RatioVerticalWall = 1.0f;
        data.RatioBifurcation = 1.0f;
    });
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        world.Pattern();
    }
    for (const PatternWall* wall : WallsOf(world, LevelManager::WallKind::Bifurcation)) {
        EXPECT_GE(wall->End().x, -2.5f - c_Eps);
        EXPECT_LE(wall->End().x, 2.5f + c_Eps);
    }
}

TEST(WallPattern, AnOscillatingLineKeepsItsBoundariesForTheGapBelowButBuildsNoWalls) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(3, 3);
        data.NbrColumn = IntRange(4, 4);
        data.RatioVerticalWall = 1.0f;
        data.RatioBifurcation = 1.0f;
        data.RatioOscillate = 1.0f;
    });
    world.Pattern();
    const auto& lines = world.Level().PatternLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].m_IsOscillating) << "line 0 never oscillates";
    EXPECT_TRUE(lines[1].m_IsOscillating);
    EXPECT_TRUE(lines[1].m_LimitsX.empty());
    // Only line 0 has vertical walls; both gaps have bifurcations from the three boundaries.
    EXPECT_EQ(WallsOf(world, LevelManager::WallKind::Vertical).size(), 3u);
    int underOscillating = 0;
    for (const PatternWall* wall : WallsOf(world, LevelManager::WallKind::Bifurcation)) {
        underOscillating += std::abs(wall->Start().y - lines[1].m_PosYMin) < c_Eps;
    }
    EXPECT_GT(underOscillating, 0);
    // Each oscillating line holds one sliding gate.
    EXPECT_EQ(world.Placed<Oscillate>().size(), 2u);
}

// In the sand cohorts the gap of a step of at most two lines holds three blades or a peg zone
// (of three columns: 3 + 2 + 3 pegs) instead of bifurcation walls; a longer step, or another
// cohort, keeps its bifurcations.
TEST(WallPattern, TheSandCohortsFillShortStepsGapsWithBladesOrPegs) {
    const struct {
        const char* cohort;
        int lines;
        bool special;
    } cases[] = {{"AB_SandBallsObstacles", 2, true},
                 {"AB_Mystery_SandBalls_Concat", 2, true},
                 {"AB_SandBallsObstacles", 3, false},
                 {"", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cohort) + ", " + std::to_string(c.lines) + " lines");
        std::set<std::size_t> kinds;
        for (int seed = 1; seed <= 12; ++seed) {
            PatternWorld world([&c](LevelData& data) {
                data.NbrLine = IntRange(c.lines, c.lines);
                data.NbrColumn = IntRange(3, 3);
                data.RatioVariousBifurcation = 1.0f;
                data.RatioVerticalWall = 1.0f;
                data.RatioBifurcation = 1.0f;
            });
            world.GetPublisher().SetCohort(c.cohort);
            engine::Random::Seed(static_cast<std::uint64_t>(seed));
            world.Pattern();
            const std::size_t placed = world.Level().Obstacles().size();
            const bool bifurcations = !WallsOf(world, LevelManager::WallKind::Bifurcation).empty();
            if (c.special) {
                EXPECT_FALSE(bifurcations);
                const std::size_t blades = world.Placed<SpinningBlades>().size();
                EXPECT_TRUE(blades == 3u || (blades == 0u && placed == 8u)) << placed;
                kinds.insert(blades);
            } else {
                EXPECT_TRUE(bifurcations);
                EXPECT_EQ(placed, 0u);
            }
        }
        if (c.special) {
            EXPECT_EQ(kinds.size(), 2u) << "both blades and pegs come up";
        }
    }
}

// A classic step starts its free-compartment list afresh, and two free compartments of its own
// (on different lines) are enough for its teleporter pair.
TEST(WallPattern, ATeleporterPairJoinsTheTwoFreeCompartmentsOfItsStep) {
    PatternWorld world([](LevelData& data) {
        data.NbrLine = IntRange(2, 2);
        data.NbrColumn = IntRange(2, 2);
        data.RatioVerticalWall = 1.0f;
        data.RatioObstacle = 0.5f;
        data.RatioTeleporter = 1.0f;
    });
    // Left over from elsewhere (ten free compartments far off): must not be picked.
    engine::Random::Script({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f});
    world.Level().CreatObstacle(99.0f, 101.0f, 101.0f,
                                {95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105}, false, false,
                                false, world.StepObject());
    ASSERT_EQ(world.Level().GetLevelPatternEmptySlotList().size(), 10u);
    engine::Random::Script({2, 2,                   // lines, columns
                            0.0f,                   // line 0: its wall
                            0.0f, 0.5f, 0.5f,       // a multiplier on the left (and its tint)
                            0.9f,                   // the right compartment free
                            0.9f,                   // no bifurcation
                            0.9f, 0.0f,             // line 1: still, its wall
                            0.9f,                   // the left compartment free
                            0.0f, 0.9f, 0.9f, 0.5f, // a multiplier on the right
                            0.0f});                 // the teleporter chance
    world.Pattern();
    // Both taken by the pair: no longer free.
    EXPECT_TRUE(world.Level().GetLevelPatternEmptySlotList().empty());
    const auto ends = world.Placed<Teleporter>();
    ASSERT_EQ(ends.size(), 2u);
    const auto& lines = world.Level().PatternLines();
    const engine::Vec3 a = ends[0]->GetTransform().GetPosition();
    const engine::Vec3 b = ends[1]->GetTransform().GetPosition();
    EXPECT_NEAR(std::abs(a.x), 3.75f, c_Eps);
    EXPECT_NEAR(a.x, -b.x, c_Eps);
    for (const engine::Vec3 end : {a, b}) {
        const bool onLine0 =
            std::abs(end.y - (lines[0].m_PosYMin + lines[0].m_PosYMax) / 2) < c_Eps;
        const bool onLine1 =
            std::abs(end.y - (lines[1].m_PosYMin + lines[1].m_PosYMax) / 2) < c_Eps;
        EXPECT_TRUE(onLine0 || onLine1);
    }
    EXPECT_NE(a.y, b.y);
}

TEST(WallPattern, ThePackagePatternUsesTheLastPackagePastItsEndAndNoTeleporter) {
    PatternWorld world([](LevelData& data) {
        data.NbrColumn = IntRange(2, 2);
        data.RatioVerticalWall = 1.0f;
        data.RatioTeleporter = 1.0f;
        GameObjectPackage none;
        none.Packages = {{engine::Template(), 1.0f}};
        const TemplateRegistry templates = ObstacleTemplates::PackageTemplates(ObstacleData{});
        GameObjectPackage multipliers;
        multipliers.Packages = {{*templates.Find("Multiplicator"), 1.0f}};
        data.PackageByStep = {none, multipliers};
    });
    world.PackagePattern(0);
    EXPECT_TRUE(world.Level().Obstacles().empty());
    EXPECT_EQ(world.Level().FreeCompartments().size(), 2u);
    world.PackagePattern(5);
    EXPECT_EQ(world.Placed<Multiplicator>().size(), 2u);
    EXPECT_TRUE(world.Placed<Teleporter>().empty());
}

} // namespace
