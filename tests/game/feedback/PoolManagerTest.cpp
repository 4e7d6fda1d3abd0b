/*
 * Checks the pool of whole game objects: how copies are made, handed out, taken back and released.
 * Each pool keeps its idle copies on a stack and its handed-out copies in a list ordered by age,
 * and the fixture's helpers expose both as plain pointers so tests can compare contents and order.
 * An unlimited pool grows when its stack is empty, while a limited one recycles its oldest busy
 * copy. Later tests cover unknown pools, missing templates and copies that something else
 * destroyed. Destroyed objects linger until the frame ends, so several tests step the world before
 * looking at them.
 */
#include "game/feedback/PoolManager.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orrery::Pattern::PoolManager;

// The lambda keeps only the pointer to the name and runs whenever a copy is made, so the text must
// live as long as the template; string literals do.
engine::Template BallTemplate(const char* name = "Ball") {
    return engine::Template(name, [name](engine::Transform* parent) -> engine::GameObject& {
        return engine::GameObject::Create(name, parent);
    });
}

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("s", [this](engine::Scene& scene) {
            pools = &scene.CreateObject("Pools").AddComponent<PoolManager>();
        });
    }

    // Throws std::out_of_range for an unknown pool, so a test that expects no pool asks PoolExists
    // instead.
    PoolManager::Pool& PoolOf(const std::string& name) { return pools->m_Pools.at(name); }

    // Listed from the bottom of the stack to the top: the last entry is the next one handed out.
    std::vector<engine::GameObject*> Free(const std::string& name) {
        std::vector<engine::GameObject*> free;
        for (const auto& copy : PoolOf(name).m_FreeInstances) {
            free.push_back(copy.Get());
        }
        return free;
    }

    // Listed in the order handed out, so the front is the copy a limited pool takes back next.
    std::vector<engine::GameObject*> Busy(const std::string& name) {
        std::vector<engine::GameObject*> busy;
        for (const auto& copy : PoolOf(name).m_BusyInstances) {
            busy.push_back(copy.Get());
        }
        return busy;
    }

    // Parent of every idle copy; a copy made on demand starts without one.
    engine::Transform* Manager() { return &pools->GetTransform(); }

    test::TestWorld world;
    PoolManager* pools = nullptr;
};

} // namespace

TEST_F(PoolManagerTest, CreatePoolMakesInactiveNumberedCopiesUnderTheManager) {
    pools->CreatePool("balls", BallTemplate(), 3);
    ASSERT_TRUE(pools->PoolExists("balls"));
    EXPECT_FALSE(pools->PoolExists("coins"));
    const std::vector<engine::GameObject*> free = Free("balls");
    // Asserted before the loop, which would otherwise pass without checking anything on an empty
    // list.
    ASSERT_EQ(free.size(), 3u);
    for (std::size_t i = 0; i < free.size(); ++i) {
        EXPECT_EQ(free[i]->GetName(), "Ball" + std::to_string(i));
        EXPECT_FALSE(free[i]->IsActiveSelf());
        EXPECT_EQ(free[i]->GetTransform().GetParent(), Manager());
    }
    EXPECT_TRUE(Busy("balls").empty());
}

TEST_F(PoolManagerTest, UnlimitedPoolHandsOutTheLastMadeCopyFirstThenGrows) {
    // The stack holds Ball0 and Ball1. Two requests empty it from the top, and the third makes a
    // new copy.
    pools->CreatePool("balls", BallTemplate(), 2);
    engine::GameObject* first = pools->GetInstance("balls");
    engine::GameObject* second = pools->GetInstance("balls");
    engine::GameObject* third = pools->GetInstance("balls");

    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetName(), "Ball1");
    EXPECT_EQ(second->GetName(), "Ball0");
    EXPECT_EQ(third->GetName(), "Ball") << "a copy made on demand gets no index";
    EXPECT_EQ(third->GetTransform().GetParent(), nullptr);
    for (engine::GameObject* copy : {first, second, third}) {
        EXPECT_TRUE(copy->IsActiveInHierarchy());
    }
    // The copy made on demand is tracked like the others, so it can later be freed into the pool.
    EXPECT_EQ(Busy("balls"), (std::vector<engine::GameObject*>{first, second, third}));
    EXPECT_TRUE(Free("balls").empty());
}

TEST_F(PoolManagerTest, LimitedPoolRecyclesTheOldestCopyInsteadOfGrowing) {
    pools->CreatePool("balls", BallTemplate(), 2, true);
    engine::GameObject* first = pools->GetInstance("balls");
    engine::GameObject* second = pools->GetInstance("balls");
    // Moves the copy away from its starting place, so the check below can tell whether recycling
    // resets the position.
    first->GetTransform().SetPosition({3, 4, 0});

    engine::GameObject* third = pools->GetInstance("balls");
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->IsActiveInHierarchy());
    // Recycling passes through the normal return, which puts the copy back under the manager.
    EXPECT_EQ(third->GetTransform().GetParent(), Manager());
    EXPECT_EQ(third->GetTransform().GetPosition(), (engine::Vec3{3, 4, 0}))
        << "the pool leaves the position as it was";
    // The recycled copy moves to the back of the list. That makes the other one the oldest, and
    // the next request returns it.
    EXPECT_EQ(Busy("balls"), (std::vector<engine::GameObject*>{second, first}));
    EXPECT_TRUE(Free("balls").empty());
    EXPECT_EQ(pools->GetInstance("balls"), second);
}

