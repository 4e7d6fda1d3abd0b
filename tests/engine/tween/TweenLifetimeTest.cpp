/*
 * Checks how a tween's life ends and what is left afterwards: by playing out, by a kill through
 * its handle or its target, or with its target, scene or engine. The tests start tweens, advance
 * the world in frames, end the tweens, then compare the object's local x, the callback counts in
 * Calls and the tweener's own count. With the fixture's quarter-second frames a one-second tween
 * takes four updates, which is where most expected numbers come from. Several tests end or start
 * tweens from inside a callback, while the tweener is still going through its tweens. The last
 * ones cover reused entries and handles that outlive their tween.
 */
#include "TweenFixture.h"
#include "support/AllocationCounter.h"

#include <memory>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
namespace tween = engine::tween;
using TweenLifetime = test::TweenTest;

float X(const engine::GameObject& object) {
    return object.GetTransform().GetLocalPosition().x;
}

// Counted's callbacks hold a reference to one of these, so it has to outlive the tween it counts
// for.
struct Calls {
    int updates = 0;
    int completes = 0;
};

// Takes the handle by value and returns it from the chained calls, so the result still names the
// tween that was passed in. It fills both callback places of that tween.
engine::Tween Counted(engine::Tween t, Calls& calls) {
    return t.OnUpdate([&calls] { ++calls.updates; }).OnComplete([&calls] { ++calls.completes; });
}

TEST_F(TweenLifetime, KillWithoutCompletingFreezesTheValueSilently) {
    engine::GameObject& ball = Spawn();
    Calls calls;
    const engine::Tween move =
        Counted(tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).SetEase(Ease::Linear), calls);
    // Two of the four frames: linear from 0 to 4 gives exactly 2, the value that must still be
    // there after the kill and four more frames.
    Step(2);
    move.Kill();
    EXPECT_FALSE(move.IsRunning());
    EXPECT_EQ(Count(), 0u);
    Step(4);
    EXPECT_EQ(X(ball), 2.0f);
    EXPECT_EQ(calls.updates, 2);
    EXPECT_EQ(calls.completes, 0);
    // An ended tween ignores everything.
    move.OnComplete([&calls] { calls.completes += 10; }).Kill(true);
    // The second kill asks to complete, which would move x to 4 and add 10 if the handle still had
    // any effect.
    EXPECT_EQ(X(ball), 2.0f);
    EXPECT_EQ(calls.completes, 0);
}

// Completing jumps to where the whole tween would have ended, then calls back once.
TEST_F(TweenLifetime, KillCompletingJumpsToTheEndValue) {
    // The ball starts at x = 1 and moves to 4, so the expected end tells the two ends of the path
    // apart. An even number of yoyo plays finishes back at 1, an odd number at 4. An endless yoyo
    // has no last play, and completing it gives the target value 4.
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float delay;
        float end;
    };
    const std::vector<Case> cases = {
        {"one play", 1, LoopType::Restart, 0.0f, 4.0f},
        {"still in its delay", 1, LoopType::Restart, 5.0f, 4.0f},
        {"two restarts", 2, LoopType::Restart, 0.0f, 4.0f},
        {"two yoyo plays", 2, LoopType::Yoyo, 0.0f, 1.0f},
        {"two yoyo plays still in their delay", 2, LoopType::Yoyo, 5.0f, 1.0f},
        {"three yoyo plays", 3, LoopType::Yoyo, 0.0f, 4.0f},
        {"endless yoyo", -1, LoopType::Yoyo, 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& ball = Spawn("Ball", {1, 0, 0});
        Calls calls;
        const engine::Tween move = Counted(tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f)
                                               .SetLoops(c.loops, c.type)
                                               .SetDelay(c.delay),
                                           calls);
        // One frame is a quarter of a play, so the cases with a five-second delay are killed
        // before they have moved.
        Step();
        // The count is taken just before the kill, so the check below asks only for the one extra
        // update the kill itself makes, whatever the frame before it counted.
        const int updates = calls.updates;
        move.Kill(true);
        EXPECT_EQ(X(ball), c.end);
        EXPECT_EQ(calls.updates, updates + 1) << "OnUpdate sees the end value too";
        EXPECT_EQ(calls.completes, 1);
        // Two seconds, enough for a second play or a second completion to show if the kill had
        // left anything running.
        Step(8);
        EXPECT_EQ(X(ball), c.end);
        EXPECT_EQ(calls.completes, 1);
        EXPECT_EQ(Count(), 0u);
    }
}

