/*
 * Checks the pool that hands out components instead of whole objects, and above all the two events
 * it raises. The fixture listens to both and records the instance and its active state at the
 * moment of the call, so a test can compare order, identity and timing in one vector. Instances
 * move between a stack of free copies and a list of busy ones, and most checks follow that
 * movement. The setup loads the scene first, because the listeners need the component it creates.
 */
#include "game/feedback/PoolManagerComponent.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orrery::Pattern::PoolManagerComponent;

class Spark : public engine::Behaviour {};

// Makes an object with a Spark under the given parent; the pool needs the component there to have
// something to hand out.
engine::Template SparkTemplate() {
    return engine::Template("Spark", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& spark = engine::GameObject::Create("Spark", parent);
        spark.AddComponent<Spark>();
        return spark;
    });
}

// What a callback saw: which instance, and whether its object was active at that moment.
struct Heard {
    std::string what;
    // Used only to compare identity with the pointer a test already holds.
    engine::Behaviour* instance;
    bool active;

    // Lets whole vectors of records be compared, so an extra, missing or reordered event fails the
    // test.
    friend bool operator==(const Heard&, const Heard&) = default;
};

class PoolManagerComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("s", [this](engine::Scene& scene) {
            pools = &scene.CreateObject("Pools").AddComponent<PoolManagerComponent>();
        });
        pools->OnGetInstanceRequested.Add([this](engine::Behaviour& instance) {
            // The active flag is read inside the callback; read later it would show only the final
            // state, not whether the event came before activation.
            heard.push_back({"get", &instance, instance.GetGameObject().IsActiveSelf()});
        });
        pools->OnFreeInstanceRequested.Add([this](engine::Behaviour& instance) {
            heard.push_back({"free", &instance, instance.GetGameObject().IsActiveSelf()});
        });
    }

    test::TestWorld world;
    PoolManagerComponent* pools = nullptr;
    std::vector<Heard> heard;
};

} // namespace

TEST_F(PoolManagerComponentTest, HandsOutTheComponentOfTheLastMadeCopyFirst) {
    // Makes Spark0 and then Spark1. The free copies form a stack, so Spark1 comes out first, and
    // the third request finds it empty and makes a copy without a number.
    pools->CreatePool<Spark>("sparks", SparkTemplate(), 2);
    Spark* first = pools->GetInstance<Spark>("sparks");
    Spark* second = pools->GetInstance<Spark>("sparks");
    Spark* third = pools->GetInstance<Spark>("sparks");

    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetGameObject().GetName(), "Spark1");
    EXPECT_EQ(second->GetGameObject().GetName(), "Spark0");
    EXPECT_EQ(third->GetGameObject().GetName(), "Spark");
    EXPECT_TRUE(first->IsActiveAndEnabled());
    EXPECT_EQ(heard, (std::vector<Heard>{{"get", first, false}, {"get", second, false}}))
        << "announced before activation; a copy made on demand is not taken from the stack";
}

TEST_F(PoolManagerComponentTest, ReturnIsAnnouncedBeforeDeactivationAndNotDuplicated) {
    pools->CreatePool<Spark>("sparks", SparkTemplate(), 1);
    Spark* spark = pools->GetInstance<Spark>("sparks");
    heard.clear();

    pools->FreeInstance("sparks", *spark);
    // Freeing the same copy again still raises the event, now with an inactive object, but must
    // not put a second entry on the stack.
    pools->FreeInstance("sparks", *spark);
    EXPECT_EQ(heard, (std::vector<Heard>{{"free", spark, true}, {"free", spark, false}}));
    EXPECT_FALSE(spark->GetGameObject().IsActiveSelf());
    EXPECT_EQ(spark->GetTransform().GetParent(), &pools->GetTransform());
    EXPECT_EQ(pools->m_Pools.at("sparks").m_FreeInstances.size(), 1u);
    EXPECT_TRUE(pools->m_Pools.at("sparks").m_BusyInstances.empty());
}

TEST_F(PoolManagerComponentTest, LimitedPoolReturnsThenHandsOutTheOldest) {
    // The last argument limits the pool to its 2 copies, so a third request has to take one back.
    pools->CreatePool<Spark>("sparks", SparkTemplate(), 2, true);
    Spark* a = pools->GetInstance<Spark>("sparks");
    Spark* b = pools->GetInstance<Spark>("sparks");
    heard.clear();

    // The oldest busy copy is freed first and then handed out again, which raises both events from
    // a single call.
    EXPECT_EQ(pools->GetInstance<Spark>("sparks"), a);
    EXPECT_EQ(heard, (std::vector<Heard>{{"free", a, true}, {"get", a, false}}));
    heard.clear();
    pools->FreePool("sparks");
    // After being recycled, the first copy counts as the newest, so freeing the pool starts with
    // the other one.
    EXPECT_EQ(heard, (std::vector<Heard>{{"free", b, true}, {"free", a, true}}));
}

TEST_F(PoolManagerComponentTest, ReleaseDestroysTheFreeCopiesObjects) {
    pools->CreatePool<Spark>("sparks", SparkTemplate(), 2);
    pools->CreatePool<Spark>("more", SparkTemplate(), 1);
    // Handles rather than pointers, because the objects are gone by the time they are checked.
    std::vector<engine::Handle<engine::GameObject>> objects;
    for (const auto& [name, pool] : pools->m_Pools) {
        for (const auto& instance : pool.m_FreeInstances) {
            objects.emplace_back(instance->GetGameObject());
        }
    }
    pools->ReleaseAllPools();
    // Destruction is carried out at the end of the frame, so the handles are read only after a
    // step.
    world.Step();
    EXPECT_TRUE(pools->m_Pools.empty());
    // Guards the loop below: with an empty list it would pass without checking anything. The pools
    // hold 2 + 1 free copies.
    ASSERT_EQ(objects.size(), 3u);
    for (const auto& object : objects) {
        EXPECT_TRUE(object.IsEmpty());
    }
}

TEST_F(PoolManagerComponentTest, ReportsAsTheObjectPoolsDo) {
    pools->CreatePool<Spark>("sparks", SparkTemplate(), 1);
    pools->CreatePool<Spark>("sparks", SparkTemplate(), 4);
    EXPECT_EQ(pools->GetInstance<Spark>("ghosts"), nullptr);
    Spark& stray = world.GetScene().CreateObject("stray").AddComponent<Spark>();
    pools->FreeInstance("ghosts", stray);
    // Warns here and again in the request below, which is why the expected list holds that text
    // twice.
    pools->CreatePool<Spark>("empty", engine::Template(), 2);
    EXPECT_EQ(pools->GetInstance<Spark>("empty"), nullptr);

    const std::vector<std::string> expected = {
        "A pool already exists for the object sparks",
        "There is no pool for the object ghosts ! can't return any object",
        "There is no pool for the object ghosts ! can't free this object",
        "There is no prefab for the pool empty",
        "There is no prefab for the pool empty",
    };
    std::vector<std::string> logged;
    for (const engine::LogEntry& entry : engine::Log::Entries()) {
        logged.push_back(entry.text);
    }
    EXPECT_EQ(logged, expected);
    // Still the single copy of the first pool, not the 4 asked for by the rejected second call.
    EXPECT_EQ(pools->m_Pools.at("sparks").m_FreeInstances.size(), 1u);
    EXPECT_TRUE(heard.empty());
}
