/*
 * Builds whole levels in a FlowWorld with the shipped tuning, then compares what stands in the
 * scene with positions worked out by hand from the level width and step height. The geometry tests
 * take the step count as a parameter, since each position is a multiple of it. Other tests run the
 * world for a set time to watch balls being queued and dropped, or call the slot builder directly.
 * The dump tests read the text made from the living level, both as raw characters and as parsed
 * JSON. Those that compare drawn content seed the random generator just before loading, because
 * the build draws from it.
 */
#include "FlowWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics3D.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/FinalSlot.h"
#include "game/balls/FinalSlotTemplate.h"
#include "game/balls/LevelTemplates.h"
#include "game/builder/LevelDump.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternWall.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace {

// Wide enough for float rounding in the sums below and for the dump's rounding to three decimals,
// which is off by at most 0.0005.
constexpr float c_Eps = 1e-3f;
// The shipped geometry: W 15 and steps of 20 + 17 + 4.
constexpr float c_W = 15.0f;
constexpr float c_H = 41.0f;

// Checks the axes one by one without stopping the test, so a misplaced piece reports each wrong
// coordinate under its label.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, c_Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, c_Eps) << what;
    EXPECT_NEAR(actual.z, expected.z, c_Eps) << what;
}

// Looks at root objects only, not at children, and returns the first match. Callers must assert on
// the null answer before using it.
engine::GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* root : scene.GetRootObjects()) {
        if (root->GetName() == name) {
            return root;
        }
    }
    return nullptr;
}

// The parameter is the number of steps in the level.
class LevelBuilderGeometry : public testing::TestWithParam<int> {};