TEST_F(TweenLifetime, KillByTargetEndsOnlyThatTargetsTweens) {
    engine::GameObject& ball = Spawn("Ball");
    engine::GameObject& other = Spawn("Other");
    auto& hook = ball.AddComponent<test::Hook>();
    Calls ballCalls;
    Calls otherCalls;
    Counted(tween::MoveLocal(ball.GetTransform(), {1, 1, 1}, 1.0f), ballCalls);
    Counted(tween::Scale(ball.GetTransform(), 2.0f, 1.0f), ballCalls);
    Counted(tween::MoveLocalX(other.GetTransform(), 3.0f, 1.0f), otherCalls);
    // A component's tweens are its own, not its object's.
    tween::Float(hook, 0.0f, 1.0f, 1.0f, [](float) {});
    Step();

    // Two tweens have the transform as their target. The one owned by the hook is not counted,
    // although the hook sits on the same object.
    EXPECT_EQ(tween::Kill(ball.GetTransform()), 2);
    EXPECT_FALSE(tween::IsTweening(ball.GetTransform()));
    EXPECT_TRUE(tween::IsTweening(hook));
    // The tween was started on the transform but is asked for by the object: both name the same
    // target here, and the kill below relies on that too.
    EXPECT_TRUE(tween::IsTweening(other));
    // What remains is the hook's float and the other object's move.
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(ballCalls.completes, 0);

    EXPECT_EQ(tween::Kill(other, true), 1);
    EXPECT_EQ(X(other), 3.0f);
    EXPECT_EQ(otherCalls.completes, 1);
    // The completed tween has already left the count by target, so a second kill finds nothing.
    EXPECT_EQ(tween::Kill(other), 0);
}

// The tweener keeps a count of tweens by target to answer kills quickly: it must follow tweens
// that end on their own, are killed, or outlive their target into an object made after it.
TEST_F(TweenLifetime, KillByTargetFollowsTweensComingAndGoing) {
    engine::GameObject& ball = Spawn("Ball");
    // A quarter second is a single frame, so this tween ends on its own within the two steps,
    // without a kill.
    tween::MoveLocalX(ball.GetTransform(), 1.0f, 0.25f);
    Step(2);
    EXPECT_FALSE(tween::IsTweening(ball.GetTransform()));
    EXPECT_EQ(tween::Kill(ball.GetTransform()), 0);

    tween::MoveLocalX(ball.GetTransform(), 2.0f, 1.0f);
    tween::MoveLocalX(ball.GetTransform(), 3.0f, 1.0f);
    EXPECT_TRUE(tween::IsTweening(ball.GetTransform()));
    // Both moves count, though they drive the same value: starting the second does not end the
    // first.
    EXPECT_EQ(tween::Kill(ball.GetTransform()), 2);
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f);
    EXPECT_EQ(tween::Kill(ball.GetTransform()), 1);

    // A tween outlives its destroyed target until the next pass; an object made meanwhile
    // (which may take the target's slot) has none of it.
    tween::MoveLocalX(ball.GetTransform(), 5.0f, 1.0f);
    engine::Destroy(ball);
    Step();
    engine::GameObject& next = Spawn("Next");
    EXPECT_FALSE(tween::IsTweening(next.GetTransform()));
    EXPECT_EQ(tween::Kill(next.GetTransform()), 0);
    tween::MoveLocalX(next.GetTransform(), 6.0f, 1.0f);
    Step();
    // Only the move to 6 is left; the one to 5 ended with the ball it belonged to.
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(tween::Kill(next.GetTransform()), 1);
    EXPECT_EQ(Count(), 0u);
}