TEST_F(PoolManagerTest, LimitedPoolWithNothingToTakeBackAnswersNull) {
    // With no free copy, no busy one and no right to grow, the request has nothing to give. That
    // is a valid answer, so nothing is logged.
    pools->CreatePool("none", BallTemplate(), 0, true);
    EXPECT_EQ(pools->GetInstance("none"), nullptr);
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(PoolManagerTest, FreeInstanceSwitchesOffReparentsAndIsHandedOutNextFirst) {
    pools->CreatePool("balls", BallTemplate(), 2);
    engine::GameObject* a = pools->GetInstance("balls");
    engine::GameObject* b = pools->GetInstance("balls");
    engine::GameObject& elsewhere = world.GetScene().CreateObject("elsewhere");
    // Moves the copy under another object, as game code may do, so the return has to put the
    // parent back.
    a->GetTransform().SetParent(&elsewhere.GetTransform());

    pools->FreeInstance("balls", *a);
    pools->FreeInstance("balls", *b);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(a->GetTransform().GetParent(), Manager());
    // Freed last, so it lies on top of the stack and comes out first.
    EXPECT_EQ(pools->GetInstance("balls"), b);
    EXPECT_EQ(pools->GetInstance("balls"), a);
}

TEST_F(PoolManagerTest, FreeingAFreeCopyAgainChangesNothing) {
    pools->CreatePool("balls", BallTemplate(), 2);
    engine::GameObject* a = pools->GetInstance("balls");
    pools->FreeInstance("balls", *a);
    // The contents after the first return, Ball0 below Ball1; the second return must leave this
    // order alone.
    const std::vector<engine::GameObject*> free = Free("balls");

    pools->FreeInstance("balls", *a);
    EXPECT_EQ(Free("balls"), free);
    EXPECT_TRUE(Busy("balls").empty());
    engine::GameObject* x = pools->GetInstance("balls");
    engine::GameObject* y = pools->GetInstance("balls");
    EXPECT_NE(x, y) << "a copy on the stack twice would be handed out twice";
}

TEST_F(PoolManagerTest, FreePoolReturnsEveryBusyCopyOldestFirst) {
    // Only the first copy is made in advance; the other two are made on demand and still end up in
    // the pool.
    pools->CreatePool("balls", BallTemplate(), 1);
    engine::GameObject* a = pools->GetInstance("balls");
    engine::GameObject* b = pools->GetInstance("balls");
    engine::GameObject* c = pools->GetInstance("balls");
    pools->FreePool("balls");

    EXPECT_TRUE(Busy("balls").empty());
    // Returned oldest first, which leaves the newest on top, so it is the next one handed out.
    EXPECT_EQ(Free("balls"), (std::vector<engine::GameObject*>{a, b, c}));
    for (engine::GameObject* copy : {a, b, c}) {
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->GetTransform().GetParent(), Manager());
    }
}

TEST_F(PoolManagerTest, FreeAllPoolsFreesEveryPool) {
    pools->CreatePool("balls", BallTemplate(), 1);
    pools->CreatePool("coins", BallTemplate("Coin"), 1);
    pools->GetInstance("balls");
    pools->GetInstance("coins");
    pools->GetInstance("coins");
    pools->FreeAllPools();
    EXPECT_TRUE(Busy("balls").empty());
    EXPECT_TRUE(Busy("coins").empty());
    // One copy made in advance and one made by the second request. Returning them keeps both, so
    // the pool stays at its grown size.
    EXPECT_EQ(Free("coins").size(), 2u);
}

TEST_F(PoolManagerTest, ReleaseAllPoolsDestroysEveryFreeCopyAndEmptiesTheMap) {
    pools->CreatePool("balls", BallTemplate(), 2);
    pools->CreatePool("coins", BallTemplate("Coin"), 3);
    pools->CreatePool("stars", BallTemplate("Star"), 1);
    // Takes one of the three coins, leaving 2 + 2 + 1 = 5 free copies across the pools.
    const engine::Handle<engine::GameObject> busy = pools->GetInstance("coins");
    std::vector<engine::Handle<engine::GameObject>> free;
    for (const char* name : {"balls", "coins", "stars"}) {
        for (engine::GameObject* copy : Free(name)) {
            free.emplace_back(copy);
        }
    }
    ASSERT_EQ(free.size(), 5u);

    pools->ReleaseAllPools();
    // Ends the frame, which is when the destroyed copies really go and their handles turn empty.
    world.Step();
    EXPECT_TRUE(pools->m_Pools.empty());
    for (const auto& copy : free) {
        EXPECT_TRUE(copy.IsEmpty());
    }
    // Releasing a pool destroys only its free copies. Whoever holds a busy one must destroy it, as
    // the pool can no longer take it back.
    ASSERT_FALSE(busy.IsEmpty()) << "busy copies stay in the scene, untracked";
    EXPECT_TRUE(busy->IsActiveInHierarchy());
    EXPECT_FALSE(pools->PoolExists("coins"));
}

