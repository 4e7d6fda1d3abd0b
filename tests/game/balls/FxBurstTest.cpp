// The bursts of catches and hits, lent by the scene's pool: a copy handed out again plays as a
// fresh one does, each catch has its own copy, and nothing outlives the scene.
#include "game/balls/FxBurst.h"

#include "BallsWorld.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallBucketTemplate.h"
#include "game/balls/BallFx.h"
#include "game/feedback/PoolManager.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using Orrery::Pattern::PoolManager;

// What the two pieces of a star burst show in one frame (zeros once it is gone or off).
struct Look {
    bool shown = false;
    float scale0 = 0.0f;
    float alpha0 = 0.0f;
    float scale1 = 0.0f;
    float alpha1 = 0.0f;
    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << (look.shown ? "shown" : "off") << " " << look.scale0 << "/" << look.alpha0 << " "
         << look.scale1 << "/" << look.alpha1;
}

// A scene with the game's pool of bursts (or without, to see the fresh copies of before).
class FxWorld : public GameWorld {
public:
    explicit FxWorld(bool pooled) {
        LoadScene("fx", [pooled](engine::Scene& scene) {
            if (pooled) {
                scene.CreateObject("PoolManager").AddComponent<PoolManager>();
            }
        });
        Step();
    }

    // Spawns `fx` from the physics step of one frame, as a catch's trigger callback does.
    engine::GameObject& SpawnInStep(const engine::Template& fx,
                                    const std::function<void(engine::GameObject&)>& place = {}) {
        m_Fx = &fx;
        m_Place = &place;
        m_Made = nullptr;
        // Only `this` is captured: the hook itself allocates nothing.
        GetEngine().SetFixedStep([this](float) {
            if (!m_Made) {
                m_Made = &FxBurst::Spawn(*m_Fx);
                if (*m_Place) {
                    (*m_Place)(*m_Made);
                }
            }
        });
        Step();
        GetEngine().SetFixedStep(nullptr);
        return *m_Made;
    }

    static Look LookOf(const engine::Handle<engine::GameObject>& burst) {
        const engine::GameObject* object = burst.Get();
        if (!object || !object->IsActiveInHierarchy() || object->IsBeingDestroyed()) {
            return {};
        }
        const auto pieces = object->GetComponentsInChildren<engine::SpriteRenderer>();
        return {true, pieces.at(0)->GetTransform().GetLocalScale().x, pieces.at(0)->GetColor().a,
                pieces.at(1)->GetTransform().GetLocalScale().x, pieces.at(1)->GetColor().a};
    }

    // The look in the frame of the spawn and in each of the `frames` frames after it.
    std::vector<Look> Play(const engine::Template& fx, int frames = 36,
                           const std::function<void(engine::GameObject&)>& place = {}) {
        const engine::Handle<engine::GameObject> burst(SpawnInStep(fx, place));
        std::vector<Look> looks{LookOf(burst)};
        for (int i = 0; i < frames; ++i) {
            Step();
            looks.push_back(LookOf(burst));
        }
        return looks;
    }

    PoolManager& Pools() { return *PoolManager::Instance(); }

private:
    const engine::Template* m_Fx = nullptr;
    const std::function<void(engine::GameObject&)>* m_Place = nullptr;
    engine::GameObject* m_Made = nullptr;
};

