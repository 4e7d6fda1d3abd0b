#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/level/AutoQuality.h"
#include "game/level/QualityController.h"
#include "game/level/QualityFile.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using nlohmann::json;

namespace {

// Starts from figures that rate as HIGH_END and lowers some of them for each lower rank. The
// figures have to agree with the thresholds AutoQuality applies; EachTierSelectsItsConfiguration
// asserts that each one comes out as the rank asked for.
engine::DeviceInfo DeviceOfRank(DeviceRank rank) {
    engine::DeviceInfo device;
    device.processorCount = 8;
    device.processorFrequency = 2000;
    device.systemMemorySize = 4000;
    device.graphicsMultiThreaded = true;
    device.graphicsShaderLevel = 50;
    device.graphicsMemorySize = 4000;
    switch (rank) {
    // The graphics figures stay high: a weak processor and little system memory are enough for the
    // lowest rank.
    case DeviceRank::VERY_LOW_END:
        device.processorCount = 0;
        device.processorFrequency = 0;
        device.systemMemorySize = 0;
        break;
    // Here the processor and system memory stay strong and only the graphics side drops.
    case DeviceRank::LOW_END:
        device.graphicsMultiThreaded = false;
        device.graphicsShaderLevel = 0;
        device.graphicsMemorySize = 0;
        break;
    // Multithreaded graphics stay on and graphics memory is 1200 instead of 0, which lifts this
    // device above LOW_END although its shader level is 0 too.
    case DeviceRank::MID_END:
        device.graphicsShaderLevel = 0;
        device.graphicsMemorySize = 1200;
        break;
    case DeviceRank::HIGH_END:
        break;
    }
    return device;
}

// A scene with two cameras on active objects (one a child) and one on an inactive object.
class QualityTest : public ::testing::Test {
protected:
    // The recipe runs again on each load of "quality" and then points the members at the newly
    // built objects. A camera pointer copied before a Reload must not be used after it.
    void SetUp() override {
        world.LoadScene("quality", [this](engine::Scene& scene) {
            engine::GameObject& rig = scene.CreateObject("rig");
            main = &rig.AddComponent<engine::Camera>();
            child =
                &scene.CreateObject("child", &rig.GetTransform()).AddComponent<engine::Camera>();
            engine::GameObject& hidden = scene.CreateObject("hidden");
            inactive = &hidden.AddComponent<engine::Camera>();
            hidden.SetActive(false);
            controller = &scene.CreateObject("quality").AddComponent<QualityController>();
        });
    }
    // The tier is process-wide: leave it as the game has it.
    void TearDown() override { Assess(DeviceRank::VERY_LOW_END); }

    // Rates a device of that rank as the running one.
    void Assess(DeviceRank rank) {
        // The device goes in first, because AssessQuality takes no argument and rates the one the
        // engine holds at that moment.
        world.GetEngine().SetDeviceInfo(DeviceOfRank(rank));
        AutoQuality::AssessQuality();
    }
    // Runs the recipe again, which gives fresh cameras, and raises the scene-loaded notification
    // that applies the tier's distance to them.
    void Reload() { world.GetScenes().LoadSceneNow("quality"); }

    // Tests pass distances that belong to no tier, such as 900 or 123, so a later write by
    // AutoQuality shows up.
    void SetFarClips(float distance) {
        for (engine::Camera* camera : {main, child, inactive}) {
            camera->SetFarClipPlane(distance);
        }
    }

    // Still alive during TearDown, which rates a device through it; it is destroyed with the
    // fixture afterwards.
    test::TestWorld world;
    // This and the next three pointers own nothing: the objects belong to the loaded scene, and
    // SetUp's recipe refreshes them.
    engine::Camera* main = nullptr;
    engine::Camera* child = nullptr;
    engine::Camera* inactive = nullptr;
    QualityController* controller = nullptr;
};

// Each tier gives two fields and takes defaults for the rest. With the default 10 balls per tick
// of 0.1 s, the largest pool here comes out in 300 / 10 * 0.1 = 3 s, well within the 10 s limit.
const char* const c_ValidQuality = R"({
    "m_Quality_Low": {"NbBallMax": 100, "NbBallBucketThreshold": 10},
    "m_Quality_Mid": {"NbBallMax": 200, "NbBallBucketThreshold": 20},
    "m_Quality_High": {"NbBallMax": 300, "NbBallBucketThreshold": 30}
})";