TEST_F(PoolManagerTest, CreatingAPoolTwiceLogsAndKeepsTheFirst) {
    pools->CreatePool("balls", BallTemplate("Ball"), 2);
    // Differs in template, size and limit, so any part of the second call that got through would
    // show in one of the checks below.
    pools->CreatePool("balls", BallTemplate("Other"), 5, true);

    EXPECT_EQ(
        engine::Log::Count(engine::LogLevel::Error, "A pool already exists for the object balls"),
        1u);
    EXPECT_EQ(Free("balls").size(), 2u);
    EXPECT_FALSE(PoolOf("balls").m_LimitedPool);
    // Only the two copies of the first pool hang under the manager; five more would make seven.
    EXPECT_EQ(pools->GetTransform().GetChildCount(), 2u) << "no copies of the second template";
}

TEST_F(PoolManagerTest, UnknownPoolsAndMissingTemplatesAreReported) {
    engine::GameObject& stray = world.GetScene().CreateObject("stray");
    EXPECT_EQ(pools->GetInstance("ghosts"), nullptr);
    pools->FreeInstance("ghosts", stray);
    // This call and the next add no log entry, unlike the two before them.
    pools->FreePool("ghosts");
    pools->ReleasePool("ghosts");
    // Asks for 3 copies but warns once, because the missing template is reported per call and not
    // per copy.
    pools->CreatePool("empty", engine::Template(), 3);

    const std::vector<engine::LogEntry> expected = {
        {engine::LogLevel::Error,
         "There is no pool for the object ghosts ! can't return any object"},
        {engine::LogLevel::Error,
         "There is no pool for the object ghosts ! can't free this object"},
        {engine::LogLevel::Warning, "There is no prefab for the pool empty"},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists by position.
    ASSERT_EQ(engine::Log::Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(engine::Log::Entries()[i].level, expected[i].level);
        EXPECT_EQ(engine::Log::Entries()[i].text, expected[i].text);
    }
    EXPECT_TRUE(stray.IsActiveSelf()) << "an unknown pool leaves the object alone";
    EXPECT_EQ(stray.GetTransform().GetParent(), nullptr);
    // The pool is registered even without a template, so its name is taken and later calls do not
    // report it as unknown.
    EXPECT_TRUE(pools->PoolExists("empty"));
    EXPECT_TRUE(Free("empty").empty());
}

TEST_F(PoolManagerTest, PoolWithoutTemplateHandsOutNothingInsteadOfFailing) {
    pools->CreatePool("empty", engine::Template(), 3);
    // Drops the warning from creating the pool, so the count below belongs to the request alone.
    engine::Log::Clear();
    EXPECT_EQ(pools->GetInstance("empty"), nullptr);
    EXPECT_EQ(
        engine::Log::Count(engine::LogLevel::Warning, "There is no prefab for the pool empty"), 1u);
}

TEST_F(PoolManagerTest, CopiesDestroyedElsewhereAreNeverHandedOut) {
    pools->CreatePool("balls", BallTemplate(), 2);
    engine::GameObject* a = pools->GetInstance("balls");
    // One request took Ball1, so the front is Ball0, the only copy still on the stack.
    engine::GameObject* free = Free("balls").front();
    // Both objects still exist until the frame ends, so the pool has to recognise copies marked
    // for destruction, not just missing ones.
    engine::Destroy(*free);
    engine::Destroy(*a);

    // The only free copy is being destroyed, so the pool skips it and makes a new one.
    engine::GameObject* next = pools->GetInstance("balls");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, free);
    EXPECT_NE(next, a);
    pools->FreePool("balls");
    world.Step();
    EXPECT_EQ(Busy("balls"), std::vector<engine::GameObject*>{});
    // Only the new copy is left: the free one was dropped during the request and the busy one when
    // the pool was freed.
    EXPECT_EQ(Free("balls"), std::vector<engine::GameObject*>{next});
}

TEST_F(PoolManagerTest, FreePoolLeavesOutBusyCopiesBeingDestroyed) {
    pools->CreatePool("balls", BallTemplate(), 2);
    engine::GameObject* kept = pools->GetInstance("balls");
    engine::GameObject* doomed = pools->GetInstance("balls");
    // No step follows before FreePool, so this object is still present but already marked.
    engine::Destroy(*doomed);

    pools->FreePool("balls");
    // The doomed copy leaves the busy list too, so the pool forgets it entirely.
    EXPECT_EQ(Busy("balls"), std::vector<engine::GameObject*>{});
    EXPECT_EQ(Free("balls"), std::vector<engine::GameObject*>{kept})
        << "a copy on its way out is not put back on the stack";
}
