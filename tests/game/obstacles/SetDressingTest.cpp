/*
 * Checks the small components that vary or remove scenery: timed destruction, showing one object
 * of a list, and a random turn, shift or scale. The fixture loads an empty scene, and each test
 * adds its objects there and steps frames to let the components run. Random draws are scripted or
 * seeded before the frame that uses them, and HasScriptedDraws then tells whether the component
 * took them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/obstacles/DestroyMe.h"
#include "game/obstacles/RandomRotation.h"
#include "game/obstacles/RandomScale.h"
#include "game/obstacles/ShowRandomObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec3;

class SetDressingTest : public ::testing::Test {
protected:
    // GameObject::Create is given no scene in these tests, so one is loaded before a test body
    // runs.
    SetDressingTest() {
        m_World.LoadScene("decor", [](engine::Scene&) {});
    }

    test::TestWorld m_World;
};

// A delay of zero or less leaves the object in place. For 1.5, the object must outlive the 1.45 s
// stepped after its first frame and be gone after another 0.1 s, at 1.55 s.
TEST_F(SetDressingTest, DestroyMeRemovesItsObjectDelaySecondsAfterItsFirstFrame) {
    const struct {
        float delay;
        bool gone; // 1.6 s after the first frame
    } cases[] = {{0.0f, false}, {-1.0f, false}, {1.5f, true}};
    for (const auto& c : cases) {
        m_World.StepSeconds(0.3); // the clock runs on: the delay counts from the first frame
        engine::GameObject& object = engine::GameObject::Create("Decor");
        object.AddComponent<DestroyMe>().delay = c.delay;
        // The handle turns false once the object is destroyed, whereas the plain reference would
        // dangle and could not be tested.
        const engine::Handle<engine::GameObject> handle = &object;
        m_World.Step();
        m_World.StepSeconds(1.45);
        EXPECT_TRUE(handle) << c.delay;
        m_World.StepSeconds(0.1);
        EXPECT_EQ(!handle, c.gone) << c.delay;
    }
}

TEST_F(SetDressingTest, DestroyMeNowRemovesTheObjectAtTheEndOfTheFrame) {
    engine::GameObject& object = engine::GameObject::Create("Decor");
    DestroyMe& destroy = object.AddComponent<DestroyMe>();
    // Far longer than the two frames stepped here, so only the destroyme() call can account for
    // the removal.
    destroy.delay = 10.0f;
    const engine::Handle<engine::GameObject> handle = &object;
    m_World.Step();
    destroy.destroyme();
    m_World.Step();
    EXPECT_FALSE(handle);
}

// With three entries and a draw of 2, entry 2 is switched on, entry 1 stays on and entry 0 stays
// off. A component that hid the entries it did not draw would fail on entry 1.
TEST_F(SetDressingTest, ShowRandomObjectShowsTheDrawnEntryAndLeavesTheOthers) {
    const struct {
        int count;
        std::vector<float> script; // empty: the seeded draw
        int shown;
    } cases[] = {{1, {}, 0}, {3, {2.0f}, 2}, {3, {0.0f}, 0}};
    for (const auto& c : cases) {
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        ShowRandomObject& show = holder.AddComponent<ShowRandomObject>();
        std::vector<engine::GameObject*> entries;
        for (int i = 0; i < c.count; ++i) {
            engine::GameObject& entry =
                engine::GameObject::Create("Entry" + std::to_string(i), &holder.GetTransform());
            // The middle one starts shown: "the others keep their state".
            entry.SetActive(i == 1);
            entries.push_back(&entry);
            show.m_RandomList.emplace_back(&entry);
        }
        // The single-entry case scripts nothing, as entry 0 is the result whatever the seed gives.
        for (const float draw : c.script) {
            engine::Random::Script({draw});
        }
        m_World.Step();
        EXPECT_FALSE(engine::Random::HasScriptedDraws());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(entries[static_cast<std::size_t>(i)]->IsActiveSelf(), i == c.shown || i == 1)
                << c.count << " entries, entry " << i;
        }
    }
}

// The scripted value acts as a probe: if it is still waiting after the frame, the empty list
// caused no draw.
TEST_F(SetDressingTest, ShowRandomObjectWithNothingToShowDrawsNothing) {
    engine::GameObject::Create("Holder").AddComponent<ShowRandomObject>();
    engine::Random::Script({0.0f});
    m_World.Step();
    EXPECT_TRUE(engine::Random::HasScriptedDraws());
}

// The parent's 50 degree turn tells world from local angle: a draw of -37 must read 323 (-37 +
// 360), where a local turn would read 13. The draw 179.9 loses its fraction and gives 179.
TEST_F(SetDressingTest, RandomRotationTurnsToAWholeAngleOnItsFirstFrame) {
    const struct {
        float draw;
        float z; // as the transform reports it, in [0, 360)
    } cases[] = {{-37.0f, 323.0f}, {-180.0f, 180.0f}, {179.9f, 179.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        engine::GameObject& parent = engine::GameObject::Create("Turned");
        parent.GetTransform().SetEulerAngles({0.0f, 0.0f, 50.0f});
        engine::GameObject& object = engine::GameObject::Create("Decor", &parent.GetTransform());
        object.AddComponent<RandomRotation>();
        engine::Random::Script({c.draw});
        m_World.Step();
        EXPECT_FALSE(engine::Random::HasScriptedDraws());
        EXPECT_NEAR(object.GetTransform().GetEulerAngles().z, c.z, 1e-3f)
            << c.draw << ": the world angle";
    }
}

// The two sequences agree only if each component makes exactly one draw, of the same integer kind
// and range as the loop below.
TEST_F(SetDressingTest, RandomRotationDrawsAWholeAngleFromMinus180To180) {
    // The angles the seed gives for that draw, then the same seed for the decorations.
    engine::Random::Seed(99);
    std::vector<int> angles;
    for (int i = 0; i < 12; ++i) {
        angles.push_back(engine::Random::Range(-180, 180));
    }
    engine::Random::Seed(99);
    std::vector<engine::GameObject*> decor;
    for (int i = 0; i < 12; ++i) {
        decor.push_back(&engine::GameObject::Create("Decor"));
        decor.back()->AddComponent<RandomRotation>();
        // One frame per object makes the draws follow the order of creation, so decor[i] pairs
        // with angles[i].
        m_World.Step();
    }
    for (std::size_t i = 0; i < decor.size(); ++i) {
        const float z = decor[i]->GetTransform().GetEulerAngles().z;
        // Brings the reported angle back to the signed range of the draws, so 323 becomes -37.
        EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, static_cast<float>(angles[i]), 1e-3f) << i;
    }
}

// The first draw shifts x (1 - 4 = -3) and the second shifts z (3 + 2 = 5), while y keeps its 2.
// The five values all differ, so a change in the order of draws shows up in the position or the
// scale.
TEST_F(SetDressingTest, RandomScaleMovesAndScalesInDrawOrder) {
    engine::GameObject& object = engine::GameObject::Create("Decor");
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    object.AddComponent<RandomScale>();
    // a, b, then x, y and z of the scale.
    engine::Random::Script({-4.0f, 2.0f, 0.5f, 1.5f, 2.5f});
    m_World.Step();
    EXPECT_FALSE(engine::Random::HasScriptedDraws());
    EXPECT_EQ(object.GetTransform().GetPosition(), (Vec3{-3.0f, 2.0f, 5.0f}));
    EXPECT_EQ(object.GetTransform().GetLocalScale(), (Vec3{0.5f, 1.5f, 2.5f}));
    m_World.Step();
    EXPECT_EQ(object.GetTransform().GetPosition(), (Vec3{-3.0f, 2.0f, 5.0f})) << "once only";
}

} // namespace
