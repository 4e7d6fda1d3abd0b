/*
 * Checks that a handle follows one particular object and reads empty once that object is gone,
 * even if a new object takes over its slot. Plain Thing objects are created and freed directly,
 * while game objects and behaviours go through a TestWorld, where Destroy takes effect after a
 * Step. Conversions to base classes, copies, resets and null handles are covered as well.
 */
#include "Recorder.h"
#include "engine/core/Object.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Handle;
using engine::Object;

struct Thing : Object {
    int value = 0;
};

// A base that is not an Object comes first, so an Object* and a Tagged* of the same thing
// differ in address: a handle must convert properly, not reinterpret.
struct Payload {
    virtual ~Payload() = default;
    int payload = 7;
};
// Thing carries the Object part, so converting to Handle<Thing> or Handle<Object> has to give the
// address of that second base, as static_cast does.
struct Tagged : Payload, Thing {};

TEST(Handle, ReadsEmptyOnceItsObjectIsGoneEvenWhenTheSlotIsReused) {
    auto first = std::make_unique<Thing>();
    const Handle<Thing> handle = first.get();
    // The id is copied now because the object can't be asked for it after the reset.
    const engine::ObjectId oldId = first->Id();
    ASSERT_EQ(handle.Get(), first.get());
    first.reset();
    EXPECT_TRUE(handle.IsEmpty());

    auto second = std::make_unique<Thing>();
    // An assertion, not an expectation: without a reused slot the checks below would pass while
    // proving nothing. The same index with a different id is what tells the two objects apart.
    ASSERT_EQ(second->Id().index, oldId.index) << "the test needs the freed slot reused";
    EXPECT_NE(second->Id(), oldId);
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Object::Find(oldId), nullptr);
    EXPECT_EQ(Handle<Thing>(second.get()).Get(), second.get());
    EXPECT_FALSE(handle == Handle<Thing>(second.get()));
}

TEST(Handle, GameObjectHandleReadsEmptyAfterDestroyAndSlotReuse) {
    test::TestWorld world;
    world.LoadScene("level", [](engine::Scene& scene) { scene.CreateObject("first"); });
    const Handle<engine::GameObject> handle = world.GetScene().GetObjects()[0].get();
    engine::Destroy(*handle);
    // Destroy only marks the object; the step ends the frame and frees the slot for the next
    // Create.
    world.Step();
    ASSERT_TRUE(handle.IsEmpty());

    engine::GameObject& reuser = engine::GameObject::Create("reuser");
    ASSERT_EQ(reuser.Id().index, handle.Id().index) << "the test needs the freed slot reused";
    EXPECT_TRUE(handle.IsEmpty());
}

TEST(Handle, ConvertsToABaseClassAndFindsTheSameObject) {
    Tagged tagged;
    const Handle<Tagged> exact = &tagged;
    const Handle<Thing> base = exact;
    const Handle<Object> root = exact;
    EXPECT_EQ(exact.Get(), &tagged);
    EXPECT_EQ(exact->payload, 7);
    EXPECT_EQ(base.Get(), static_cast<Thing*>(&tagged));
    EXPECT_EQ(root.Get(), static_cast<Object*>(&tagged));
    EXPECT_TRUE(base == Handle<Thing>(&tagged));

    test::Journal journal;
    test::TestWorld world;
    test::OtherRecorder* other = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        other = &scene.CreateObject("o").AddComponent<test::OtherRecorder>(journal, "o");
    });
    const Handle<engine::Behaviour> behaviour = Handle<test::OtherRecorder>(other);
    // This one converts from a raw pointer, the line above from another handle. Both must find the
    // same behaviour and go empty with it.
    const Handle<test::Recorder> recorder = other;
    EXPECT_EQ(behaviour.Get(), other);
    EXPECT_EQ(recorder.Get(), other);
    engine::Destroy(*other);
    world.Step();
    EXPECT_TRUE(behaviour.IsEmpty());
    EXPECT_TRUE(recorder.IsEmpty());
}

TEST(Handle, CopiesTrackTheSameObjectAndResetIndependently) {
    auto thing = std::make_unique<Thing>();
    Handle<Thing> original = thing.get();
    Handle<Thing> copy = original;
    Handle<Thing> assigned;
    assigned = original;
    EXPECT_TRUE(copy == original);
    copy->value = 3;
    EXPECT_EQ(assigned->value, 3);

    // Reset clears this handle alone; the object lives on and the other handles still find it.
    copy.Reset();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(copy == Handle<Thing>());
    EXPECT_EQ(original.Get(), thing.get());

    thing.reset();
    EXPECT_TRUE(original.IsEmpty());
    EXPECT_TRUE(assigned.IsEmpty());
    // Converting a dead handle gives an empty one.
    EXPECT_TRUE(Handle<Object>(assigned).IsEmpty());
}

TEST(Handle, NullAndDefaultHandlesAreEmpty) {
    const Handle<Thing> none;
    const Handle<Thing> null = nullptr;
    const Handle<Thing> fromNullPointer = static_cast<Thing*>(nullptr);
    for (const Handle<Thing>* handle : {&none, &null, &fromNullPointer}) {
        EXPECT_TRUE(handle->IsEmpty());
        // The id of an empty handle tests false, whichever way the handle was made.
        EXPECT_FALSE(handle->Id());
        EXPECT_TRUE(*handle == none);
    }
    EXPECT_EQ(Object::Find({}), nullptr);
}

} // namespace
