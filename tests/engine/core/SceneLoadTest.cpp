/*
 * Checks how scenes replace one another: when a requested load takes place, which hooks the old
 * and new objects hear and in what order, what survives, and what lookups by type return. Most
 * tests start from a shared fixture with one scene running and a second registered. They request a
 * load, step the world, then compare the journal the recorders wrote with the expected lines. A
 * deferred request is carried out at the end of the next stepped frame, so results are read after
 * a step, while an immediate load can be checked straight away.
 */
#include "Recorder.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Handle;
using test::AddRecorderObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes pointers to recorders or to a type derived from them and keeps their order, so a test can
// check the order of a lookup as well as its content.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& recorders) {
    std::vector<std::string> names;
    for (const Recorder* recorder : recorders) {
        names.push_back(recorder->Name());
    }
    return names;
}

// Two scenes of two recorders each; "second" notes, as each object wakes, how many recorders
// the loaded scenes hold.
struct TwoScenes {
    Journal journal;
    test::TestWorld world;
    // Gets one entry for each waking of "c" or "d", so a single load of "second" adds two.
    std::vector<std::size_t> foundAtWake;

    TwoScenes() {
        world.GetScenes().Register("second", [this](engine::Scene& scene) {
            for (const char* name : {"c", "d"}) {
                // The hook is attached after the recorder has been added and is still heard,
                // because objects of a recipe wake only once the whole recipe has run.
                AddRecorderObject(scene, journal, name).onWake = [this](Recorder&) {
                    foundAtWake.push_back(world.GetScenes().FindObjectsOfType<Recorder>().size());
                };
            }
        });
        // "b" is a child of "a", so keeping or destroying the root takes both along.
        world.LoadScene("first", [this](engine::Scene& scene) {
            Recorder& a = AddRecorderObject(scene, journal, "a");
            AddRecorderObject(scene, journal, "b", &a.GetTransform());
        });
        // Gets the first-frame hooks of "a" and "b" out of the way; each of them has one update
        // behind it when a test begins.
        world.Step();
    }

    Recorder& Find(const std::string& name) {
        for (Recorder* recorder : world.GetScenes().FindObjectsOfType<Recorder>()) {
            if (recorder->Name() == name) {
                return *recorder;
            }
        }
        // A reference cannot stand for "not found", so a missing name ends the test with an
        // exception, which GoogleTest reports as a failure.
        throw std::runtime_error("no recorder " + name);
    }
};

TEST(SceneLoad, ReplacesTheActiveSceneAtTheEndOfTheFrame) {
    TwoScenes fixture;
    // The names bind to the fixture's members in the order they are declared, so adding or moving
    // a member there means changing this line in each test that has it.
    auto& [journal, world, foundAtWake] = fixture;
    Recorder& a = fixture.Find("a");
    // The load destroys both recorders, after which the reference is dangling; only the handles
    // may be asked about them.
    const Handle<Recorder> aHandle = a;
    const Handle<Recorder> bHandle = fixture.Find("b");
    std::string sceneInLateUpdate;
    // The request comes from the middle of a frame, while the old scene is still being updated.
    // The late update below shows that the rest of the frame plays out in that scene.
    a.onUpdate = [&](Recorder&) { world.GetScenes().LoadScene("second"); };
    a.onLateUpdate = [&](Recorder&) {
        sceneInLateUpdate = world.GetScene().GetName();
        EXPECT_TRUE(world.GetScenes().IsLoadPending());
    };
    journal.lines.clear();
    world.Step();

    EXPECT_EQ(sceneInLateUpdate, "first");
    EXPECT_EQ(world.GetScene().GetName(), "second");
    EXPECT_FALSE(world.GetScenes().IsLoadPending());
    EXPECT_TRUE(aHandle.IsEmpty());
    EXPECT_TRUE(bHandle.IsEmpty());
    // The old scene said goodbye before the new one woke, and the new one woke as a whole.
    EXPECT_THAT(journal.lines, ElementsAre("a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate",
                                           "a:Disabled", "a:Destroyed", "b:Disabled", "b:Destroyed",
                                           "c:Wake", "c:Enabled", "d:Wake", "d:Enabled"));
    // "c" already finds two recorders when it wakes, before "d" has woken: the scene is complete
    // by then, and the old pair is no longer found.
    EXPECT_THAT(foundAtWake, ElementsAre(2u, 2u));

    world.Step();
    // The new objects woke at the end of the previous frame, but their first frame and first
    // update belong to this one.
    EXPECT_THAT(journal.Of("c"),
                ElementsAre("Wake", "Enabled", "FirstFrame", "Update", "LateUpdate"));
    // Only "c" and "d" are left; the old scene's behaviours are no longer counted.
    EXPECT_EQ(world.GetScenes().GetBehaviourCount(), 2u);
}