// Makes one change to an otherwise valid file, so the message returned is due to that change. A
// file that parses gives "(no error)", which makes a failed compare readable. Exceptions other
// than TuningError pass through to the test.
std::string QualityError(const char* pointer, const std::optional<json>& value) {
    json file = json::parse(c_ValidQuality);
    const json::json_pointer at(pointer);
    if (value) {
        // Indexing by pointer creates a member that is absent, which NbBallPerCron and others need
        // because the valid file does not give them.
        file[at] = *value;
    } else {
        // A member is erased through its parent. For "/m_Quality_Mid" the parent is the root, so
        // the entire tier goes.
        file[at.parent_pointer()].erase(at.back());
    }
    try {
        QualityFile::Parse(file.dump(), "q.json");
    } catch (const TuningError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

// Nothing is assessed here, so the test depends on the tier being at its starting value or put
// back by an earlier TearDown. Addresses are compared because two tiers could hold equal values.
TEST_F(QualityTest, InPlayTheTierStaysVeryLowAndTheLowConfigIsUsed) {
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::VERY_LOW_END);
    EXPECT_EQ(QualityController::Instance(), controller);
    EXPECT_EQ(&controller->QualityConfig(), &controller->m_Quality_Low);
}

// Four ranks share three configurations: VERY_LOW_END and LOW_END both use the low one.
TEST_F(QualityTest, EachTierSelectsItsConfiguration) {
    struct Case {
        DeviceRank rank;
        const QualityConfig* expected;
    };
    const Case cases[] = {
        {DeviceRank::VERY_LOW_END, &controller->m_Quality_Low},
        {DeviceRank::LOW_END, &controller->m_Quality_Low},
        {DeviceRank::MID_END, &controller->m_Quality_Mid},
        {DeviceRank::HIGH_END, &controller->m_Quality_High},
    };
    for (const Case& c : cases) {
        // Asked before this rank is assessed, so the result has to follow the argument and not the
        // current tier.
        EXPECT_EQ(&controller->ConfigFor(c.rank), c.expected) << DeviceRankName(c.rank);
        Assess(c.rank);
        // Stops the test if the made-up device rates differently, since the next check would then
        // compare the wrong tier.
        ASSERT_EQ(AutoQuality::DeviceQuality(), c.rank);
        EXPECT_EQ(&controller->QualityConfig(), c.expected) << DeviceRankName(c.rank);
    }
}

TEST_F(QualityTest, EachTierHasItsNameAndFarClipDistance) {
    struct Case {
        DeviceRank rank;
        const char* name;
        float distance;
    };
    const Case cases[] = {
        {DeviceRank::VERY_LOW_END, "VERY_LOW_END", 50.0f},
        {DeviceRank::LOW_END, "LOW_END", 100.0f},
        {DeviceRank::MID_END, "MID_END", 250.0f},
        {DeviceRank::HIGH_END, "HIGH_END", 500.0f},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(DeviceRankName(c.rank), c.name);
        // 900 is neither a tier's distance nor the 1000 of a new camera, so the checks below can
        // tell the three apart.
        SetFarClips(900.0f);
        Assess(c.rank);
        // The rank's numeric value is the engine's quality level, so reordering the enumerators
        // would change the levels.
        EXPECT_EQ(world.GetEngine().GetQualityLevel(), static_cast<int>(c.rank)) << c.name;
        EXPECT_EQ(main->GetFarClipPlane(), 900.0f) << c.name << ": the loaded scene is left";
        Reload();
        EXPECT_EQ(main->GetFarClipPlane(), c.distance) << c.name;
        EXPECT_EQ(child->GetFarClipPlane(), c.distance) << c.name << ": cameras under a root too";
        // The reload rebuilt this camera as well, so its 900 is gone. 1000 is the value a new
        // camera starts with, which shows that the notification passed it over.
        EXPECT_EQ(inactive->GetFarClipPlane(), 1000.0f) << c.name << ": inactive cameras are left";
    }
}

// The distances follow the engine's scene-loaded notification, raised after the recipe has
// built the scene; assessing again does not subscribe twice.
TEST_F(QualityTest, AssessingFollowsEverySceneLoadOnce) {
    Assess(DeviceRank::MID_END);
    Assess(DeviceRank::MID_END);
    int distancesSeen = 0;
    // The handler refers to locals of this test and stays subscribed after them, so no scene may
    // be loaded once the body ends. TearDown only assesses.
    world.GetScenes().sceneLoaded.Add([&](engine::Scene& scene) {
        // Handlers run in order: AutoQuality's, added first, has already run.
        EXPECT_EQ(&scene, &world.GetScene());
        // The camera is new and would still read 1000 if AutoQuality's handler had not run between
        // the recipe and this one.
        EXPECT_EQ(main->GetFarClipPlane(), 250.0f);
        ++distancesSeen;
    });
    int cameraSets = 0;
    world.LoadScene("counted", [&](engine::Scene& scene) {
        // Repoints the fixture's camera to the scene being built, because the handler and the last
        // check read it through this member.
        main = &scene.CreateObject("eye").AddComponent<engine::Camera>();
        ++cameraSets;
    });
    EXPECT_EQ(cameraSets, 1);
    EXPECT_EQ(distancesSeen, 1);
    EXPECT_EQ(main->GetFarClipPlane(), 250.0f);
}

// In play nothing assesses: the engine keeps its starting quality level.
TEST(AutoQuality, TheEngineStartsAtTheLowestQualityLevel) {
    test::TestWorld world;
    EXPECT_EQ(world.GetEngine().GetQualityLevel(), 0);
    // Levels are clamped to 0 to 3, one for each rank: 7 becomes 3 and -1 becomes 0.
    world.GetEngine().SetQualityLevel(7);
    EXPECT_EQ(world.GetEngine().GetQualityLevel(), 3);
    world.GetEngine().SetQualityLevel(-1);
    EXPECT_EQ(world.GetEngine().GetQualityLevel(), 0);
}

TEST_F(QualityTest, StepsUpAndDownOneTierAtATime) {
    struct Step {
        // A plain function pointer is enough, as both operations are static and work on the shared
        // tier.
        void (*change)();
        DeviceRank rank;
        float distance;
    };
    // Each row starts from the tier the previous one left: from VERY_LOW_END up three times to
    // HIGH_END, then down one to MID_END. Reordering the rows changes the expected values.
    const Step steps[] = {
        {&AutoQuality::IncreaseQuality, DeviceRank::LOW_END, 100.0f},
        {&AutoQuality::IncreaseQuality, DeviceRank::MID_END, 250.0f},
        {&AutoQuality::IncreaseQuality, DeviceRank::HIGH_END, 500.0f},
        {&AutoQuality::DecreaseQuality, DeviceRank::MID_END, 250.0f},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(AutoQuality::DeviceQuality(), step.rank);
        EXPECT_EQ(world.GetEngine().GetQualityLevel(), static_cast<int>(step.rank));
        // No reload happens in this loop, so the distance must have been written to the camera
        // that already exists.
        EXPECT_EQ(main->GetFarClipPlane(), step.distance) << "applied to the active scene at once";
    }
}

TEST_F(QualityTest, StepsPastTheEndsChangeNothing) {
    Assess(DeviceRank::HIGH_END);
    // The distance 123 and the level 1 are set after the assessment as markers. HIGH_END would
    // write 500 and 3, so a step that merely applied the same tier again would be noticed.
    SetFarClips(123.0f);
    world.GetEngine().SetQualityLevel(1);
    AutoQuality::IncreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::HIGH_END);
    EXPECT_EQ(main->GetFarClipPlane(), 123.0f) << "not even the far clip distance";
    EXPECT_EQ(world.GetEngine().GetQualityLevel(), 1) << "nor the quality level";

    Assess(DeviceRank::VERY_LOW_END);
    // The marker is set again for the lower end, where applying the tier once more would write 50.
    SetFarClips(123.0f);
    AutoQuality::DecreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::VERY_LOW_END);
    EXPECT_EQ(main->GetFarClipPlane(), 123.0f);
}