// A chain whose completion starts its next link: completing the kill ends the links that
// existed, and the one it started runs on.
TEST_F(TweenLifetime, KillCompletingAChainLeavesTheNextLinkRunning) {
    engine::GameObject& ball = Spawn();
    int links = 0;
    // The function captures itself by reference and hands itself on as the completion, so each
    // finished link starts another, aimed one unit further.
    std::function<void()> link = [&] {
        ++links;
        tween::MoveLocalX(ball.GetTransform(), static_cast<float>(links), 1.0f).OnComplete(link);
    };
    link();
    Step();
    // The kill jumps the first link to x = 1 and calls its completion, which raises links to 2 and
    // starts a move to 2. That new tween is neither counted in the result nor completed; otherwise
    // the chain would go on without end.
    EXPECT_EQ(tween::Kill(ball, true), 1);
    EXPECT_EQ(X(ball), 1.0f);
    EXPECT_EQ(links, 2);
    EXPECT_TRUE(tween::IsTweening(ball));
    // The link still running refers to locals of this test, so it is ended before they go out of
    // scope.
    tween::Kill(ball);
}

// The target goes at the end of the frame it is destroyed in; its tweens go with it, silently.
TEST_F(TweenLifetime, TweenDiesWithItsTarget) {
    // Each case pairs a way to start a tween with a way to destroy what it hangs on, so the same
    // checks cover an object, a component that is animated and a component that merely owns a
    // float.
    struct Case {
        const char* name;
        std::function<engine::Tween(engine::GameObject&)> start;
        std::function<void(engine::GameObject&)> destroy;
    };
    const std::vector<Case> cases = {
        {"object",
         [](engine::GameObject& o) { return tween::MoveLocalX(o.GetTransform(), 4.0f, 1.0f); },
         [](engine::GameObject& o) { engine::Destroy(o); }},
        {"component",
         [](engine::GameObject& o) {
             return tween::Fade(o.AddComponent<test::Swatch>(), 0.0f, 1.0f);
         },
         [](engine::GameObject& o) { engine::Destroy(*o.GetComponent<test::Swatch>()); }},
        {"owner of a float",
         [](engine::GameObject& o) {
             auto& swatch = o.AddComponent<test::Swatch>();
             return tween::Float(swatch, 0.0f, 1.0f, 1.0f,
                                 [&swatch](float v) { swatch.SetFillAmount(v); });
         },
         [](engine::GameObject& o) { engine::Destroy(*o.GetComponent<test::Swatch>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& ball = Spawn();
        Calls calls;
        const engine::Tween t = Counted(c.start(ball), calls);
        Step();
        c.destroy(ball);
        Step();
        // One update from the frame before the destruction and one from the frame it was asked for
        // in, since the target is still there until that frame ends.
        EXPECT_EQ(calls.updates, 2);
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(Count(), 0u);
        Step(8);
        EXPECT_EQ(calls.updates, 2);
        EXPECT_EQ(calls.completes, 0);
        // Asking an already ended tween to complete must not call back late.
        t.Kill(true);
        EXPECT_EQ(calls.completes, 0);
    }
}

TEST_F(TweenLifetime, LoadingAnotherSceneEndsItsObjectsTweens) {
    Calls calls;
    Counted(tween::MoveLocalX(Spawn().GetTransform(), 4.0f, 1.0f), calls);
    Step();
    world.LoadScene("next", [](engine::Scene&) {});
    // Read right after the load, before another frame is stepped here: the old scene's tweens do
    // not wait for the next pass to stop counting.
    EXPECT_EQ(Count(), 0u);
    Step(8);
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(calls.completes, 0);
}

// Killing from OnUpdate, midway or on the last update: OnComplete only if completing.
TEST_F(TweenLifetime, CallbackMayKillItsOwnTween) {
    // The tween has four updates. Killed on the second it stays at 2, or jumps to 4 when
    // completing. Killed on the fourth it is already at 4, so only the completion count tells the
    // two kinds of kill apart.
    struct Case {
        int onUpdate;
        bool complete;
        float x;
        int completes;
    };
    const std::vector<Case> cases = {
        {2, false, 2.0f, 0}, {2, true, 4.0f, 1}, {4, false, 4.0f, 0}, {4, true, 4.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "update " << c.onUpdate << ", complete " << c.complete);
        engine::GameObject& ball = Spawn();
        Calls calls;
        engine::Tween move =
            tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).SetEase(Ease::Linear);
        // The handle is captured by reference and must stay alive while the tween runs; the case
        // is copied.
        move.OnUpdate([&calls, &move, c] {
                if (++calls.updates == c.onUpdate) {
                    move.Kill(c.complete);
                }
            })
            .OnComplete([&calls] { ++calls.completes; });
        Step(6);
        EXPECT_EQ(X(ball), c.x);
        EXPECT_EQ(calls.updates, c.onUpdate);
        EXPECT_EQ(calls.completes, c.completes);
        EXPECT_EQ(Count(), 0u);
    }
}

TEST_F(TweenLifetime, CompletionMayStartTheNextTween) {
    engine::GameObject& ball = Spawn();
    // Half a second is two frames, so this completion runs during the second step.
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&ball] {
        tween::MoveLocalX(ball.GetTransform(), 0.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(2);
    // The new tween exists but has not moved yet: one started during a pass gets its first update
    // in the next frame. That frame then takes it a quarter of the way from 4 to 0, to 3.
    EXPECT_EQ(X(ball), 4.0f);
    EXPECT_EQ(Count(), 1u);
    Step();
    EXPECT_EQ(X(ball), 3.0f);
}

TEST_F(TweenLifetime, CallbackMayStartManyTweensMidPass) {
    engine::GameObject& ball = Spawn();
    // The tweens write 0 to 1, so a value still at -1 shows that its tween has not run. The vector
    // keeps its size, so the references the callbacks hold stay valid.
    std::vector<float> values(200, -1.0f);
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).OnComplete([&] {
        for (float& value : values) {
            tween::Float(ball, 0.0f, 1.0f, 0.25f, [&value](float v) { value = v; });
        }
    });
    // Tweens after the first one in the pass, which must still run after the callback.
    Calls later;
    Counted(tween::MoveLocalY(ball.GetTransform(), 1.0f, 1.0f), later);
    Step(4);
    EXPECT_EQ(later.completes, 1);
    // All 200 are counted at once, and the first value is still -1 because they wait for the next
    // frame. Each lasts one frame, so a single step then ends them all.
    EXPECT_EQ(Count(), values.size());
    EXPECT_EQ(values.front(), -1.0f);
    Step();
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenLifetime, CallbackMayKillTweensLaterInThePass) {
    engine::GameObject& ball = Spawn();
    engine::GameObject& other = Spawn("Other");
    // Started first, so it is updated first: it kills the other tween before that one has had its
    // first update, which leaves the other object at 0.
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).OnUpdate([&other] { tween::Kill(other); });
    tween::MoveLocalX(other.GetTransform(), 4.0f, 1.0f);
    Step();
    EXPECT_EQ(X(other), 0.0f);
    EXPECT_EQ(Count(), 1u);
}

TEST_F(TweenLifetime, CallbackMayClearEveryTween) {
    engine::GameObject& ball = Spawn();
    Calls later;
    // The clearing callback belongs to one of the tweens being cleared, and the tween started
    // after it must not be updated in the same pass.
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).OnUpdate([this] {
        world.GetEngine().GetTweens().Clear();
    });
    Counted(tween::MoveLocalY(ball.GetTransform(), 4.0f, 1.0f), later);
    Step(2);
    EXPECT_EQ(later.updates, 0);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TweenLifetime, CallbackMayDestroyTheTarget) {
    engine::GameObject& ball = Spawn();
    Calls calls;
    // The second OnUpdate takes the place of the one Counted set, so this callback counts for
    // itself; were both called, one frame would give 2.
    Counted(tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f), calls).OnUpdate([&ball, &calls] {
        ++calls.updates;
        engine::Destroy(ball);
    });
    Step(4);
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(Count(), 0u);
}

