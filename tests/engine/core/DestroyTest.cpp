/*
 * Destroying is a request that is carried out at the end of the frame, and these tests follow
 * objects and behaviours through it. Recorders write their callbacks into a Journal as name and
 * event, Handles show whether a target still exists, and world.Step runs the frames in which
 * requests take effect. The cases cover hierarchies, repeated requests, lone behaviours, callbacks
 * that destroy or create more objects, and shutdown. Each journal is declared before its world,
 * since the recorders still write to it while the world is torn down.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST(Destroy, DestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
    Journal journal;
    test::TestWorld world;
    Recorder* killer = nullptr;
    Recorder* victim = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        killer = &AddRecorderObject(scene, journal, "killer");
        victim = &AddRecorderObject(scene, journal, "victim");
        AddRecorderObject(scene, journal, "kid", &victim->GetTransform());
    });
    world.Step();
    // Handles are taken while the objects exist, because they turn empty when their target goes,
    // whereas the raw pointers would be left dangling.
    const Handle<GameObject> victimObject = victim->GetGameObject();
    const Handle<Recorder> victimRecorder = victim;
    const Handle<GameObject> kid = victim->GetTransform().GetChild(0).GetGameObject();

    bool usableInUpdate = false;
    bool usableInLateUpdate = false;
    killer->onUpdate = [&](Recorder&) {
        // Requested in the middle of a frame, so the checks that follow, and the late update after
        // them, see an object that is marked but still complete with its component and child.
        engine::Destroy(*victimObject);
        usableInUpdate = victimObject && victimObject->IsBeingDestroyed() &&
                         victimObject->GetComponent<Recorder>() == victimRecorder.Get() &&
                         victimObject->GetTransform().GetChildCount() == 1;
    };
    killer->onLateUpdate = [&](Recorder&) {
        usableInLateUpdate =
            victimObject && victimRecorder && kid && journal.Count("victim:Destroyed") == 0;
    };
    journal.lines.clear();
    world.Step();

    EXPECT_TRUE(usableInUpdate);
    EXPECT_TRUE(usableInLateUpdate);
    EXPECT_TRUE(victimObject.IsEmpty());
    EXPECT_TRUE(victimRecorder.IsEmpty());
    EXPECT_TRUE(kid.IsEmpty());
    for (const char* name : {"victim", "kid"}) {
        const std::string prefix = std::string(name) + ":";
        // The kid was never destroyed by name, yet it gets the same two callbacks as its parent,
        // once each and in the same order.
        EXPECT_EQ(journal.Count(prefix + "Disabled"), 1) << name;
        EXPECT_EQ(journal.Count(prefix + "Destroyed"), 1) << name;
        EXPECT_LT(journal.IndexOf(prefix + "Disabled"), journal.IndexOf(prefix + "Destroyed"));
    }

    // The update callback dereferences victimObject, which is empty by now, so it must not run
    // again. The late update callback can stay, because its check stops at the empty handle.
    killer->onUpdate = nullptr;
    journal.lines.clear();
    world.Step(2);
    EXPECT_THAT(journal.Of("victim"), IsEmpty());
    EXPECT_THAT(journal.Of("kid"), IsEmpty());
}

TEST(Destroy, ChildrenGoWithTheirParentButAParentOutlivesItsChild) {
    Journal journal;
    test::TestWorld world;
    Recorder* parent = nullptr;
    Recorder* child = nullptr;
    Recorder* grandchild = nullptr;
    Recorder* otherChild = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        parent = &AddRecorderObject(scene, journal, "parent");
        child = &AddRecorderObject(scene, journal, "child", &parent->GetTransform());
        grandchild = &AddRecorderObject(scene, journal, "grandchild", &child->GetTransform());
        otherChild = &AddRecorderObject(scene, journal, "otherChild", &parent->GetTransform());
        AddRecorderObject(scene, journal, "sibling");
    });
    world.Step();

    // A leaf goes first, on its own: the parent must drop it from its child list and live on.
    engine::Destroy(otherChild->GetGameObject());
    world.Step();
    ASSERT_EQ(parent->GetTransform().GetChildCount(), 1u);
    EXPECT_EQ(&parent->GetTransform().GetChild(0), &child->GetTransform());
    EXPECT_EQ(journal.Count("parent:Destroyed"), 0);
    EXPECT_EQ(journal.Count("otherChild:Destroyed"), 1);

    // Only the topmost object is destroyed below, so the other two handles show that the request
    // reaches two levels down.
    const Handle<GameObject> handles[] = {parent->GetGameObject(), child->GetGameObject(),
                                          grandchild->GetGameObject()};
    engine::Destroy(parent->GetGameObject());
    world.Step();
    for (const Handle<GameObject>& handle : handles) {
        EXPECT_TRUE(handle.IsEmpty());
    }
    // otherChild is in the list too, since taking down its former parent must not send its
    // callbacks a second time.
    for (const char* name : {"parent", "child", "grandchild", "otherChild"}) {
        EXPECT_EQ(journal.Count(std::string(name) + ":Disabled"), 1) << name;
        EXPECT_EQ(journal.Count(std::string(name) + ":Destroyed"), 1) << name;
    }
    ASSERT_EQ(world.GetScene().GetObjects().size(), 1u);
    EXPECT_EQ(world.GetScene().GetObjects()[0]->GetName(), "sibling");
    // Only the sibling's recorder may remain registered; a higher count would mean that a
    // destroyed behaviour was still on the engine's list.
    EXPECT_EQ(world.GetScenes().GetBehaviourCount(), 1u);
}

TEST(Destroy, DestroyingTwiceOrThroughSeveralRoutesIsHarmless) {
    Journal journal;
    test::TestWorld world;
    Recorder* parent = nullptr;
    Recorder* child = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        parent = &AddRecorderObject(scene, journal, "parent");
        child = &AddRecorderObject(scene, journal, "child", &parent->GetTransform());
    });
    world.Step();
    // The behaviour and the child first, then the object twice.
    engine::Destroy(*parent);
    // The raw pointers stay valid through all of these calls, because nothing is removed before
    // the next Step. The child is requested through its object, through its parent and as a
    // behaviour, and still has to go just once.
    engine::Destroy(child->GetGameObject());
    engine::Destroy(parent->GetGameObject());
    engine::Destroy(parent->GetGameObject());
    engine::Destroy(*child);
    world.Step(2);
    EXPECT_EQ(journal.Count("parent:Destroyed"), 1);
    EXPECT_EQ(journal.Count("child:Destroyed"), 1);
    EXPECT_EQ(journal.Count("parent:Disabled"), 1);
    EXPECT_THAT(world.GetScene().GetObjects(), IsEmpty());
    EXPECT_EQ(world.GetScenes().GetBehaviourCount(), 0u);
}

TEST(Destroy, OnlyWokenBehavioursHearDestroyedAndOnlyEnabledOnesHearDisabled) {
    Journal journal;
    test::TestWorld world;
    Recorder* asleep = nullptr;
    Recorder* disabled = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        GameObject& inactive = scene.CreateObject("inactive");
        // Switched off before the recorder is added, so the recorder is never woken and its
        // journal stays empty right through its destruction.
        inactive.SetActive(false);
        asleep = &inactive.AddComponent<Recorder>(journal, "asleep");
        disabled = &AddRecorderObject(scene, journal, "disabled");
        // Disabled while the scene is still loading, which is early enough that Enabled is never
        // sent. Wake still comes, as the object is active, and so Destroyed comes too, but no
        // Disabled.
        disabled->SetEnabled(false);
    });
    world.Step();
    const Handle<Recorder> asleepHandle = asleep;
    engine::Destroy(asleep->GetGameObject());
    engine::Destroy(*disabled);
    world.Step();
    EXPECT_TRUE(asleepHandle.IsEmpty());
    EXPECT_THAT(journal.Of("asleep"), IsEmpty());
    EXPECT_THAT(journal.Of("disabled"), ElementsAre("Wake", "Destroyed"));
}

TEST(Destroy, DestroyingALoneBehaviourKeepsItsObject) {
    Journal journal;
    test::TestWorld world;
    GameObject* object = nullptr;
    Recorder* first = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        object = &scene.CreateObject("object");
        first = &object->AddComponent<Recorder>(journal, "first");
        object->AddComponent<test::OtherRecorder>(journal, "second");
    });
    world.Step();
    const Handle<GameObject> objectHandle = object;
    const Handle<Recorder> firstHandle = first;

    engine::Destroy(*first);
    EXPECT_TRUE(firstHandle);
    EXPECT_TRUE(first->IsBeingDestroyed());
    EXPECT_EQ(object->GetComponent<Recorder>(), first) << "found until the end of the frame";
    // Cleared after the request, so the Disabled and Destroyed found below were sent during the
    // Step and not by Destroy itself.
    journal.lines.clear();
    world.Step(2);

    EXPECT_TRUE(objectHandle);
    EXPECT_TRUE(firstHandle.IsEmpty());
    EXPECT_FALSE(object->IsBeingDestroyed());
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    // With first gone, a search for the base class finds the remaining OtherRecorder, so both
    // searches return the same component.
    EXPECT_EQ(object->GetComponent<Recorder>(), object->GetComponent<test::OtherRecorder>());
    // No Update or LateUpdate appears: a behaviour destroyed between two frames is not updated
    // again, while its neighbour gets both frames in full.
    EXPECT_THAT(journal.Of("first"), ElementsAre("Disabled", "Destroyed"));
    EXPECT_THAT(journal.Of("second"), ElementsAre("Update", "LateUpdate", "Update", "LateUpdate"));
}

TEST(Destroy, ObjectsDestroyedByDestroyCallbacksGoAtTheSameEndOfFrame) {
    Journal journal;
    test::TestWorld world;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        first = &AddRecorderObject(scene, journal, "first");
        second = &AddRecorderObject(scene, journal, "second");
    });
    const Handle<Recorder> secondHandle = second;
    // This request is made while the end of the frame is already being worked through. The single
    // Step below must still take second with it, so requests added during that work cannot wait
    // for the next frame.
    first->onDestroyed = [&](Recorder&) { engine::Destroy(secondHandle->GetGameObject()); };
    world.Step();
    engine::Destroy(first->GetGameObject());
    world.Step();
    EXPECT_TRUE(secondHandle.IsEmpty());
    EXPECT_EQ(journal.Count("second:Destroyed"), 1);
}

// A destroy callback that creates objects: a root spawned by a dying object lives on, a child
// spawned under the dying object goes with it (and is destroyed properly: nothing dangles).
TEST(Destroy, ObjectsSpawnedByDestroyCallbacksAreLookedAfter) {
    Journal journal;
    test::TestWorld world;
    Recorder* dying = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        dying = &AddRecorderObject(scene, journal, "dying");
    });
    Handle<GameObject> root;
    Handle<GameObject> child;
    // Disabled comes before Destroyed, so the dying object can still take a child at this point,
    // and that child has to be torn down along with it.
    dying->onDisabled = [&](Recorder& self) {
        child = &GameObject::Create("child", &self.GetTransform());
        child->AddComponent<Recorder>(journal, "child");
        root = &GameObject::Create("root");
        root->AddComponent<Recorder>(journal, "root");
    };
    world.Step();
    engine::Destroy(dying->GetGameObject());
    world.Step(2);

    ASSERT_TRUE(root);
    // The root appears at the end of the first of the two frames, so only the second one updates
    // it.
    EXPECT_EQ(root->GetComponent<Recorder>()->Updates(), 1);
    EXPECT_TRUE(child.IsEmpty());
    // The child is woken and enabled on creation, then taken down without an Update, so its
    // callbacks still come in matching pairs.
    EXPECT_THAT(journal.Of("child"), ElementsAre("Wake", "Enabled", "Disabled", "Destroyed"));
    EXPECT_EQ(world.GetScenes().GetBehaviourCount(), 1u);
}

// At shutdown everything is destroyed while the engine still exists, including what the
// destroy callbacks of the last objects create.
TEST(Destroy, ShutdownDestroysEverythingWhileTheEngineExists) {
    Journal journal;
    std::vector<bool> engineExisted;
    {
        test::TestWorld world;
        world.LoadScene("level", [&](engine::Scene& scene) {
            AddRecorderObject(scene, journal, "last").onDestroyed = [&](Recorder&) {
                engine::GameObject::Create("spawned")
                    .AddComponent<Recorder>(journal, "spawned")
                    .onDestroyed = [&](Recorder&) {
                    // Runs during shutdown, for an object that was itself created during shutdown.
                    // The vector ends up with exactly one entry, so the callback ran once, and its
                    // value says that the engine was still there.
                    engineExisted.push_back(engine::Engine::Exists());
                };
            };
        });
        world.Step();
    }
    EXPECT_THAT(journal.Of("spawned"), ElementsAre("Wake", "Enabled", "Disabled", "Destroyed"));
    EXPECT_THAT(engineExisted, ElementsAre(true));
}

} // namespace