TEST_P(LevelBuilderGeometry, StacksStepsWallsChutesBucketsAndTheFinalBucket) {
    const int n = GetParam();
    FlowWorld world(n);
    world.LoadGame();
    GameManager& game = world.Game();
    LevelManager& level = world.Level();
    const float bucketWidth = level.m_LargeurBucket;

    // The drawn count reaches the controller: the end-of-level test counts the built steps.
    EXPECT_EQ(game.GetNbrStep(), n);
    // These sizes are fatal checks because the loop below indexes the lists: one step and one
    // bucket per step, two walls and two chutes per step.
    ASSERT_EQ(game.GetLevelStepList().size(), static_cast<std::size_t>(n));
    ASSERT_EQ(game.GetBallBucketList().size(), static_cast<std::size_t>(n));
    ASSERT_EQ(level.SideWalls().size(), static_cast<std::size_t>(2 * n));
    ASSERT_EQ(level.Glissieres().size(), static_cast<std::size_t>(2 * n));

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const LevelStep& step = *game.GetLevelStepList()[static_cast<std::size_t>(i)];
        // Steps stack downwards from y 0: step 2 runs from -82 to -123.
        const float top = -static_cast<float>(i) * c_H;
        const float bottom = top - c_H;
        EXPECT_NEAR(step.m_PosYMax, top, c_Eps);
        EXPECT_NEAR(step.m_PosYMin, bottom, c_Eps);

        // Walls: left then right, standing on the step's bottom, one step high.
        for (int k = 0; k < 2; ++k) {
            // Both sides of a step are stored next to each other, so step i owns entries 2i and 2i
            // + 1.
            const engine::GameObject& wall =
                *level.SideWalls()[static_cast<std::size_t>(2 * i + k)];
            const float side = k == 0 ? -1.0f : 1.0f;
            ExpectNear(wall.GetTransform().GetPosition(), {side * c_W / 2, bottom, 0}, "wall foot");
            // The local point one unit up must land on the step's top, which checks the wall's
            // scale and rotation as well as its position.
            ExpectNear(wall.GetTransform().TransformPoint({0, 1, 0}), {side * c_W / 2, top, 0},
                       "wall top");
            EXPECT_EQ(wall.GetTransform().GetParent(), &step.GetTransform());
        }
        // Chutes: right then left, from beside the bucket below up to the wall, mirrored.
        for (int k = 0; k < 2; ++k) {
            // The pair order is the reverse of the walls': k = 0 is the right side here.
            const engine::GameObject& chute =
                *level.Glissieres()[static_cast<std::size_t>(2 * i + k)];
            const float side = k == 0 ? 1.0f : -1.0f;
            // The lower end leaves a gap of 0.1 beside the bucket: with a bucket 4 wide, x is 2.1
            // on the right and -2.1 on the left.
            ExpectNear(chute.GetTransform().GetPosition(),
                       {side * (0.1f + bucketWidth / 2), bottom, 0}, "chute lower end");
            // The slope climbs by the bottom gap: with a gap of 4, step 0's chutes rise from -41
            // to -37 at the wall.
            ExpectNear(chute.GetTransform().TransformPoint({0, 1, 0}),
                       {side * c_W / 2, bottom + level.m_levelData.HeightBottomGap, 0},
                       "chute upper end");
            // The mirroring is in the sign of the x scale: -1 for the right chute, 1 for the left.
            EXPECT_FLOAT_EQ(chute.GetTransform().GetLocalScale().x, -side);
        }
        // Bucket 0 hangs 12 below the top of its step. Each later bucket sits on its step's top
        // line, which is where the chutes of the step above end.
        const float bucketY = i == 0 ? top - 12.0f : top;
        ExpectNear(world.Bucket(i).GetTransform().GetPosition(), {0, bucketY, 0}, "bucket");
    }

    // Shrinker slots: above every bucket but the first, and above the final bucket.
    const auto& shrinkers = level.BallShrinkerPositions();
    // There are n - 1 slots for buckets 1 to n - 1, plus the final one at the back. With a single
    // step the loop below does not run and only the final slot is checked.
    ASSERT_EQ(shrinkers.size(), static_cast<std::size_t>(n));
    for (int i = 1; i < n; ++i) {
        ExpectNear(shrinkers[static_cast<std::size_t>(i - 1)], {0, -i * c_H + 3, 0}, "shrinker");
    }
    ExpectNear(shrinkers.back(), {0, -n * c_H + 3, 0}, "final shrinker");

    const FinalBallBucket* final = level.FinalBallBucket();
    ASSERT_NE(final, nullptr);
    ExpectNear(final->GetTransform().GetPosition(), {0, -n * c_H, 0}, "final bucket");
    // The final bucket must be a child of the last step, although it stands on that step's bottom
    // line.
    EXPECT_EQ(final->GetTransform().GetParent(), &game.GetLevelStepList().back()->GetTransform());

    // The click mask covers the whole depth of the level, however deep.
    engine::GameObject* mask = FindRoot(world.GetScene(), "ClickMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetLayer(), LevelTemplates::c_ClickMaskLayer);
    ExpectNear(mask->GetTransform().GetLocalScale(), {100, c_H * n + 100, 1}, "click mask scale");
    engine::RaycastHit3D hit;
    // Starts in front of the level, one unit above its bottom, and looks along +z. The layer mask
    // lets only the click mask's layer answer, so a hit on another piece cannot pass for it.
    const engine::Ray deepest{{0, -n * c_H + 1, -30}, {0, 0, 1}};
    EXPECT_TRUE(world.GetEngine().GetPhysics3D().Raycast(
        deepest, 1000, 1u << LevelTemplates::c_ClickMaskLayer, hit));

    engine::GameObject* fond = FindRoot(world.GetScene(), "Fond");
    ASSERT_NE(fond, nullptr);
    // Each step counts for 54 here, more than its real height of 41, and 100 is added: one step
    // gives -154, far below the level's bottom at -41. The same number, made positive, is the
    // height scale.
    const float fondY = -((2 * 17.0f + 20.0f) * n + 100);
    ExpectNear(fond->GetTransform().GetPosition(), {0, fondY, 0.75f}, "background");
    ExpectNear(fond->GetTransform().GetLocalScale(), {c_W, -fondY, 1}, "background scale");
}

// One step is the case where the first step is also the last; two and five check that the offsets
// add up.
INSTANTIATE_TEST_SUITE_P(StepCounts, LevelBuilderGeometry, testing::Values(1, 2, 5));

TEST(LevelBuilder, FirstBallsQueueAboveBucketZeroAndBucketZeroReceives) {
    FlowWorld world(2);
    std::vector<engine::Vec3> queued;
    // Only loads the scene, so that the handler below is in place before the build, which runs in
    // the next Step.
    world.LoadScene(SceneNames::c_Game, GameScenes::BuildGame);
    // The goals are set at the end of the build, before any spawn tick ran on the queue.
    world.Game().OnGoalUpdated.Add([&] {
        // Positions are copied out at this moment because later ticks take requests off the queue.
        for (const BallRequest& request : world.Balls().m_BallRequests) {
            queued.push_back(request.Pos);
        }
    });
    world.Step();
    const LevelManager& level = world.Level();
    // Also shows that the goals were announced once with the full queue: a second call would
    // append the positions again.
    ASSERT_EQ(queued.size(), static_cast<std::size_t>(level.m_NbrFirstBalls));
    const engine::Vec3 bucket = world.Bucket(0).GetTransform().GetPosition();
    for (std::size_t k = 0; k < queued.size(); ++k) {
        EXPECT_LE(std::abs(queued[k].x - bucket.x), 0.5f);
        // Each ball is queued one radius above the one before, starting 1 above the bucket.
        EXPECT_NEAR(queued[k].y, bucket.y + level.m_RadiusBall * static_cast<float>(k) + 1.0f,
                    c_Eps);
    }
    EXPECT_TRUE(world.Bucket(0).IsReceiving());
    EXPECT_FALSE(world.Bucket(1).IsReceiving());
    // Bucket 0 is already open to balls although no step has become current yet.
    EXPECT_EQ(world.Game().GetCurrentStep(), -1);
}

