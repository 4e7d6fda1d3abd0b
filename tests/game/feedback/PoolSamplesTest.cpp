#include "game/feedback/PoolGenerator.h"
#include "game/feedback/PoolManager.h"
#include "game/feedback/PoolObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using Orrery::Pattern::PoolGenerator;
using Orrery::Pattern::PoolManager;
using Orrery::Pattern::PoolObject;

constexpr float c_Frame = static_cast<float>(test::TestWorld::c_FrameSeconds);
constexpr engine::Vec3 c_Origin{2.0f, -1.0f, 0.0f};

class PoolSamplesTest : public ::testing::Test {
protected:
    void Load(bool limited) {
        world.LoadScene("s", [this, limited](engine::Scene& scene) {
            pools = &scene.CreateObject("Pools").AddComponent<PoolManager>();
            engine::GameObject& object = scene.CreateObject("Generator");
            object.GetTransform().SetPosition(c_Origin);
            generator = &object.AddComponent<PoolGenerator>();
            generator->m_isLimited = limited;
            generator->m_PoolObject =
                engine::Template("Bubble", [](engine::Transform* parent) -> engine::GameObject& {
                    engine::GameObject& bubble = engine::GameObject::Create("Bubble", parent);
                    bubble.AddComponent<PoolObject>();
                    return bubble;
                });
        });
    }

    PoolManager::Pool& Pool() { return pools->m_Pools.at(PoolGenerator::c_PoolName); }

    // Every copy is either free (inactive, under the manager) or busy (active, rising from the
    // generator at 5 units a second since it was switched on).
    void ExpectEveryCopyFreeOrRising() {
        const float now = world.GetTime().GetTime();
        for (const auto& copy : Pool().m_FreeInstances) {
            ASSERT_FALSE(copy->IsActiveSelf());
            ASSERT_EQ(copy->GetTransform().GetParent(), &pools->GetTransform());
        }
        for (const auto& copy : Pool().m_BusyInstances) {
            ASSERT_TRUE(copy->IsActiveInHierarchy());
            const PoolObject* bubble = copy->GetComponent<PoolObject>();
            const float age = now - bubble->m_EnableTime;
            ASSERT_LE(age, PoolObject::c_TimeToFree + c_Frame * 1.5f);
            const engine::Vec3 position = copy->GetTransform().GetPosition();
            ASSERT_NEAR(position.x, c_Origin.x, 1e-4f);
            // It first rises in the frame it came out (a copy that has run before) or in the
            // next (a new one): by 5 × age, or one frame more.
            ASSERT_NEAR(position.y, c_Origin.y + PoolObject::c_Speed * (age + c_Frame / 2.0f),
                        PoolObject::c_Speed * c_Frame * 0.6f);
        }
    }

    std::size_t Copies() { return Pool().m_FreeInstances.size() + Pool().m_BusyInstances.size(); }

    test::TestWorld world;
    PoolManager* pools = nullptr;
    PoolGenerator* generator = nullptr;
};

} // namespace

TEST_F(PoolSamplesTest, GeneratorMakesItsPoolWhenItWakes) {
    Load(false);
    ASSERT_TRUE(pools->PoolExists("TestPool"));
    EXPECT_EQ(Pool().m_FreeInstances.size(), 4u);
    EXPECT_FALSE(Pool().m_LimitedPool);
}

TEST_F(PoolSamplesTest, UnlimitedPoolEmitsFiveASecondAndEachBubbleReturnsAfterOneSecond) {
    Load(false);
    std::size_t mostBusy = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        world.Step();
        ExpectEveryCopyFreeOrRising();
        mostBusy = std::max(mostBusy, Pool().m_BusyInstances.size());
    }
    // An emission every 13 frames, a life of 61: five or six bubbles are out at once, so the
    // pool of four grows by one or two.
    EXPECT_GE(mostBusy, 5u);
    EXPECT_LE(mostBusy, 6u);
    EXPECT_EQ(Copies(), mostBusy) << "the pool grows only when every copy is out";
}

TEST_F(PoolSamplesTest, LimitedPoolNeverGrowsAndRecyclesBubblesBeforeTheyReturn) {
    Load(true);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        world.Step();
        ExpectEveryCopyFreeOrRising();
        ASSERT_EQ(Copies(), 4u);
    }
    EXPECT_EQ(Pool().m_BusyInstances.size(), 4u);
    for (const auto& copy : Pool().m_BusyInstances) {
        const float age =
            world.GetTime().GetTime() - copy->GetComponent<PoolObject>()->m_EnableTime;
        EXPECT_LT(age, PoolObject::c_TimeToFree) << "taken back by the generator first";
    }
}

TEST_F(PoolSamplesTest, GeneratorWithoutAPoolManagerDoesNothing) {
    world.LoadScene("alone", [](engine::Scene& scene) {
        scene.CreateObject("Generator").AddComponent<PoolGenerator>();
    });
    world.StepSeconds(1.0);
    EXPECT_TRUE(engine::Log::Entries().empty());
}