TEST_F(QualityTest, ControllerTakesTheLoadedTiers) {
    // The three pool sizes differ, so a mix-up between tiers would show.
    controller->SetTiers(QualityFile::Parse(c_ValidQuality, "q.json"));
    EXPECT_EQ(controller->m_Quality_Low.NbBallMax, 100);
    EXPECT_EQ(controller->m_Quality_Mid.NbBallMax, 200);
    EXPECT_EQ(controller->m_Quality_High.NbBallMax, 300);
}

// The page's canvas draws at the pixel ratio cap of the tier in force when the tiers arrive.
TEST_F(QualityTest, ControllerHandsTheTiersPixelRatioCapToTheScreen) {
    json file = json::parse(c_ValidQuality);
    file["m_Quality_Low"]["MaxPixelRatio"] = 1.25;
    file["m_Quality_High"]["MaxPixelRatio"] = 3;
    const QualityTiers tiers = QualityFile::Parse(file.dump(), "q.json");
    const engine::Screen& screen = world.GetEngine().GetScreen();
    EXPECT_EQ(screen.GetMaxPixelRatio(), 2.0f) << "the cap before any tuning";
    controller->SetTiers(tiers);
    EXPECT_EQ(screen.GetMaxPixelRatio(), 1.25f);
    Assess(DeviceRank::HIGH_END);
    controller->SetTiers(tiers);
    EXPECT_EQ(screen.GetMaxPixelRatio(), 3.0f);
}

