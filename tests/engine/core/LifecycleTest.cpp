/*
 * Builds small scenes in a test world, steps them frame by frame and checks which hooks the
 * behaviours heard and in what order. Recorder components append name-prefixed lines to a Journal,
 * which the tests read back per object, or by index to compare one object with another. A scene's
 * recipe runs inside LoadScene and the wakes come after it, so callbacks and flags set in the
 * recipe are in place before the first wake. The journal is declared before the world, so it
 * outlives the recorders that write to it.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::AddRecorderObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The wait comes before the increment, so starting the sequence counts nothing by itself and two
// steps after the start give 2. The loop has no exit, so it ends only when stopped from outside.
engine::Routine Ticker(int& ticks) {
    for (;;) {
        co_await engine::NextFrame{};
        ++ticks;
    }
}

TEST(Lifecycle, EveryObjectOfALoadedSceneWakesBeforeAnyFirstFrame) {
    Journal journal;
    test::TestWorld world;
    std::vector<std::size_t> foundAtWake;
    world.LoadScene("level", [&](engine::Scene& scene) {
        Recorder& a = AddRecorderObject(scene, journal, "a");
        AddRecorderObject(scene, journal, "b");
        AddRecorderObject(scene, journal, "child", &a.GetTransform());
        AddRecorderObject(scene, journal, "c");
        // All four objects exist by now, so one loop can arm them. If wakes ran as components were
        // added, these callbacks would be set too late and foundAtWake would stay empty.
        for (const auto& object : scene.GetObjects()) {
            object->GetComponent<Recorder>()->onWake = [&](Recorder&) {
                foundAtWake.push_back(world.GetScenes().FindObjectsOfType<Recorder>().size());
            };
        }
        journal.lines.push_back("recipe:Done");
    });
    // Two frames tell the one-time hook from the repeating ones: FirstFrame may show up once,
    // Update and LateUpdate twice.
    world.Step(2);

    // Each wake saw every object of the scene: none woke while the recipe was still building.
    EXPECT_THAT(foundAtWake, ElementsAre(4u, 4u, 4u, 4u));
    // Starts below any valid index so that the first wake found replaces it. The latest of the
    // four wakes is then compared with the first frame of "a", the object created first.
    std::ptrdiff_t lastWake = -1;
    for (const char* name : {"a", "b", "child", "c"}) {
        const std::string prefix = std::string(name) + ":";
        EXPECT_GT(journal.IndexOf(prefix + "Wake"), journal.IndexOf("recipe:Done")) << name;
        EXPECT_LT(journal.IndexOf(prefix + "Wake"), journal.IndexOf(prefix + "Enabled")) << name;
        lastWake = std::max(lastWake, journal.IndexOf(prefix + "Wake"));
        EXPECT_THAT(journal.Of(name), ElementsAre("Wake", "Enabled", "FirstFrame", "Update",
                                                  "LateUpdate", "Update", "LateUpdate"))
            << name;
    }
    EXPECT_LT(lastWake, journal.IndexOf("a:FirstFrame"));
    // The first-frame pass runs for everyone before the update pass.
    EXPECT_LT(journal.IndexOf("c:FirstFrame"), journal.IndexOf("a:Update"));
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnlyWhenActivated) {
    Journal journal;
    test::TestWorld world;
    engine::GameObject* before = nullptr;
    engine::GameObject* after = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        // Deactivated before its behaviour is added, and after (while its wake is queued).
        before = &scene.CreateObject("before");
        before->SetActive(false);
        before->AddComponent<Recorder>(journal, "before");
        AddRecorderObject(scene, journal, "child", &before->GetTransform());
        Recorder& late = AddRecorderObject(scene, journal, "after");
        // Kept as a GameObject pointer because the activation below goes through the object, not
        // through its behaviour.
        after = &late.GetGameObject();
        after->SetActive(false);
    });
    world.Step(3);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(before->GetComponent<Recorder>()->HasWoken());

    // Activation delivers Wake and Enabled inside the call, before any step. The child was never
    // deactivated itself; it stayed silent because of its parent and wakes along with it.
    before->SetActive(true);
    after->SetActive(true);
    for (const char* name : {"before", "child", "after"}) {
        EXPECT_THAT(journal.Of(name), ElementsAre("Wake", "Enabled")) << name;
    }
    world.Step();
    for (const char* name : {"before", "child", "after"}) {
        EXPECT_THAT(journal.Of(name),
                    ElementsAre("Wake", "Enabled", "FirstFrame", "Update", "LateUpdate"))
            << name;
    }
}

TEST(Lifecycle, DeactivationDisablesAndStopsSequencesReactivationOnlyReenables) {
    Journal journal;
    test::TestWorld world;
    Recorder* parent = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        parent = &AddRecorderObject(scene, journal, "parent");
        AddRecorderObject(scene, journal, "child", &parent->GetTransform());
    });
    world.Step();
    int ticks = 0;
    // A nonzero id means the sequence was accepted. The two steps that follow resume it once each,
    // so ticks is 2 before the deactivation.
    ASSERT_NE(parent->StartRoutine(Ticker(ticks)), 0u);
    world.Step(2);
    ASSERT_EQ(ticks, 2);

    // Drops the start-up lines so that the lists below begin at the deactivation.
    journal.lines.clear();
    parent->GetGameObject().SetActive(false);
    EXPECT_THAT(journal.Of("parent"), ElementsAre("Disabled"));
    EXPECT_THAT(journal.Of("child"), ElementsAre("Disabled"));
    EXPECT_FALSE(parent->IsActiveAndEnabled());
    // The count falls to zero within SetActive itself, without waiting for a frame to clean up.
    EXPECT_EQ(world.GetEngine().GetScheduler().GetRoutineCount(), 0u);
    world.Step(3);
    EXPECT_EQ(ticks, 2);
    // The two lines are the Disabled of parent and child; three inactive frames added nothing.
    EXPECT_EQ(journal.lines.size(), 2u);

    parent->GetGameObject().SetActive(true);
    world.Step();
    // Neither Wake nor FirstFrame appears again, since both were heard before the deactivation.
    EXPECT_THAT(journal.Of("parent"), ElementsAre("Disabled", "Enabled", "Update", "LateUpdate"));
    EXPECT_THAT(journal.Of("child"), ElementsAre("Disabled", "Enabled", "Update", "LateUpdate"));
    EXPECT_EQ(ticks, 2) << "a stopped sequence stays stopped";
}

TEST(Lifecycle, DisabledBehaviourWakesButWaitsForEnableBeforeItsFirstFrame) {
    Journal journal;
    test::TestWorld world;
    Recorder* recorder = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        recorder = &AddRecorderObject(scene, journal, "r");
        // Disabled while its wake is still pending, so it later hears Wake alone, with no Enabled
        // or Disabled line.
        recorder->SetEnabled(false);
    });
    world.Step(2);
    EXPECT_THAT(journal.Of("r"), ElementsAre("Wake"));

    recorder->SetEnabled(true);
    world.Step();
    // This adds the closing Disabled, and the step after it must add nothing more.
    recorder->SetEnabled(false);
    world.Step();
    EXPECT_THAT(journal.Of("r"),
                ElementsAre("Wake", "Enabled", "FirstFrame", "Update", "LateUpdate", "Disabled"));
}

TEST(Lifecycle, BehaviourAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    Journal journal;
    test::TestWorld world;
    engine::GameObject* host = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) { host = &scene.CreateObject("host"); });
    // Gets the load and its first frames over with, so the component below is added to a running
    // scene.
    world.Step(2);

    host->AddComponent<Recorder>(journal, "late");
    EXPECT_THAT(journal.Of("late"), ElementsAre("Wake", "Enabled"));
    world.Step();
    EXPECT_THAT(journal.Of("late"),
                ElementsAre("Wake", "Enabled", "FirstFrame", "Update", "LateUpdate"));
}

// An object created from inside one of the frame's passes wakes at once but takes no part in
// that frame's passes: its first frame comes with the next frame.
class CreatedDuringPass : public ::testing::TestWithParam<const char*> {};

TEST_P(CreatedDuringPass, StartsInTheNextFrame) {
    const std::string hook = GetParam();
    Journal journal;
    test::TestWorld world;
    bool spawned = false;
    Recorder::Action spawn = [&](Recorder&) {
        // Update and LateUpdate repeat each frame, so without this guard the second step would
        // create another object and mix its lines into the same name.
        if (!spawned) {
            spawned = true;
            engine::GameObject::Create("spawned").AddComponent<Recorder>(journal, "spawned");
        }
    };
    world.LoadScene("level", [&](engine::Scene& scene) {
        Recorder& spawner = AddRecorderObject(scene, journal, "spawner");
        (hook == "FirstFrame" ? spawner.onFirstFrame
         : hook == "Update"   ? spawner.onUpdate
                              : spawner.onLateUpdate) = spawn;
    });
    world.Step();
    ASSERT_TRUE(spawned);
    // Holds even for "FirstFrame", where the update and late-update passes of the same frame were
    // still to come.
    EXPECT_THAT(journal.Of("spawned"), ElementsAre("Wake", "Enabled"));
    world.Step();
    EXPECT_THAT(journal.Of("spawned"),
                ElementsAre("Wake", "Enabled", "FirstFrame", "Update", "LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, CreatedDuringPass,
                         ::testing::Values("FirstFrame", "Update", "LateUpdate"));

TEST(Lifecycle, QuitIsAnnouncedOnceBeforeAnythingIsDestroyed) {
    Journal journal;
    test::TestWorld world;
    Recorder* recorder = nullptr;
    world.LoadScene(
        "level", [&](engine::Scene& scene) { recorder = &AddRecorderObject(scene, journal, "r"); });
    // Tested after both steps to show that the recorder still exists once the quit has been
    // announced.
    engine::Handle<Recorder> handle = recorder;
    // Calls Quit in both frames, yet Quitting is expected once. It falls between the LateUpdate of
    // the first frame and the Update of the second, so the frame that asks to quit still
    // completes.
    recorder->onUpdate = [&](Recorder&) { world.GetEngine().Quit(); };
    world.Step(2);
    EXPECT_THAT(journal.Of("r"), ElementsAre("Wake", "Enabled", "FirstFrame", "Update",
                                             "LateUpdate", "Quitting", "Update", "LateUpdate"));
    EXPECT_TRUE(handle);
}

} // namespace
