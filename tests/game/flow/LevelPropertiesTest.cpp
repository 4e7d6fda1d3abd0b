// Hundreds of levels as the game builds them, for every cohort that changes the level: the
// geometry keeps the properties the wall patterns and the obstacle placement promise.
#include "FlowWorld.h"
#include "engine/core/Random.h"
#include "game/builder/LevelDump.h"
#include "game/level/PatternWall.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/Oscillate.h"
#include "game/obstacles/SpinningBlades.h"
#include "game/obstacles/Substractor.h"
#include "game/obstacles/Teleporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// Absolute tolerance, in level units, for positions that the builder and the test reach by
// different float arithmetic. Near uses a strict less-than, so a difference of exactly this much
// already fails.
constexpr float c_Eps = 1e-3f;
constexpr int c_Seeds = 150;

bool Near(float a, float b) {
    return std::abs(a - b) < c_Eps;
}

// The column boundary index of x in a level of `columns` columns, or -1.
int BoundaryIndex(float x, float width, int columns) {
    // Only inner boundaries count, so n columns have indices 0 to n - 2 and the level's outer
    // edges give -1. With width 20 and 4 columns the boundaries are -5, 0 and 5, and x = 5 answers
    // 2.
    for (int j = 0; j <= columns - 2; ++j) {
        if (Near(x,
                 -width / 2.0f + static_cast<float>(j + 1) * width / static_cast<float>(columns))) {
            return j;
        }
    }
    return -1;
}

// The parameter is the cohort's name. One fixture object lasts for a whole test body, so m_Seen
// adds up over all the seeds of HoldOverManySeeds.
class LevelProperties : public testing::TestWithParam<const char*> {
protected:
    // A failed ASSERT leaves only this function, so the caller has to ask HasFatalFailure before
    // it goes on to another seed.
    void CheckLevel(FlowWorld& world, std::uint64_t seed);
    // What the levels held, so that the checks are known to have met each kind of piece.
    std::map<std::string, int> m_Seen;
};