TEST(FxBurst, ACopyHandedOutAgainPlaysAsAFreshCopyDid) {
    const engine::Template fx = BallFx::StarCompleted();
    std::vector<Look> fresh;
    {
        FxWorld world(false);
        fresh = world.Play(fx);
    }
    FxWorld world(true);
    // Its first user scales and turns it; its pieces end grown and faded.
    const std::vector<Look> first = world.Play(fx, 36, [](engine::GameObject& made) {
        made.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
        made.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
    });
    engine::GameObject* copy = world.Pools().m_Pools.at(fx.GetName()).m_FreeInstances.at(0).Get();
    const std::vector<Look> again = world.Play(fx, 36, [copy](engine::GameObject& handed) {
        EXPECT_EQ(&handed, copy) << "the free copy is lent again";
    });
    EXPECT_EQ(first, fresh);
    EXPECT_EQ(again, fresh);

    // The star burst: 0.5 s (30 frames) of pieces growing to 2.5 times their size, easing out,
    // and fading, easing in, from the gold glow's full alpha and the white ring's 0.8. It shows
    // as made in the frame of the catch; its tweens first advance in the next.
    struct Case {
        int frame;
        float scale;
        float alpha0;
        float alpha1;
        bool shown;
    } const cases[] = {
        {0, 1.0f, 1.0f, 0.8f, true},           {1, 1.0785f, 0.9986f, 0.7989f, true},
        {15, 2.0607f, 0.7071f, 0.5657f, true}, {29, 2.4979f, 0.0523f, 0.0419f, true},
        {30, 0.0f, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        const Look& look = fresh.at(static_cast<std::size_t>(c.frame));
        EXPECT_EQ(look.shown, c.shown) << c.frame;
        EXPECT_NEAR(look.scale0, c.scale, 1e-3f) << c.frame;
        EXPECT_NEAR(look.scale1, c.scale, 1e-3f) << c.frame;
        EXPECT_NEAR(look.alpha0, c.alpha0, 1e-3f) << c.frame;
        EXPECT_NEAR(look.alpha1, c.alpha1, 1e-3f) << c.frame;
    }
}

TEST(FxBurst, AReusedCopyComesBackUnscaledUnturnedAndDrawnOverOlderRenderers) {
    FxWorld world(true);
    const engine::Template fx = BallFx::Collected();
    engine::GameObject& copy = world.SpawnInStep(fx, [](engine::GameObject& made) {
        made.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
        made.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
    });
    world.StepSeconds(0.5);
    ASSERT_FALSE(copy.IsActiveSelf()) << "played and taken back";
    auto& later = world.GetScene().CreateObject("Later").AddComponent<engine::SpriteRenderer>();
    later.SetSortingOrder(8);

    engine::GameObject& again = world.SpawnInStep(fx);
    ASSERT_EQ(&again, &copy);
    EXPECT_EQ(again.GetTransform().GetLocalScale(), engine::Vec3::One());
    EXPECT_NEAR(again.GetTransform().GetLocalEulerAngles().z, 0.0f, 1e-4f);
    const auto* ring = again.GetComponentInChildren<engine::SpriteRenderer>();
    EXPECT_GT(ring->GetCreationIndex(), later.GetCreationIndex())
        << "a fresh copy would be newer than what existed before the catch";
}

TEST(FxBurst, ACatchDuringABurstGetsACopyOfItsOwn) {
    FxWorld world(true);
    const engine::Template fx = BallFx::StarCompleted();
    const engine::Handle<engine::GameObject> first(world.SpawnInStep(fx));
    world.Step(10);
    const Look firstBefore = FxWorld::LookOf(first);
    const engine::Handle<engine::GameObject> second(world.SpawnInStep(fx));
    EXPECT_NE(second.Get(), first.Get());
    // The second starts as made; the first goes on where it was.
    EXPECT_EQ(FxWorld::LookOf(second).alpha0, 1.0f);
    EXPECT_LT(FxWorld::LookOf(first).alpha0, firstBefore.alpha0);
    world.Step(20); // the first is over, the second is not
    EXPECT_FALSE(FxWorld::LookOf(first).shown);
    EXPECT_TRUE(FxWorld::LookOf(second).shown);
    const engine::Handle<engine::GameObject> third(world.SpawnInStep(fx));
    EXPECT_EQ(third.Get(), first.Get()) << "the finished copy is lent again";
    EXPECT_TRUE(FxWorld::LookOf(second).shown);
    EXPECT_EQ(world.Pools().m_Pools.at(fx.GetName()).m_BusyInstances.size(), 2u);
}

// Its pool freed mid-effect (FreePool), a copy stops there: lent again, nothing of the first
// play (its tweens, its end) cuts into the second.
TEST(FxBurst, ACopyTakenBackEarlyPlaysAfreshWhenLentAgain) {
    FxWorld world(true);
    const engine::Template fx = BallFx::StarCompleted();
    const std::vector<Look> whole = world.Play(fx);
    const engine::Handle<engine::GameObject> cut(world.SpawnInStep(fx));
    world.Step(10);
    world.Pools().FreePool(fx.GetName());
    EXPECT_FALSE(cut->IsActiveSelf());
    world.Step();
    EXPECT_EQ(FxWorld::LookOf(cut), Look{}) << "stays off";
    const std::vector<Look> again = world.Play(fx);
    EXPECT_EQ(again, whole);
}

TEST(FxBurst, WithoutAPoolTheCopyIsDestroyedOncePlayed) {
    FxWorld world(false);
    const engine::Handle<engine::GameObject> burst(world.SpawnInStep(BallFx::Collected()));
    world.Step(23); // 0.4 s: 24 frames
    EXPECT_TRUE(burst);
    world.Step();
    EXPECT_FALSE(burst);
}

// A bucket's ring at the pace of a steady pour: once the pool holds what overlaps, catches
// make and free nothing.
TEST(FxBurst, CatchesFromAFilledPoolAllocateNothing) {
    FxWorld world(true);
    const engine::Template fx = BallFx::Collected();
    const auto pour = [&] {
        for (int i = 0; i < 60; ++i) {
            world.SpawnInStep(fx).GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
        }
    };
    pour();
    const std::size_t before = test::AllocationCount();
    pour();
    EXPECT_EQ(test::AllocationCount() - before, 0u);
}

// A scene with buckets, balls and the pool of bursts.
class PooledBallsWorld : public BallsWorld {
public:
    PooledBallsWorld()
        : BallsWorld(TestTier(), [](engine::Scene& scene) {
            scene.CreateObject("PoolManager").AddComponent<PoolManager>();
        }) {}

    BallBucket& MakeBucket(float y) {
        auto& bucket = *BallBucketTemplate::Make().Instantiate().GetComponent<BallBucket>();
        bucket.Init(3.0f, 2.0f);
        bucket.GetTransform().SetPosition({0.0f, y, 0.0f});
        bucket.SetReceiving(true);
        return bucket;
    }

    // The burst of the bucket's last catch.
    engine::GameObject& Catch(BallBucket& bucket) {
        bucket.OfferCollider(*SpawnOne().m_Collider);
        return *PoolManager::Instance()->m_Pools.at("FxBallCollected").m_BusyInstances.back();
    }
};

TEST(FxBurst, ABurstOutlivesItsBucketHarmlessly) {
    PooledBallsWorld world;
    BallBucket& doomed = world.MakeBucket(-50.0f);
    world.Step();
    const engine::Handle<engine::GameObject> burst(world.Catch(doomed));
    engine::Destroy(doomed.GetGameObject());
    world.StepSeconds(0.5);
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->IsActiveSelf()) << "played to its end and taken back";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);

    BallBucket& next = world.MakeBucket(-80.0f);
    world.Step();
    engine::GameObject& again = world.Catch(next);
    EXPECT_EQ(&again, burst.Get());
    EXPECT_NEAR(again.GetTransform().GetPosition().y, -80.0f - BallBucket::c_FxDepth, 1e-4f)
        << "in the new cup";
}