TEST(QualityFile, ShippedTiersLoadCleanlyAndGrowWithTheDevice) {
    engine::Log::SetEcho(false);
    // The log is shared by the tests in this process, so warnings left by earlier ones have to go
    // before counting.
    engine::Log::Clear();
    const QualityTiers tiers = QualityFile::Load(TuningFiles::Path(TuningFiles::c_Quality));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0u) << "no unknown field";
    // Ordered from weakest to strongest, so each tier can be compared with the one before it.
    const QualityConfig* ordered[] = {&tiers.m_Quality_Low, &tiers.m_Quality_Mid,
                                      &tiers.m_Quality_High};
    for (int i = 0; i < 3; ++i) {
        // Switching off same-layer ball collisions makes the physics slower, not faster.
        EXPECT_FALSE(ordered[i]->ReduceBallCollisionWhenBucketBreaks) << "tier " << i;
        // The first tier has no predecessor. Equal values pass: a stronger tier may match a weaker
        // one but not fall below it.
        if (i > 0) {
            EXPECT_GE(ordered[i]->NbBallMax, ordered[i - 1]->NbBallMax) << "tier " << i;
            EXPECT_GE(ordered[i]->NbBallBucketThreshold, ordered[i - 1]->NbBallBucketThreshold);
        }
    }
}