TEST(LevelBuilder, NoFirstBallsStillSetsTheGoals) {
    FlowWorld world(1);
    world.LoadScene(SceneNames::c_Game, GameScenes::BuildGame);
    // Has to be set between loading the scene and the first Step, since the build reads it during
    // that tick.
    world.Level().m_NbrFirstBalls = 0;
    world.Step();
    EXPECT_TRUE(world.Balls().m_BallRequests.empty());
    EXPECT_EQ(world.Game().GetGoalStar1(), 50);
}

TEST(LevelBuilder, HalfScreenWidthIsTheScreenEdgeOnThePlaneOfTheLevel) {
    FlowWorld world(1);
    world.LoadGame();
    const engine::Camera& camera = *world.Player().m_CameraPointToWorld;
    const float half = world.Level().HalfScreenWidth();
    // The level fits with a margin, and the edge projects to the screen's right border.
    EXPECT_GT(half, c_W / 2);
    // With a level 15 wide, the half width must lie between 7.5 and 12.5.
    EXPECT_LT(half, c_W / 2 + 5);
    // The point is taken at the camera's own height and at z 0, the plane of the level, since
    // under perspective the half width depends on the depth.
    const engine::Vec3 edge =
        camera.WorldToScreenPoint({half, camera.GetTransform().GetPosition().y, 0});
    EXPECT_NEAR(edge.x, static_cast<float>(world.GetEngine().GetScreen().GetWidth()), 0.5f);
}

TEST(LevelBuilder, AddMoreBallsDropsExtraBallsAfterHalfASecondOneEveryTenth) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    LevelManager& level = world.Level();
    GameManager& game = world.Game();
    // Starting from zero, the counts below are the extra balls alone.
    ASSERT_EQ(game.NbActiveBall(), 0);
    level.StartRoutine(level.AddMoreBalls(3));
    // The checks fall between the drops, due at 0.5, 0.6 and 0.7 seconds: none at 0.45, one at
    // 0.55, all three by 1.05.
    world.StepSeconds(0.45);
    EXPECT_EQ(game.NbActiveBall(), 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(game.NbActiveBall(), 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(game.NbActiveBall(), 3);
}

// A row of three slots across the level; each takes its coin value out of the list, so two rows
// share the six values out, never handing one out twice.
TEST(LevelBuilder, CreateFinalSlotLaysOutARowAndConsumesTheCoinValuesItHandsOut) {
    FlowWorld world(1);
    world.LoadGame();
    LevelManager& level = world.Level();
    level.m_FinalBucketObject = FinalSlotTemplate::Make();
    // Every value appears twice, so a repeated value among the slots proves nothing; only
    // comparing whole lists shows whether one was handed out too often.
    const std::vector<int> values = {10, 25, 50, 10, 25, 50};
    level.m_FinalSlotAddScoreList = values;
    // Reads every slot in the scene, so after the second row it returns the values of both rows.
    const auto handedOut = [&world] {
        std::vector<int> out;
        for (const FinalSlot* slot : world.GetScenes().FindObjectsOfType<FinalSlot>()) {
            out.push_back(slot->m_AddScore);
        }
        return out;
    };

    level.CreateFinalSlot(-200.0f);
    // Three slots a third of the level wide, side by side across it.
    std::vector<float> xs;
    for (const FinalSlot* slot : world.GetScenes().FindObjectsOfType<FinalSlot>()) {
        const engine::Vec3 at = slot->GetTransform().GetPosition();
        EXPECT_NEAR(at.y, -200.0f, c_Eps);
        xs.push_back(at.x);
        ExpectNear(slot->m_Size, {c_W / 3, 6, 1}, "slot size");
    }
    // The search promises no left-to-right order, so the positions are sorted before they are
    // compared.
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // Slots 5 wide have their centres at -5, 0 and 5.
        EXPECT_NEAR(xs[k], -c_W / 3 + static_cast<float>(k) * c_W / 3, c_Eps);
    }
    std::vector<int> first = handedOut();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(level.m_FinalSlotAddScoreList.size(), 3u);
    // What the row took plus what is left in the list must be the six original values, in whatever
    // order.
    first.insert(first.end(), level.m_FinalSlotAddScoreList.begin(),
                 level.m_FinalSlotAddScoreList.end());
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), values.begin(), values.end()));

    level.CreateFinalSlot(-300.0f);
    const std::vector<int> all = handedOut();
    EXPECT_TRUE(level.m_FinalSlotAddScoreList.empty());
    EXPECT_TRUE(std::is_permutation(all.begin(), all.end(), values.begin(), values.end()));
}

