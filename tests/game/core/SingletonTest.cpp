/*
 * Checks the lookup shared by two SingletonMB templates: what Instance() returns for one, several,
 * hidden, missing or destroyed components, and what it logs. Each test builds its own TestWorld,
 * loads a small scene and then asks for the instance. The component types are empty subclasses,
 * except one that counts its destroy callback. Destruction and queued scene loads take effect only
 * when the world steps, so the order of Step() and the checks matters.
 */
#include "game/core/PatternSingletonMB.h"
#include "game/core/SingletonMB.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class Radio : public SingletonMB<Radio> {};
class Lamp : public SingletonMB<Lamp> {};
// Derives from the template in Orrery::Pattern, not the global one the other types use; the two
// word their duplicate warning differently.
class Shelf : public Orrery::Pattern::SingletonMB<Shelf> {};

class Bell : public SingletonMB<Bell> {
public:
    // Must be set before the object is destroyed, because OnDestroySpecific writes through it
    // without a null check.
    int* destroyed = nullptr;

protected:
    void OnDestroySpecific() override { ++*destroyed; }
};

constexpr const char* c_Warning = "Il y a plusieurs managers du meme type sur la scène : Radio";

} // namespace

TEST(SingletonMB, TwoInstancesWarnOnceAndTheFirstFoundIsKept) {
    test::TestWorld world;
    engine::GameObject* first = nullptr;
    world.LoadScene("s", [&first](engine::Scene& scene) {
        first = &scene.CreateObject("a");
        first->AddComponent<Radio>();
        scene.CreateObject("b").AddComponent<Radio>();
    });

    Radio* found = Radio::Instance();
    EXPECT_EQ(found, first->GetComponent<Radio>());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, c_Warning), 1u);

    // Two more lookups must return the same component and leave the count at 1, so the duplicate
    // warning is not repeated on each call.
    EXPECT_EQ(Radio::Instance(), found);
    EXPECT_EQ(Radio::Instance(), found);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, c_Warning), 1u);
}

TEST(SingletonMB, KitCopyWarnsInEnglish) {
    test::TestWorld world;
    world.LoadScene("s", [](engine::Scene& scene) {
        scene.CreateObject("a").AddComponent<Shelf>();
        scene.CreateObject("b").AddComponent<Shelf>();
    });
    ASSERT_NE(Shelf::Instance(), nullptr);
    EXPECT_EQ(
        engine::Log::Count(engine::LogLevel::Warning,
                           "There is more than one manager of this type in this scene : Shelf"),
        1u);
}

TEST(SingletonMB, MissingInstanceIsEmptyAndSilent) {
    test::TestWorld world;
    world.LoadScene(
        "s", [](engine::Scene& scene) { scene.CreateObject("radio").AddComponent<Radio>(); });
    EXPECT_EQ(Lamp::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST(SingletonMB, InactiveObjectsAreNotFound) {
    test::TestWorld world;
    world.LoadScene("s", [](engine::Scene& scene) {
        engine::GameObject& lamp = scene.CreateObject("lamp");
        lamp.AddComponent<Lamp>();
        lamp.SetActive(false);
    });
    EXPECT_EQ(Lamp::Instance(), nullptr);
}

TEST(SingletonMB, DestroyedInstanceReadsEmptyAndAReloadFindsTheNewOne) {
    test::TestWorld world;
    world.GetScenes().Register(
        "level", [](engine::Scene& scene) { scene.CreateObject("radio").AddComponent<Radio>(); });
    world.GetScenes().LoadSceneNow("level");
    Radio* before = Radio::Instance();
    ASSERT_NE(before, nullptr);
    // The reload destroys the component, so the raw pointer must not be used afterwards; the
    // handle can still be asked whether its target is gone.
    const engine::Handle<Radio> beforeHandle(before);

    // LoadScene is followed by a Step before the new scene is checked, while LoadSceneNow above is
    // usable at once.
    world.GetScenes().LoadScene("level");
    world.Step();

    EXPECT_TRUE(beforeHandle.IsEmpty());
    Radio* after = Radio::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetGameObject().GetScene().GetName(), "level");
    EXPECT_EQ(engine::Handle<Radio>(after).Get(), after);

    engine::Destroy(after->GetGameObject());
    EXPECT_EQ(Radio::Instance(), after) << "destruction waits for the end of the frame";
    world.Step();
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST(SingletonMB, QuittingChangesNothingInTheLookup) {
    test::TestWorld world;
    world.LoadScene(
        "s", [](engine::Scene& scene) { scene.CreateObject("radio").AddComponent<Radio>(); });
    Radio* radio = Radio::Instance();
    world.GetEngine().Quit();
    world.Step();
    EXPECT_TRUE(Radio::IsQuitting());
    EXPECT_EQ(Radio::Instance(), radio);

    // Even after Quit, a destroyed instance must read as null once the frame has ended.
    engine::Destroy(radio->GetGameObject());
    world.Step();
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST(SingletonMB, DestroyHandlerCallsOnDestroySpecificOnce) {
    test::TestWorld world;
    int destroyed = 0;
    world.LoadScene("s", [&destroyed](engine::Scene& scene) {
        scene.CreateObject("bell").AddComponent<Bell>().destroyed = &destroyed;
    });
    engine::Destroy(Bell::Instance()->GetGameObject());
    // Three frames rather than one, so that a repeated callback in a later frame would raise the
    // count to 2.
    world.Step(3);
    EXPECT_EQ(destroyed, 1);
}

TEST(SingletonMB, SetActiveShowsAndHidesTheInstance) {
    test::TestWorld world;
    world.LoadScene("s",
                    [](engine::Scene& scene) { scene.CreateObject("lamp").AddComponent<Lamp>(); });
    // Taken while the lamp is active, so the check below does not depend on looking up a hidden
    // object.
    engine::GameObject& object = Lamp::Instance()->GetGameObject();
    Lamp::SetActive(false);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(Lamp::Instance(), object.GetComponent<Lamp>()) << "the cached instance stays";
}