TEST(QualityFile, ReadsEveryFieldOfATier) {
    json file = json::parse(c_ValidQuality);
    file["m_Quality_Mid"] = {{"NbBallPerCron", 20},
                             {"CronFrequency", 0.001},
                             {"NbBallMax", 50},
                             {"BallRadius", 1.3},
                             {"IsBallShrinkerActive", true},
                             {"NbBallBucketThreshold", 6},
                             {"ReduceBallCollisionWhenBucketBreaks", true},
                             {"HasHorizontalFinalBallBucket", true},
                             {"AllowMultiplierInBall", true},
                             {"MaxPixelRatio", 1.5}};
    file["m_Quality_High"]["NbBallPerCron"] = 1;
    file["m_Quality_High"]["CronFrequency"] = 0.2;
    file["m_Quality_High"]["NbBallMax"] = 50;
    file["m_Quality_High"]["BallRadius"] = 0.75;
    const QualityTiers tiers = QualityFile::Parse(file.dump(), "q.json");
    const QualityConfig& mid = tiers.m_Quality_Mid;
    EXPECT_EQ(mid.NbBallPerCron, 20);
    EXPECT_EQ(mid.CronFrequency, 0.001f);
    EXPECT_EQ(mid.NbBallMax, 50);
    EXPECT_EQ(mid.BallRadius, 1.3f);
    EXPECT_TRUE(mid.IsBallShrinkerActive);
    EXPECT_EQ(mid.NbBallBucketThreshold, 6);
    EXPECT_TRUE(mid.ReduceBallCollisionWhenBucketBreaks);
    EXPECT_TRUE(mid.HasHorizontalFinalBallBucket);
    EXPECT_TRUE(mid.AllowMultiplierInBall);
    EXPECT_EQ(mid.MaxPixelRatio, 1.5f);
    // 50 balls, one a tick of 0.2 s: a full pool in 10 s, the longest allowed.
    EXPECT_EQ(tiers.m_Quality_High.NbBallMax, 50);
    EXPECT_EQ(tiers.m_Quality_High.CronFrequency, 0.2f);
    // Absent fields keep the defaults of a new asset.
    const QualityConfig& low = tiers.m_Quality_Low;
    EXPECT_EQ(low.NbBallPerCron, 10);
    EXPECT_EQ(low.CronFrequency, 0.1f);
    EXPECT_EQ(low.BallRadius, 0.9f);
    EXPECT_FALSE(low.IsBallShrinkerActive);
    EXPECT_EQ(low.MaxPixelRatio, 2.0f);
}

TEST(QualityFile, TheLargestPoolLoadsWhenItComesOutInTime) {
    json file = json::parse(c_ValidQuality);
    // 2000 balls at 20 per tick take 100 ticks of 0.0625 s, or 6.25 s. With the default rate they
    // would take 20 s and be refused, so the rate has to be given along with the size.
    file["m_Quality_Low"] = {{"NbBallMax", 2000},
                             {"NbBallPerCron", 20},
                             {"CronFrequency", 0.0625},
                             {"NbBallBucketThreshold", 10}};
    EXPECT_EQ(QualityFile::Parse(file.dump(), "q.json").m_Quality_Low.NbBallMax, 2000);
}