TEST(LevelDump, SameSeedSameTextAndEveryPieceListed) {
    // Each call builds a fresh world and seeds again, because the previous build moved the
    // generator on. The dump takes no world as argument, so it has to be made while the local one
    // is still alive.
    auto dump = [](std::uint64_t seed) {
        FlowWorld world(3);
        engine::Random::Seed(seed);
        world.LoadGame();
        return LevelDump::ToJson();
    };
    const std::string first = dump(77);
    EXPECT_EQ(first, dump(77));
    EXPECT_NE(first.find("\"nbrStep\": 3"), std::string::npos);
    EXPECT_NE(first.find("{\"index\": 2, \"top\": -82.000, \"bottom\": -123.000}"),
              std::string::npos);
    EXPECT_NE(first.find("\"finalBucket\": {\"position\": [0.000, -123.000, 0.000]"),
              std::string::npos);
    // Right chute of step 0: from beside bucket 1 (0.1 + half its width of 4) up to the wall.
    EXPECT_NE(first.find("{\"step\": 0, \"side\": \"right\", \"lower\": [2.100, -41.000, 0.000], "
                         "\"upper\": [7.500, -37.000, 0.000]}"),
              std::string::npos);
}

// Two dumps of one level compare line by line and byte for byte (the browser's against the
// desktop's): one key a line, each item of a list on a line of its own, every float to three
// decimals and no zero written "-0.000".
TEST(LevelDump, OneItemALineAndEveryFloatToThreeDecimals) {
    FlowWorld world(5);
    engine::Random::Seed(12);
    world.LoadGame();
    const std::string text = LevelDump::ToJson();
    const nlohmann::json dump = nlohmann::json::parse(text);

    // A filled list adds a line per item and one for its closing bracket: three shrinkers take
    // five lines with their key. An empty list stays on its key's line.
    std::size_t lines = 2 + dump.size(); // the braces and one line a key
    for (const auto& [key, value] : dump.items()) {
        if (value.is_array() && !value.empty()) {
            lines += value.size() + 1; // its items and the closing bracket
        }
    }
    // Counting line ends rather than lines means the closing brace must be followed by one too.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), lines);
    EXPECT_EQ(text.substr(0, 2), "{\n");
    EXPECT_NE(text.find("\n  \"obstacles\": [\n    {\"step\": "), std::string::npos);
    EXPECT_NE(text.find("\"nbrStep\": 5,\n"), std::string::npos) << "integers as integers";

    EXPECT_EQ(text.find("-0.000"), std::string::npos);
    // Matches one or two decimals followed by a non-digit, or four decimals in a row: 7.5 and
    // 7.5000 are caught, 7.500 and plain integers are not.
    const std::regex otherPrecision(R"(\.[0-9]{1,2}[^0-9]|\.[0-9]{4})");
    EXPECT_FALSE(std::regex_search(text, otherPrecision));
}