// Ended tweens lend their memory to the next ones: a new tween carries nothing of an old one
// (ease, delay, loops, unscaled time, callbacks), and an old handle does not reach the new one.
TEST_F(TweenLifetime, ANewTweenCarriesNothingOfAnEndedOne) {
    engine::GameObject& ball = Spawn();
    Calls old;
    const engine::Tween ended = Counted(tween::MoveLocalX(ball.GetTransform(), -8.0f, 1.0f)
                                            .SetEase(Ease::Linear)
                                            .SetDelay(0.5f)
                                            .SetLoops(-1, LoopType::Yoyo)
                                            .SetUnscaled(),
                                        old);
    Step(3);
    ended.Kill();
    Step(); // the ended tween goes

    Calls calls;
    const engine::Tween fresh = Counted(tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f), calls);
    // The old handle tries to add a completion and to finish the tween. Neither may touch the
    // fresh one, even if it now uses the ended one's memory.
    ended.OnComplete([&old] { old.completes += 10; }).Kill(true);
    EXPECT_TRUE(fresh.IsRunning());
    // Read rather than assumed, because the old tween has already moved the ball; the fresh tween
    // sets off from here.
    const float start = X(ball);
    // With game time stopped, only a tween that had kept the old one's unscaled setting would
    // move.
    world.GetTime().SetTimeScale(0.0f); // game time: stands still
    Step();
    EXPECT_EQ(X(ball), start);
    world.GetTime().SetTimeScale(1.0f);
    Step(2); // half way, no delay, the default ease (out quad): three quarters of the way
    // Out quad at half way is 1 - (1 - 0.5)² = 0.75. A leftover linear ease would give 0.5, and a
    // leftover delay would give less progress.
    EXPECT_FLOAT_EQ(X(ball), start + (4.0f - start) * 0.75f);
    Step(4);
    EXPECT_EQ(X(ball), 4.0f);
    EXPECT_EQ(calls.completes, 1);
    EXPECT_EQ(old.completes, 0);
    EXPECT_EQ(Count(), 0u);
}