void LevelProperties::CheckLevel(FlowWorld& world, std::uint64_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string cohort = GetParam();
    const bool sand = cohort == "AB_SandBallsObstacles" || cohort == "AB_Mystery_SandBalls_Concat";
    const bool packages = cohort == "AB_RefactoLevelSystem";
    const LevelManager& level = world.Level();
    const LevelData& data = level.m_levelData;
    const float width = data.Width;
    const int steps = world.Game().GetNbrStep();

    // Lines per step, top first, tiling the step's obstacle zone with equal gaps.
    std::map<int, std::vector<const LevelManager::PatternLine*>> lines;
    // Grouping keeps the order of PatternLines(), and the checks below take front() as a step's
    // top line and back() as its bottom one. The map holds pointers, which also serve as the
    // lines' identities in the later maps.
    for (const LevelManager::PatternLine& line : level.PatternLines()) {
        lines[line.m_Step].push_back(&line);
    }
    for (int s = 0; s < steps; ++s) {
        const auto& stepLines = lines[s];
        ASSERT_GE(static_cast<int>(stepLines.size()), data.NbrLine.Min);
        ASSERT_LE(static_cast<int>(stepLines.size()), data.NbrLine.Max);
        // Y falls as the steps go down. With StepHeight 40, HeightTopGap 2 and HeightByStep 30,
        // step 1 has its zone from -40 - 2 - 3 = -45 down to -45 - 25 = -70.
        const float top = -static_cast<float>(s) * level.StepHeight() - data.HeightTopGap - 3.0f;
        const float bottom = top - (data.HeightByStep - 5.0f);
        EXPECT_TRUE(Near(stepLines.front()->m_PosYMax, top));
        // Compared exactly, unlike the top: the last line has to end on the zone's bottom itself.
        // Reordering the arithmetic of top or bottom here can break this by a rounding error.
        EXPECT_EQ(stepLines.back()->m_PosYMin, bottom);
        EXPECT_FALSE(stepLines.front()->m_IsOscillating);
        for (std::size_t i = 0; i + 1 < stepLines.size(); ++i) {
            EXPECT_GT(stepLines[i]->m_PosYMin, stepLines[i + 1]->m_PosYMax);
        }
        for (const LevelManager::PatternLine* line : stepLines) {
            // A sliding line has no compartments, hence no limits to check, and its obstacles are
            // left out of the compartment count further down.
            if (line->m_IsOscillating) {
                EXPECT_TRUE(line->m_LimitsX.empty());
                continue;
            }
            // Neighbouring limits enclose one compartment, so two limits are the least a still
            // line can have: a single compartment as wide as the level.
            ASSERT_GE(line->m_LimitsX.size(), 2u);
            EXPECT_EQ(line->m_LimitsX.front(), -width / 2.0f);
            EXPECT_EQ(line->m_LimitsX.back(), width / 2.0f);
            EXPECT_TRUE(std::is_sorted(line->m_LimitsX.begin(), line->m_LimitsX.end()));
        }
    }
    // Finds the line of a step whose height range holds y, edges included within c_Eps. A null
    // answer means that y lies in a gap between lines or outside them, and some checks below
    // expect just that.
    auto lineOf = [&](int step, float y) -> const LevelManager::PatternLine* {
        for (const LevelManager::PatternLine* line : lines[step]) {
            if (y >= line->m_PosYMin - c_Eps && y <= line->m_PosYMax + c_Eps) {
                return line;
            }
        }
        return nullptr;
    };

    // Vertical walls span their line at one of its limits; bifurcation walls fall through the
    // gap under a line, from a boundary to the same or a neighbouring boundary, their lower ends
    // strictly increasing left to right.
    std::map<std::pair<int, int>, std::vector<float>> landings; // (step, gap top) -> lower ends
    for (const LevelManager::BuiltWall& built : level.PatternWalls()) {
        ++m_Seen[built.m_Kind == LevelManager::WallKind::Vertical ? "vertical" : "bifurcation"];
        const PatternWall& wall = *built.m_Wall;
        const engine::Vec3 a = wall.Start();
        const engine::Vec3 b = wall.End();
        int from = -1;
        int to = -1;
        // Both ends must be boundaries for the same column count, since an index means nothing
        // without it: with width 12, x = 0 is index 0 of 2 columns but index 1 of 4. Each pass
        // overwrites both, and the search stops at the first count that fits the two ends.
        for (int n = data.NbrColumn.Min; n <= data.NbrColumn.Max && (from < 0 || to < 0); ++n) {
            from = BoundaryIndex(a.x, width, n);
            to = BoundaryIndex(b.x, width, n);
        }
        ASSERT_GE(from, 0) << "a wall stands on a column boundary: " << a.x;
        if (built.m_Kind == LevelManager::WallKind::Vertical) {
            // The middle of the wall picks the line, as its ends lie right on the line's edges. A
            // vertical wall starts at the bottom and ends at the top, whereas a bifurcation starts
            // at its upper end.
            const LevelManager::PatternLine* line = lineOf(built.m_Step, (a.y + b.y) / 2.0f);
            ASSERT_NE(line, nullptr);
            EXPECT_FALSE(line->m_IsOscillating);
            EXPECT_TRUE(Near(a.x, b.x));
            EXPECT_TRUE(Near(a.y, line->m_PosYMin) && Near(b.y, line->m_PosYMax));
            EXPECT_TRUE(std::any_of(line->m_LimitsX.begin(), line->m_LimitsX.end(),
                                    [&](float x) { return Near(x, a.x); }));
        } else {
            ASSERT_GE(to, 0) << "a bifurcation lands on a column boundary: " << b.x;
            EXPECT_LE(std::abs(to - from), 1);
            EXPECT_LT(b.y, a.y);
            // The start lies on the lower edge of the line above, which lineOf still finds thanks
            // to its tolerance. The wall's middle, by contrast, must belong to no line.
            const LevelManager::PatternLine* above = lineOf(built.m_Step, a.y);
            ASSERT_NE(above, nullptr);
            EXPECT_TRUE(Near(a.y, above->m_PosYMin));
            EXPECT_EQ(lineOf(built.m_Step, (a.y + b.y) / 2.0f), nullptr) << "inside the gap";
            // Rounding to hundredths gives walls under the same line one integer key despite float
            // noise: -12.5 and -12.4999 both become -1250.
            auto& ends = landings[{built.m_Step, static_cast<int>(std::lround(a.y * 100))}];
            // Each wall is compared with the last one recorded for its gap, so this relies on
            // PatternWalls() listing a gap's walls from left to right. Two walls landing on the
            // same boundary fail too.
            if (!ends.empty()) {
                EXPECT_GT(b.x, ends.back() + c_Eps) << "lower ends increase left to right";
            }
            ends.push_back(b.x);
        }
    }

    // Every compartment of a still line holds exactly one obstacle or free record.
    std::map<const LevelManager::PatternLine*, int> filled;
    for (const LevelManager::FreeCompartment& free : level.FreeCompartments()) {
        const LevelManager::PatternLine* line = lineOf(free.m_Step, free.m_Slot.m_Position.y);
        ASSERT_NE(line, nullptr);
        ++filled[line];
    }
    std::map<int, int> subtractors;
    std::map<const LevelManager::PatternLine*, int> bumpers;
    std::map<const LevelManager::PatternLine*, int> breakables;
    int teleporters = 0;
    for (const LevelManager::BuiltObstacle& built : level.Obstacles()) {
        const engine::GameObject& object = *built.m_Object;
        const engine::Vec3 at = object.GetTransform().GetPosition();
        // A breakable wall may come without an Obstacle component, so it is let through to the
        // compartment checks. What else lacks that component is counted as a peg.
        if (object.GetComponent<SpinningBlades>() || !object.GetComponent<Obstacle>()) {
            if (!object.GetComponent<BreakableWall>()) {
                ++m_Seen[object.GetComponent<SpinningBlades>() ? "blades" : "peg"];
                // Blades and pegs: sand cohorts only, in a gap of a step of at most two lines.
                EXPECT_TRUE(sand);
                EXPECT_LE(lines[built.m_Step].size(), 2u);
                EXPECT_EQ(lineOf(built.m_Step, at.y), nullptr);
                continue;
            }
        }
        const LevelManager::PatternLine* line = lineOf(built.m_Step, at.y);
        ASSERT_NE(line, nullptr);
        // Having the component is not enough: an obstacle whose Oscilliated() is false is checked
        // as a still one. A sliding gate is 4 wide, so keeping its centre 2 short of the level's
        // edge keeps all of it inside: at width 20, x may reach 8.
        if (const auto* oscillate = object.GetComponent<Oscillate>();
            oscillate && oscillate->Oscilliated()) {
            EXPECT_TRUE(line->m_IsOscillating);
            EXPECT_LE(std::abs(at.x), width / 2.0f - 2.0f + c_Eps);
            EXPECT_EQ(object.GetComponent<Obstacle>()->Size().x, 4.0f);
            ++m_Seen["oscillating"];
            // The bool adds 0 or 1, so a step can get an entry with count 0. The step 0 check at
            // the end allows for that.
            subtractors[built.m_Step] += object.GetComponent<Substractor>() != nullptr;
            continue;
        }
        EXPECT_FALSE(line->m_IsOscillating);
        ++filled[line];
        // Centred in its compartment, as wide as it and 0.4 of the line high.
        const auto& limits = line->m_LimitsX;
        // upper_bound gives the first limit right of the centre, and the one before it is the
        // compartment's left edge. For limits -10, -5, 10 and x = 2.5 these are 10 and -5, so w is
        // 15. The assertion guards the step back to right - 1.
        const auto right = std::upper_bound(limits.begin(), limits.end(), at.x);
        ASSERT_TRUE(right != limits.begin() && right != limits.end());
        const float w = *right - *(right - 1);
        EXPECT_TRUE(Near(at.x, (*right + *(right - 1)) / 2.0f));
        EXPECT_TRUE(Near(at.y, (line->m_PosYMin + line->m_PosYMax) / 2.0f));
        const float h = 0.4f * (line->m_PosYMax - line->m_PosYMin);
        if (const auto* teleporter = object.GetComponent<Teleporter>()) {
            ++teleporters;
            ++m_Seen["teleporter"];
            EXPECT_FALSE(packages);
            // An undivided line has w equal to the level's width, so this also keeps teleporters
            // out of such lines.
            EXPECT_LT(w, 0.66f * width);
            const Teleporter& partner = *teleporter->m_TeleporterLinked;
            // The link must be mutual. Obstacles of one line share its middle height, so differing
            // heights put the pair in different lines.
            EXPECT_EQ(partner.m_TeleporterLinked.Get(), teleporter);
            EXPECT_NE(partner.GetTransform().GetPosition().y, at.y) << "two lines of one step";
            EXPECT_TRUE(Near(teleporter->m_Size.x, w) && Near(teleporter->m_Size.y, h));
            continue;
        }
        if (const auto* wall = object.GetComponent<BreakableWall>()) {
            EXPECT_TRUE(sand);
            EXPECT_TRUE(w > 3.0f && w < 10.0f);
            EXPECT_TRUE(Near(wall->m_Largeur, w));
            ++breakables[line];
            ++m_Seen["breakable"];
            continue;
        }
        const Obstacle& obstacle = *object.GetComponent<Obstacle>();
        EXPECT_TRUE(Near(obstacle.Size().x, w) && Near(obstacle.Size().y, h));
        if (object.GetComponent<Bumper>()) {
            ++bumpers[line];
            ++m_Seen["bumper"];
            // The packages cohort is exempt from the bumper's place and width rules here, and from
            // the per-step and per-line caps on subtractors and bumpers below.
            if (!packages) {
                EXPECT_EQ(line, lines[built.m_Step].back()) << "bumpers in the last line";
                EXPECT_LT(w, 0.66f * width);
            }
        } else if (const auto* subtractor = object.GetComponent<Substractor>()) {
            ++subtractors[built.m_Step];
            ++m_Seen["subtractor"];
            const auto& values = data.SubstractorList;
            EXPECT_NE(std::find(values.begin(), values.end(), subtractor->m_operator),
                      values.end());
            if (!packages) {
                EXPECT_LT(w, 0.66f * width);
            }
        } else if (const auto* multiplier = object.GetComponent<Multiplicator>()) {
            ++m_Seen["multiplier"];
            const auto& values = data.MultiplicatorList;
            EXPECT_NE(std::find(values.begin(), values.end(), multiplier->m_operator),
                      values.end());
        }
    }
    // Free records and still obstacles together must match the compartments: limits -10, -5, 5, 10
    // make three, so a count of 2 or 4 fails.
    for (const auto& [line, count] : filled) {
        EXPECT_EQ(count, static_cast<int>(line->m_LimitsX.size()) - 1);
    }
    if (!packages) {
        for (const auto& [step, count] : subtractors) {
            EXPECT_LE(count, data.NbrMaxSubByStep);
            EXPECT_TRUE(step > 0 || count == 0) << "no subtractor in step 0";
        }
        for (const auto& [line, count] : bumpers) {
            EXPECT_LE(count, 1);
        }
    }
    for (const auto& [line, count] : breakables) {
        EXPECT_LE(count, 1);
    }
    EXPECT_EQ(teleporters % 2, 0);
}