TEST(QualityFile, EachBadValueIsReportedWithFileFieldAndValue) {
    struct Case {
        const char* pointer;
        std::optional<json> value; // empty: the field is removed
        const char* message;
    };
    const Case cases[] = {
        {"/m_Quality_Low/NbBallPerCron", 0,
         "q.json: m_Quality_Low.NbBallPerCron must be between 1 and 20, got 0"},
        {"/m_Quality_Low/NbBallPerCron", 21,
         "q.json: m_Quality_Low.NbBallPerCron must be between 1 and 20, got 21"},
        {"/m_Quality_Mid/CronFrequency", 0,
         "q.json: m_Quality_Mid.CronFrequency must be between 0.001 and 0.25, got 0"},
        {"/m_Quality_Mid/CronFrequency", 1,
         "q.json: m_Quality_Mid.CronFrequency must be between 0.001 and 0.25, got 1"},
        {"/m_Quality_Mid/CronFrequency", 0.26,
         "q.json: m_Quality_Mid.CronFrequency must be between 0.001 and 0.25, got 0.26"},
        {"/m_Quality_High/NbBallMax", 0,
         "q.json: m_Quality_High.NbBallMax must be at least 50 (fewer balls drag every pour "
         "out), got 0"},
        {"/m_Quality_High/NbBallMax", 49,
         "q.json: m_Quality_High.NbBallMax must be at least 50 (fewer balls drag every pour "
         "out), got 49"},
        {"/m_Quality_High/NbBallMax", 2001,
         "q.json: m_Quality_High.NbBallMax must be at most 2000 (it sizes the ball pool), got "
         "2001"},
        {"/m_Quality_High/NbBallMax", 2147483647,
         "q.json: m_Quality_High.NbBallMax must be at most 2000 (it sizes the ball pool), got "
         "2147483647"},
        {"/m_Quality_High/NbBallMax", 1e8,
         "q.json: m_Quality_High.NbBallMax must be an integer, got 100000000.0"},
        // A full pool comes out in NbBallMax / NbBallPerCron ticks: 10 s passes (the high tier
        // of ReadsEveryFieldOfATier), more does not.
        {"/m_Quality_Low",
         json{{"NbBallMax", 401}, {"CronFrequency", 0.25}, {"NbBallBucketThreshold", 10}},
         "q.json: m_Quality_Low.NbBallMax must come out within 10 s (NbBallMax / NbBallPerCron "
         "* CronFrequency), got 401 balls in 10.025 s"},
        {"/m_Quality_Mid/NbBallMax", 2000,
         "q.json: m_Quality_Mid.NbBallMax must come out within 10 s (NbBallMax / NbBallPerCron "
         "* CronFrequency), got 2000 balls in 20 s"},
        {"/m_Quality_High/BallRadius", 0.7,
         "q.json: m_Quality_High.BallRadius must be between 0.75 and 1.3, got 0.7"},
        {"/m_Quality_High/BallRadius", 1.31,
         "q.json: m_Quality_High.BallRadius must be between 0.75 and 1.3, got 1.31"},
        {"/m_Quality_Low/NbBallBucketThreshold", 5,
         "q.json: m_Quality_Low.NbBallBucketThreshold must be between 6 and 30, got 5"},
        {"/m_Quality_Low/NbBallBucketThreshold", 31,
         "q.json: m_Quality_Low.NbBallBucketThreshold must be between 6 and 30, got 31"},
        // A new asset's threshold of 0 is outside its range: a tier must set it.
        {"/m_Quality_Mid/NbBallBucketThreshold", std::nullopt,
         "q.json: m_Quality_Mid.NbBallBucketThreshold must be between 6 and 30, got 0"},
        {"/m_Quality_Mid", std::nullopt,
         "q.json: m_Quality_Mid is missing (the file gives all three tiers)"},
        {"/m_Quality_Mid", 3, "q.json: m_Quality_Mid must be a JSON object, got 3"},
        {"/m_Quality_Low/IsBallShrinkerActive", 1,
         "q.json: m_Quality_Low.IsBallShrinkerActive must be true or false, got 1"},
        {"/m_Quality_Low/MaxPixelRatio", 0.9,
         "q.json: m_Quality_Low.MaxPixelRatio must be between 1 and 4, got 0.9"},
        {"/m_Quality_High/MaxPixelRatio", 4.5,
         "q.json: m_Quality_High.MaxPixelRatio must be between 1 and 4, got 4.5"},
        {"/m_Quality_Mid/MaxPixelRatio", "2",
         "q.json: m_Quality_Mid.MaxPixelRatio must be a number, got \"2\""},
        {"/m_Quality_Low/NbBallMax", 50.5,
         "q.json: m_Quality_Low.NbBallMax must be an integer, got 50.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualityError(c.pointer, c.value), c.message) << c.pointer;
    }
}

// An unknown name is tolerated with a warning and does not stop the load, unlike the bad values
// above.
TEST(QualityFile, UnknownFieldsAreWarnedAbout) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    json file = json::parse(c_ValidQuality);
    // One letter away from NbBallMax, the kind of slip the warning makes visible; the tier still
    // has its proper NbBallMax.
    file["m_Quality_Low"]["NbBallsMax"] = 400;
    file["m_Quality_Ultra"] = json::object();
    // The tiers are discarded because only the log is checked; an exception here would fail the
    // test.
    QualityFile::Parse(file.dump(), "q.json");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "q.json: unknown field "
                                                            "m_Quality_Low.NbBallsMax"),
              1u);
    EXPECT_EQ(
        engine::Log::Count(engine::LogLevel::Warning, "q.json: unknown field m_Quality_Ultra"), 1u);
}