TEST(FxBurst, ReloadingTheSceneLeavesNoBurstPoolOrTweenBehind) {
    FxWorld world(true);
    const engine::Template fx = BallFx::StarCompleted();
    const engine::Handle<engine::GameObject> a(world.SpawnInStep(fx));
    const engine::Handle<engine::GameObject> b(world.SpawnInStep(fx));
    world.StepSeconds(0.6);
    world.SpawnInStep(fx); // one copy playing, one free
    const engine::Handle<PoolManager> oldPools(&world.Pools());
    ASSERT_EQ(oldPools->m_Pools.at(fx.GetName()).m_FreeInstances.size(), 1u);

    world.GetScenes().LoadSceneNow("fx");
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(oldPools);
    EXPECT_TRUE(world.Pools().m_Pools.empty());
    EXPECT_EQ(world.GetEngine().GetTweens().GetCount(), 0u);

    // The new scene's pool starts afresh and plays as the first did.
    const engine::Handle<engine::GameObject> fresh(world.SpawnInStep(fx));
    EXPECT_EQ(FxWorld::LookOf(fresh).alpha0, 1.0f);
    world.StepSeconds(0.6);
    EXPECT_FALSE(FxWorld::LookOf(fresh).shown);
    EXPECT_EQ(world.Pools().m_Pools.at(fx.GetName()).m_FreeInstances.size(), 1u);
}

} // namespace