TEST(SceneLoad, ObjectsKeptAcrossLoadsSurviveAndKeepUpdating) {
    TwoScenes fixture;
    auto& [journal, world, foundAtWake] = fixture;
    Recorder& b = fixture.Find("b");
    const Handle<Recorder> a = fixture.Find("a");
    // Asking for the child keeps its whole root.
    world.GetScenes().KeepAcrossLoads(b.GetGameObject());
    for (int load = 0; load < 3; ++load) {
        world.GetScenes().LoadScene("second");
        world.Step();
    }

    ASSERT_TRUE(a);
    EXPECT_EQ(journal.Count("a:Destroyed"), 0);
    EXPECT_EQ(journal.Count("b:Destroyed"), 0);
    // Three loads build three recorders named "c". The second and third loads each destroy the one
    // before, and the last is still alive.
    EXPECT_EQ(journal.Count("c:Destroyed"), 2);
    // One update comes from the fixture's own step and three from the loop, so no frame was missed
    // during a load.
    EXPECT_EQ(a->Updates(), 4);
    EXPECT_EQ(b.Updates(), 4);
    EXPECT_EQ(&a->GetGameObject().GetScene(), &world.GetScenes().GetPersistentScene());
    EXPECT_EQ(&b.GetGameObject().GetScene(), &world.GetScenes().GetPersistentScene());
    // The active scene first, in creation order, then the kept objects; and the reloaded
    // scene holds only its own objects.
    EXPECT_THAT(Names(world.GetScenes().FindObjectsOfType<Recorder>()),
                ElementsAre("c", "d", "a", "b"));
    EXPECT_EQ(world.GetScene().GetObjects().size(), 2u);
}

TEST(SceneLoad, UnknownSceneNameLogsAnErrorAndChangesNothing) {
    TwoScenes fixture;
    auto& [journal, world, foundAtWake] = fixture;
    world.GetScenes().LoadScene("nowhere");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "nowhere"), 1u);
    EXPECT_FALSE(world.GetScenes().IsLoadPending());
    // The immediate form refuses an unknown name in the same way, without first unloading the
    // scene that is running.
    world.GetScenes().LoadSceneNow("nowhere either");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "nowhere either"), 1u);
    world.Step();
    EXPECT_EQ(world.GetScene().GetName(), "first");
    EXPECT_EQ(journal.Count("a:Destroyed"), 0);

    // Nor does it cancel a valid request made earlier in the frame.
    world.GetScenes().LoadScene("second");
    // The bad name is turned down when the request is made, so it never takes the place of the
    // pending one.
    world.GetScenes().LoadScene("nowhere");
    world.Step();
    EXPECT_EQ(world.GetScene().GetName(), "second");
}

TEST(SceneLoad, TheLastRequestOfAFrameWins) {
    TwoScenes fixture;
    auto& [journal, world, foundAtWake] = fixture;
    world.GetScenes().Register(
        "third", [&](engine::Scene& scene) { AddRecorderObject(scene, journal, "e"); });
    world.GetScenes().LoadScene("second");
    // Replaces the pending request instead of queuing behind it: "second" is never built, which
    // the empty record of "c" confirms.
    world.GetScenes().LoadScene("third");
    world.Step();
    EXPECT_EQ(world.GetScene().GetName(), "third");
    EXPECT_THAT(journal.Of("c"), IsEmpty());
    EXPECT_THAT(Names(world.GetScenes().FindObjectsOfType<Recorder>()), ElementsAre("e"));
}

// Objects spawned by the old scene's callbacks while it unloads go with it, properly.
TEST(SceneLoad, ObjectsSpawnedWhileTheOldSceneUnloadsGoWithIt) {
    TwoScenes fixture;
    auto& [journal, world, foundAtWake] = fixture;
    Handle<GameObject> spawned;
    // This runs in the middle of the unload, when the new scene does not exist yet, so the object
    // is created in the scene that is going away.
    fixture.Find("a").onDestroyed = [&](Recorder&) {
        spawned = &GameObject::Create("spawned");
        spawned->AddComponent<Recorder>(journal, "spawned");
    };
    world.GetScenes().LoadScene("second");
    world.Step(2);
    EXPECT_TRUE(spawned.IsEmpty());
    // It woke as soon as it was created and was then taken down like the rest. There is no first
    // frame between, because no update came before its end.
    EXPECT_THAT(journal.Of("spawned"), ElementsAre("Wake", "Enabled", "Disabled", "Destroyed"));
    EXPECT_THAT(Names(world.GetScenes().FindObjectsOfType<Recorder>()), ElementsAre("c", "d"));
    EXPECT_EQ(world.GetScenes().GetBehaviourCount(), 2u);
}

