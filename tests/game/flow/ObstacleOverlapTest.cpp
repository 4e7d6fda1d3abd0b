// No two obstacles of a built level ever overlap, the sliding gates at every point of their
// travel included, over 30 seeds' level dumps in the three layouts (classic, sand, packages),
// with the shipped tuning and with a crowded one (teleporters in every step, gates filling
// every step, many sliding lines).
#include "FlowWorld.h"
#include "engine/core/Random.h"
#include "game/builder/LevelDump.h"
#include "game/obstacles/Oscillate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Pieces may meet edge to edge (the compartments of a line do), not overlap.
constexpr float c_Touch = 1e-3f;
// Where a sliding gate is looked at: its two ends and points between.
constexpr int c_Samples = 9;
// Long enough for every sliding gate to cross its range both ways at the shipped speed.
constexpr double c_SlideSeconds = 14.0;

struct Rect {
    float left, right, bottom, top;
    std::string what;

    bool Overlaps(const Rect& other) const {
        return left < other.right - c_Touch && other.left < right - c_Touch &&
               bottom < other.top - c_Touch && other.bottom < top - c_Touch;
    }
};

std::string Describe(const json& obstacle) {
    std::ostringstream out;
    out << obstacle["kind"].get<std::string>() << " of step " << obstacle["step"] << " at ("
        << obstacle["position"][0] << ", " << obstacle["position"][1] << ")";
    return out.str();
}

// Every place the obstacle stands while the level lasts: one rectangle, or one per sample of
// a sliding gate's range. A blade turns, so it covers a square as wide as it is long.
std::vector<Rect> Footprints(const json& obstacle) {
    const float x = obstacle["position"][0];
    const float y = obstacle["position"][1];
    float w = obstacle["width"];
    float h = obstacle["height"];
    if (obstacle["kind"] == "spinningBlades") {
        h = w = std::max(w, h);
    }
    std::vector<float> xs{x};
    if (obstacle.contains("rangeX")) {
        const float lo = obstacle["rangeX"][0];
        const float hi = obstacle["rangeX"][1];
        xs.clear();
        for (int i = 0; i < c_Samples; ++i) {
            xs.push_back(lo + (hi - lo) * static_cast<float>(i) / (c_Samples - 1));
        }
    }
    std::vector<Rect> rects;
    for (float at : xs) {
        rects.push_back({at - w / 2.0f, at + w / 2.0f, y - h / 2.0f, y + h / 2.0f,
                         Describe(obstacle) + (xs.size() > 1 ? " slid to x " : "") +
                             (xs.size() > 1 ? std::to_string(at) : "")});
    }
    return rects;
}

// Every step with a teleporter pair, gates in all its compartments, and sliding lines.
void Crowd(LevelData& data) {
    data.RatioTeleporter = 1.0f;
    data.RatioOscillate = 0.6f;
    data.NbrMinObstacleByStep = 6;
    data.NbrLine = IntRange(2, 3);
}

struct Layout {
    const char* name;
    const char* cohort;
    bool crowded;
};

class ObstacleOverlap : public ::testing::TestWithParam<Layout> {};

TEST_P(ObstacleOverlap, NoTwoObstaclesEverOverlapOverThirtySeeds) {
    const Layout layout = GetParam();
    int sliding = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        FlowWorld world(0, [&layout](GameTuning& tuning) {
            if (layout.crowded) {
                Crowd(tuning.m_LevelData);
                for (LevelBand& band : tuning.m_LevelData.Bands) {
                    Crowd(band.Data);
                }
            }
        });
        world.GetPublisher().SetCohort(layout.cohort);
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        world.LoadGame();
        const json dump = json::parse(LevelDump::ToJson());
        const float halfWidth = dump["width"].get<float>() / 2.0f;

        std::vector<std::vector<Rect>> footprints;
        for (const json& obstacle : dump["obstacles"]) {
            footprints.push_back(Footprints(obstacle));
            if (obstacle.contains("rangeX")) {
                ++sliding;
                // At either end of its range it still stands between the level's walls.
                for (const Rect& rect : footprints.back()) {
                    EXPECT_GE(rect.left, -halfWidth - c_Touch)
                        << "seed " << seed << ": " << rect.what;
                    EXPECT_LE(rect.right, halfWidth + c_Touch)
                        << "seed " << seed << ": " << rect.what;
                }
            }
        }
        for (std::size_t a = 0; a < footprints.size(); ++a) {
            for (std::size_t b = a + 1; b < footprints.size(); ++b) {
                for (const Rect& first : footprints[a]) {
                    for (const Rect& second : footprints[b]) {
                        EXPECT_FALSE(first.Overlaps(second))
                            << "seed " << seed << ": " << first.what << " over " << second.what;
                    }
                }
            }
        }

        // The gates slide only over the range the dump gives, however the frames fall.
        std::vector<std::pair<const engine::Transform*, std::pair<float, float>>> gates;
        for (const LevelManager::BuiltObstacle& built : world.Level().Obstacles()) {
            const Oscillate* oscillate = built.m_Object->GetComponent<Oscillate>();
            if (oscillate && oscillate->Oscilliated()) {
                const float x = built.m_Object->GetTransform().GetPosition().x;
                gates.push_back({&built.m_Object->GetTransform(), {x, x}});
            }
        }
        if (gates.empty()) {
            continue;
        }
        const int frames = static_cast<int>(c_SlideSeconds * 60.0);
        for (int frame = 0; frame < frames; ++frame) {
            world.Step();
            for (auto& [transform, seen] : gates) {
                const float x = transform->GetPosition().x;
                seen = {std::min(seen.first, x), std::max(seen.second, x)};
            }
        }
        std::size_t i = 0;
        for (const json& obstacle : dump["obstacles"]) {
            if (!obstacle.contains("rangeX") || i >= gates.size()) {
                continue;
            }
            const auto [lowest, highest] = gates[i++].second;
            EXPECT_GE(lowest, obstacle["rangeX"][0].get<float>() - c_Touch)
                << "seed " << seed << ": " << Describe(obstacle);
            EXPECT_LE(highest, obstacle["rangeX"][1].get<float>() + c_Touch)
                << "seed " << seed << ": " << Describe(obstacle);
        }
    }
    EXPECT_GT(sliding, 0) << "the seeds hold sliding gates";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ObstacleOverlap,
    ::testing::Values(Layout{"Classic", "", false}, Layout{"Sand", "AB_SandBallsObstacles", false},
                      Layout{"Packages", "AB_RefactoLevelSystem", false},
                      Layout{"CrowdedClassic", "", true},
                      Layout{"CrowdedPackages", "AB_RefactoLevelSystem", true}),
    [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

} // namespace