TEST_P(LevelProperties, HoldOverManySeeds) {
    for (int seed = 1; seed <= c_Seeds; ++seed) {
        // A new world for each seed, because a level not yet won is built again from its stored
        // seed, and a reused world would ignore the new one. Cohort and generator seed must both
        // be set before LoadGame builds the level.
        FlowWorld world(0);
        world.GetPublisher().SetCohort(GetParam());
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        world.LoadGame();
        CheckLevel(world, static_cast<std::uint64_t>(seed));
        if (HasFatalFailure()) {
            return;
        }
    }
    const std::string cohort = GetParam();
    std::vector<std::string> expected = {"vertical",   "bifurcation", "multiplier",
                                         "subtractor", "bumper",      "oscillating"};
    if (cohort != "AB_RefactoLevelSystem") {
        expected.push_back("teleporter");
    }
    if (cohort == "AB_SandBallsObstacles" || cohort == "AB_Mystery_SandBalls_Concat") {
        expected.insert(expected.end(), {"breakable", "blades", "peg"});
    }
    // Without this the checks could pass merely because a kind of piece never turned up. The
    // totals run over all seeds, so a single level may lack any of them.
    for (const std::string& kind : expected) {
        EXPECT_GT(m_Seen[kind], 0) << "no " << kind << " in " << c_Seeds << " levels";
    }
}

TEST_P(LevelProperties, TheSameSeedWritesTheSameDump) {
    // Each call builds and destroys its own world, so equal dumps show that the layout depends on
    // the seed and not on anything left from the earlier load. The dump is taken while the world
    // still lives.
    auto dump = [this](std::uint64_t seed) {
        FlowWorld world(0);
        world.GetPublisher().SetCohort(GetParam());
        engine::Random::Seed(seed);
        world.LoadGame();
        return LevelDump::ToJson();
    };
    const std::string first = dump(5);
    EXPECT_EQ(first, dump(5));
    EXPECT_NE(first, dump(6));
}

INSTANTIATE_TEST_SUITE_P(Cohorts, LevelProperties,
                         testing::Values("", "AB_RefactoLevelSystem", "AB_SandBallsObstacles",
                                         "AB_Mystery_SandBalls_Concat"),
                         [](const testing::TestParamInfo<const char*>& cohort) {
                             const std::string name = cohort.param;
                             // GoogleTest does not accept an empty parameter name, so the empty
                             // cohort needs one of its own.
                             return name.empty() ? std::string("Classic") : name;
                         });

} // namespace
