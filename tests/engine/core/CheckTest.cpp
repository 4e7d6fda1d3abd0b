/*
 * Broken preconditions must end the process with a message that names the rule, and a condition
 * that holds must have no effect. The death tests first build a legal state, then make one
 * forbidden call inside EXPECT_DEATH, which runs it in a child process and matches the child's
 * standard error against a regular expression. The parent survives, so several deaths can be tried
 * on the same state. The patterns quote the checks' wording, so rewording a check breaks them.
 */
#include "engine/core/Check.h"

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Scene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::Journal;
using test::Recorder;

// Checks stay on in every build: these run the same with and without NDEBUG.
class CheckDeathTest : public ::testing::Test {
protected:
    // In this style the child starts the test binary again and reruns the test up to the death
    // statement, so the setup before it must give the same result each time.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CheckDeathTest, AFailedCheckNamesTheConditionWhatWasExpectedAndWhere) {
    const int size = 2;
    EXPECT_DEATH(CASCADE_CHECK(size > 3, "more than three of them"),
                 "CheckTest\\.cpp:[0-9]+: check failed: size > 3\n  expected more than three of "
                 "them");
}

TEST_F(CheckDeathTest, AHeldCheckDoesNothing) {
    int evaluated = 0;
    // The increment would leave 0 if the check were left out of a build, and 2 if the condition
    // were evaluated twice.
    CASCADE_CHECK(++evaluated == 1, "one evaluation");
    EXPECT_EQ(evaluated, 1);
}

TEST_F(CheckDeathTest, AHandleToADestroyedObjectCannotBeDereferenced) {
    Journal journal; // outlives the recorders, which write to it until they go
    test::TestWorld world;
    engine::Handle<Recorder> handle;
    world.LoadScene("one", [&](engine::Scene& scene) {
        handle = &test::AddRecorderObject(scene, journal, "gone");
    });
    ASSERT_EQ(handle->Name(), "gone");
    engine::Destroy(handle->GetGameObject());
    // Destruction waits for the end of the frame, so the handle empties only after this step.
    world.Step();
    ASSERT_TRUE(handle.IsEmpty());
    EXPECT_DEATH((void)handle->Name(), "expected a handle to a live object");
    EXPECT_DEATH((void)*handle, "expected a handle to a live object");
}

TEST_F(CheckDeathTest, AnEmptyQueueHasNoFrontToTakeOrRead) {
    engine::RingQueue<int> queue;
    // One push and one pop leave a queue that was used and is now empty, so even index 0 is out of
    // range.
    queue.push_back(1);
    queue.pop_front();
    EXPECT_DEATH(queue.pop_front(), "pop_front\\(\\) of a queue that holds an element");
    EXPECT_DEATH((void)queue.front(), "front\\(\\) of a queue that holds an element");
    EXPECT_DEATH((void)queue[0], "an index below size\\(\\)");
}

TEST_F(CheckDeathTest, AChildIsCreatedInItsParentsScene) {
    test::TestWorld world;
    world.LoadScene("one", [](engine::Scene& scene) { scene.CreateObject("root"); });
    engine::Scene& active = world.GetScene();
    // This parent lives in the persistent scene, not in the active one that is asked to create the
    // child.
    engine::Transform& kept =
        world.GetScenes().GetPersistentScene().CreateObject("kept").GetTransform();
    EXPECT_DEATH(active.CreateObject("child", &kept), "a child created in its parent's scene");
}

TEST_F(CheckDeathTest, ARecipeCannotLoadAnotherSceneAtOnce) {
    test::TestWorld world;
    world.GetScenes().Register("inner", [](engine::Scene&) {});
    // Registering runs nothing; the inner load is asked for only while the recipe of "outer" is
    // running.
    world.GetScenes().Register(
        "outer", [&world](engine::Scene&) { world.GetScenes().LoadSceneNow("inner"); });
    EXPECT_DEATH(world.GetScenes().LoadSceneNow("outer"), "one scene load at a time");
}

// A behaviour asking for a load waits for the end of the frame; one loading at once would
// destroy the pass's members under it.
TEST_F(CheckDeathTest, ABehaviourCannotLoadASceneInTheMiddleOfAPass) {
    Journal journal; // outlives the recorders, which write to it until they go
    test::TestWorld world;
    world.GetScenes().Register("next", [](engine::Scene&) {});
    world.LoadScene("one", [&](engine::Scene& scene) {
        // Set during the build but called from Step, so the load comes in the middle of the update
        // pass.
        test::AddRecorderObject(scene, journal, "loader").onUpdate = [&world](Recorder&) {
            world.GetScenes().LoadSceneNow("next");
        };
    });
    EXPECT_DEATH(world.Step(2), "LoadSceneNow outside the frame's passes");
}

} // namespace