TEST(SceneLoad, FindObjectsOfTypeSkipsInactiveObjectsAndCountsEveryMatch) {
    Journal journal;
    test::TestWorld world;
    world.LoadScene("level", [&](engine::Scene& scene) {
        GameObject& twice = scene.CreateObject("twice");
        twice.AddComponent<Recorder>(journal, "twice1");
        twice.AddComponent<test::OtherRecorder>(journal, "twice2");
        GameObject& hidden = scene.CreateObject("hidden");
        hidden.AddComponent<Recorder>(journal, "hidden");
        AddRecorderObject(scene, journal, "hiddenChild", &hidden.GetTransform());
        // Deactivating the parent hides its child too, though the child was never switched off
        // itself.
        hidden.SetActive(false);
        // Here the behaviour is switched off and its object stays active. The lookup goes by the
        // object's state, so this recorder is still found.
        AddRecorderObject(scene, journal, "disabled").SetEnabled(false);
        scene.CreateObject("empty");
        scene.CreateObject("other").AddComponent<test::OtherRecorder>(journal, "other");
    });
    engine::SceneManager& scenes = world.GetScenes();
    // Asking for the base type also finds the derived recorders, and an object carrying two
    // matches is listed twice, in the order they were added.
    EXPECT_THAT(Names(scenes.FindObjectsOfType<Recorder>()),
                ElementsAre("twice1", "twice2", "disabled", "other"));
    EXPECT_THAT(Names(scenes.FindObjectsOfType<test::OtherRecorder>()),
                ElementsAre("twice2", "other"));
    // The single lookup gives the first entry of the list above.
    EXPECT_EQ(scenes.FindObjectOfType<test::OtherRecorder>()->Name(), "twice2");

    // Objects are listed in creation order: index 0 is "twice" and index 1 is "hidden".
    world.GetScene().GetObjects()[0]->SetActive(false);
    EXPECT_THAT(Names(scenes.FindObjectsOfType<Recorder>()), ElementsAre("disabled", "other"));
    world.GetScene().GetObjects()[1]->SetActive(true);
    // The reactivated pair returns at its place by creation, ahead of "disabled", not at the end.
    EXPECT_THAT(Names(scenes.FindObjectsOfType<Recorder>()),
                ElementsAre("hidden", "hiddenChild", "disabled", "other"));
}

// The notification comes once per load, with the new scene, after its objects have woken and
// before any first frame, whether the load is deferred or at once.
TEST(SceneLoad, SceneLoadedIsRaisedOnceTheRecipeHasBuiltTheScene) {
    TwoScenes scenes;
    std::vector<std::string> loaded;
    scenes.world.GetScenes().sceneLoaded.Add([&](engine::Scene& scene) {
        loaded.push_back(scene.GetName());
        // Writing the marker to the recorders' own journal gives it a position that can be
        // compared with their hooks.
        scenes.journal.lines.push_back("sceneLoaded");
    });
    scenes.journal.lines.clear();
    scenes.world.GetScenes().LoadScene("second");
    EXPECT_THAT(loaded, IsEmpty()) << "a deferred load happens at the end of the frame";
    scenes.world.Step();
    EXPECT_THAT(loaded, ElementsAre("second"));
    const std::ptrdiff_t raised = scenes.journal.IndexOf("sceneLoaded");
    // "d" is the last object to wake, so coming after it means coming after all of them.
    EXPECT_GT(raised, scenes.journal.IndexOf("d:Wake"));
    // The first frame of "c" belongs to the step after the load. Lines are only appended, so the
    // position taken earlier still holds.
    scenes.world.Step();
    EXPECT_LT(raised, scenes.journal.IndexOf("c:FirstFrame"));

    scenes.world.GetScenes().LoadSceneNow("first");
    // No step comes between: an immediate load has raised the notification by the time the call
    // returns.
    EXPECT_THAT(loaded, ElementsAre("second", "first"));
    scenes.world.GetScenes().LoadScene("nowhere");
    scenes.world.Step();
    EXPECT_EQ(loaded.size(), 2u) << "an unknown name loads nothing";
}

} // namespace