// The dump lists what the builder made, as it stands in the world: every line, wall, free
// compartment and obstacle, with the numbers a designer reads.
TEST(LevelDump, ListsTheLinesWallsCompartmentsAndObstaclesTheBuilderMade) {
    FlowWorld world(5);
    engine::Random::Seed(12);
    world.LoadGame();
    const LevelManager& level = world.Level();
    const nlohmann::json dump = nlohmann::json::parse(LevelDump::ToJson());
    ASSERT_EQ(dump["lines"].size(), level.PatternLines().size());
    ASSERT_EQ(dump["freeCompartments"].size(), level.FreeCompartments().size());
    ASSERT_EQ(dump["obstacles"].size(), level.Obstacles().size());
    // Without an obstacle the loop below would pass having checked nothing.
    ASSERT_FALSE(dump["obstacles"].empty());
    const auto& line = dump["lines"][0];
    EXPECT_NEAR(line["top"].get<float>(), level.PatternLines()[0].m_PosYMax, 1e-3f);
    EXPECT_EQ(line["limitsX"].size(), level.PatternLines()[0].m_LimitsX.size());

    // Counts the extra walls: each multiplier or subtractor that oscillates is listed with two
    // side walls of its own.
    std::size_t sides = 0;
    for (const auto& obstacle : dump["obstacles"]) {
        const std::string kind = obstacle["kind"];
        if (kind == "multiplier" || kind == "subtractor") {
            EXPECT_TRUE(obstacle.contains("number"));
            if (obstacle["oscillates"].get<bool>()) {
                sides += 2;
            }
        } else if (kind == "teleporter") {
            // The partner is an index into this same obstacle list, so the order of the list is
            // part of the format.
            const auto& partner = dump["obstacles"][obstacle["partner"].get<std::size_t>()];
            EXPECT_EQ(partner["kind"], "teleporter");
        }
        EXPECT_GT(obstacle["width"].get<float>(), 0.0f);
    }
    EXPECT_EQ(dump["walls"].size(), level.PatternWalls().size() + sides);
    // The pattern walls come first in the dump, in the builder's order, and the obstacles' side
    // walls after them; that is why one index serves both lists.
    for (std::size_t i = 0; i < level.PatternWalls().size(); ++i) {
        const auto& wall = dump["walls"][i];
        const PatternWall& built = *level.PatternWalls()[i].m_Wall;
        EXPECT_NEAR(wall["end"][1].get<float>(), built.End().y, 1e-3f);
        EXPECT_EQ(wall["kind"], level.PatternWalls()[i].m_Kind == LevelManager::WallKind::Vertical
                                    ? "vertical"
                                    : "bifurcation");
    }
}

// A shrinker slot above every bucket but the first and one above the final bucket, each where
// the builder put it, one a line.
TEST(LevelDump, ListsEveryShrinkerSlot) {
    FlowWorld world(3);
    engine::Random::Seed(5);
    world.LoadGame();
    const std::string text = LevelDump::ToJson();
    // Each slot is 3 above a step's bottom line: -41, -82 and -123 become -38, -79 and -120.
    EXPECT_NE(text.find("  \"shrinkers\": [\n"
                        "    {\"position\": [0.000, -38.000, 0.000]},\n"
                        "    {\"position\": [0.000, -79.000, 0.000]},\n"
                        "    {\"position\": [0.000, -120.000, 0.000]}\n"
                        "  ],\n"),
              std::string::npos)
        << text;
    const nlohmann::json dump = nlohmann::json::parse(text);
    const auto& slots = world.Level().BallShrinkerPositions();
    ASSERT_EQ(dump["shrinkers"].size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_NEAR(dump["shrinkers"][i]["position"][1].get<float>(), slots[i].y, c_Eps) << i;
    }
}

TEST(LevelDump, AFailedWriteAnswersFalseAndSaysWhere) {
    const test::ScratchFolder scratch;
    FlowWorld world(1);
    world.LoadGame();
    // The folder is never created, so the file cannot be opened for writing.
    const std::filesystem::path path = scratch / "missing folder" / "level_dump.json";
    // Clearing the log first ties the error counted below to this write; the filter on the path
    // requires the message to name the file.
    engine::Log::Clear();
    EXPECT_FALSE(LevelDump::Write(path));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, path.string()), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::filesystem::path written = scratch / "level_dump.json";
    EXPECT_TRUE(LevelDump::Write(written));
    // The log is not cleared between the writes, so the count stays at the one error of the failed
    // write.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 1u) << "no error for a write";
    EXPECT_TRUE(std::filesystem::exists(written));
}

TEST(LevelDump, WriteAfterBuildWritesTheFileWhenTheLevelIsBuilt) {
    const test::ScratchFolder scratch;
    const std::filesystem::path path = scratch / "level_dump.json";
    // The request is made before any world exists and has to be kept until a level is built.
    LevelDump::WriteAfterBuild(path);
    {
        FlowWorld world(1);
        world.LoadGame();
        // Withdraws the request once the file is written, so that levels built later in the same
        // process do not write to this path.
        LevelDump::WriteAfterBuild(std::nullopt);
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        // The world is still alive here, so the dump can be made again and compared with the whole
        // file.
        EXPECT_EQ(text.str(), LevelDump::ToJson());
    }
}

} // namespace