// However a tween ends, what its callbacks hold goes with it, not when its entry is reused.
TEST_F(TweenLifetime, AnEndedTweenLetsGoOfItsCallbacks) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&, const engine::Tween&)> end;
    };
    const std::vector<Case> cases = {
        {"played to its end", [this](engine::GameObject&, const engine::Tween&) { Step(5); }},
        {"killed", [](engine::GameObject&, const engine::Tween& t) { t.Kill(); }},
        {"killed completing", [](engine::GameObject&, const engine::Tween& t) { t.Kill(true); }},
        {"its target destroyed",
         [this](engine::GameObject& o, const engine::Tween&) {
             engine::Destroy(o);
             Step(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& ball = Spawn();
        const auto held = std::make_shared<int>(0);
        const engine::Tween t = tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f)
                                    .OnUpdate([held] { ++*held; })
                                    .OnComplete([held] { ++*held; });
        Step();
        // One owner is the local pointer, the other two are the copies inside the callbacks. After
        // the end only the local one may remain.
        ASSERT_EQ(held.use_count(), 3);
        c.end(ball, t);
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(held.use_count(), 1);
    }
}

// A stream of short tweens, as a burst per ball caught makes, allocates nothing once the first
// ones have ended.
TEST_F(TweenLifetime, TweensStartedOverAndOverReuseTheEndedOnes) {
    engine::GameObject& ball = Spawn();
    float radius = 0.0f;
    auto burst = [&] {
        for (int i = 0; i < 5; ++i) {
            tween::MoveLocalX(ball.GetTransform(), static_cast<float>(i), 0.5f);
        }
        tween::Float(ball, 0.0f, 0.5f, 0.5f, [&radius](float r) { radius = r; });
        // The tweens last two frames, so the third leaves none running when the next burst starts.
        Step(3);
    };
    // The first burst may allocate, as there are no ended entries to take yet; counting starts
    // after it.
    burst();
    const std::size_t before = test::AllocationCount();
    for (int i = 0; i < 20; ++i) {
        burst();
    }
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(radius, 0.5f);
}

TEST(TweenAcrossEngines, EndingTheEngineEndsItsTweensSilentlyAndOldHandlesDoNothing) {
    // Declared outside the first engine's block, like the flag its callback writes to, so that
    // both outlive that engine.
    engine::Tween stale;
    bool completed = false;
    {
        test::TestWorld first;
        first.LoadScene("s", [](engine::Scene&) {});
        engine::GameObject& ball = first.GetScene().CreateObject("Ball");
        stale = tween::MoveLocalX(ball.GetTransform(), 1.0f, 1.0f).OnComplete([&completed] {
            completed = true;
        });
        first.Step();
    }
    EXPECT_FALSE(completed);
    EXPECT_FALSE(stale.IsRunning());

    test::TestWorld second;
    second.LoadScene("s", [](engine::Scene&) {});
    engine::GameObject& ball = second.GetScene().CreateObject("Ball");
    const engine::Tween fresh = tween::MoveLocalX(ball.GetTransform(), 1.0f, 1.0f);
    // The handle comes from an engine that is gone, while a new engine runs a tween of its own.
    // Completing through it must neither end that tween nor call the old completion.
    stale.Kill(true);
    EXPECT_FALSE(stale.IsRunning());
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_FALSE(completed);
}

} // namespace
