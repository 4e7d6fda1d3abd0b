/*
 * Drives coroutine sequences owned by a behaviour through a stepped world, and checks in which
 * frame they start, resume, finish or are stopped. A sequence runs inside StartRoutine up to its
 * first wait, and later frames resume it. The sequences report through references to locals of the
 * test or members of the fixture, which must outlive every step that can resume them. A counter of
 * live guards shows when a sequence's locals are destroyed, and the scheduler is asked separately
 * what is still running.
 */
#include "Recorder.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Routine;
using engine::RoutineId;
using ::testing::ElementsAre;

// Adds nothing to Behaviour: it is only there to own sequences.
struct Host : engine::Behaviour {};

// Counts the live locals of the sequences that hold one.
struct Guard {
    // As a local of a coroutine it lives in the coroutine's frame, so the count falls both when
    // the sequence finishes and when its frame is destroyed in the middle of a wait.
    explicit Guard(int& alive)
        : m_Alive(alive) {
        ++m_Alive;
    }
    ~Guard() { --m_Alive; }
    // A copy would count down without having counted up.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    int& m_Alive;
};

struct Routines : ::testing::Test {
    int alive = 0; // before the world: sequences left at its teardown still count down
    test::Journal journal;
    test::TestWorld world;
    engine::GameObject* parent = nullptr;
    Host* host = nullptr;

    // The host sits under a parent so that tests can also take it away through its ancestor. Both
    // pointers are raw: a test that destroys either object must not use them after the next frame.
    Routines() {
        world.LoadScene("level", [this](engine::Scene& scene) {
            parent = &scene.CreateObject("parent");
            host = &scene.CreateObject("host", &parent->GetTransform()).AddComponent<Host>();
        });
    }
    // Reads 0 until the first step, so a sequence started straight after loading begins its wait
    // in frame 0.
    std::int64_t Frame() { return world.GetTime().GetFrameCount(); }
    std::size_t Running() { return world.GetEngine().GetScheduler().GetRoutineCount(); }
};

// Ticks only after a wait, so starting it leaves the count at 0 and each frame that resumes it
// adds one. It has no way out of its own and ends only by being stopped.
Routine Forever(int& alive, int& ticks) {
    Guard guard(alive);
    for (;;) {
        co_await engine::NextFrame{};
        ++ticks;
    }
}

// The wait is taken by value and so kept in the coroutine's frame, while the clock and the result
// are references that the caller must keep alive.
template <class Wait>
Routine AwaitThenNote(Wait wait, const engine::Time& time, std::int64_t& resumedIn) {
    co_await wait;
    resumedIn = time.GetFrameCount();
}

// Notes the unscaled clock for both kinds of wait, so game-time and real-time waits are compared
// in real seconds.
Routine WaitThenNote(bool realTime, float seconds, const engine::Time& time, double& doneAt) {
    if (realTime) {
        co_await engine::WaitRealSeconds{seconds};
    } else {
        co_await engine::WaitSeconds{seconds};
    }
    doneAt = time.GetUnscaledTimeExact();
}

struct TimedCase {
    const char* name;
    float timeScale;
    bool realTime;
    float seconds;
    // The reading of the unscaled clock at the end, which includes startAfter. For
    // GameTimeStartedLate, 1 s is played first, then one game second at double speed takes 0.5 s,
    // which gives 1.5.
    double realSecondsToFinish;
    double startAfter = 0.0; // real seconds played before the sequence starts
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes, so it must stay in the type's namespace.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedWait : public Routines, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWait, FinishesInTheFirstFrameItsClockReachesTheDeadline) {
    const TimedCase& c = GetParam();
    world.GetTime().SetTimeScale(c.timeScale);
    world.StepSeconds(c.startAfter);
    // The clock never reads below zero, so a negative value means the sequence has not finished.
    double doneAt = -1.0;
    ASSERT_NE(host->StartRoutine(WaitThenNote(c.realTime, c.seconds, world.GetTime(), doneAt)), 0u);
    ASSERT_TRUE(world.StepUntil([&] { return doneAt >= 0.0; }, 1000));
    // Within a microsecond: a frame late or early would be 1/60 s off.
    EXPECT_NEAR(doneAt, c.realSecondsToFinish, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, TimedWait,
    ::testing::Values(TimedCase{"GameTime", 1.0f, false, 1.0f, 1.0},
                      TimedCase{"GameTimeAtHalfSpeed", 0.5f, false, 1.0f, 2.0},
                      TimedCase{"RealTimeAtHalfSpeed", 0.5f, true, 1.0f, 1.0},
                      TimedCase{"GameTimeAtDoubleSpeed", 2.0f, false, 1.0f, 0.5},
                      TimedCase{"RealTimeAtDoubleSpeed", 2.0f, true, 1.0f, 1.0},
                      TimedCase{"QuarterSecond", 1.0f, false, 0.25f, 0.25},
                      // The deadline counts from the clock's reading when the wait begins.
                      TimedCase{"RealTimeStartedLate", 0.5f, true, 1.0f, 2.0, 1.0},
                      TimedCase{"GameTimeStartedLate", 2.0f, false, 1.0f, 1.5, 1.0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Routines, FrozenGameTimeHoldsGameWaitsButNotRealOnes) {
    world.GetTime().SetTimeScale(0.0f);
    double gameDone = -1.0;
    double realDone = -1.0;
    host->StartRoutine(WaitThenNote(false, 1.0f, world.GetTime(), gameDone));
    host->StartRoutine(WaitThenNote(true, 1.0f, world.GetTime(), realDone));
    // Ten real seconds pass while the game clock stands still, so only the real-time wait can
    // reach its deadline.
    world.StepSeconds(10.0);
    EXPECT_EQ(gameDone, -1.0);
    EXPECT_NEAR(realDone, 1.0, 1e-6);

    world.GetTime().SetTimeScale(1.0f);
    world.StepSeconds(1.0);
    // Ten frozen seconds and then the one game second waited for, read on the unscaled clock.
    EXPECT_NEAR(gameDone, 11.0, 1e-6);
}

// Whatever the wait, a sequence never resumes in the frame in which its wait began, even when
// the wait is already over then; it resumes in the next one.
struct ResumeCase {
    const char* name;
    // A factory rather than a sequence, because the test starts each wait twice: once inside an
    // update and once between frames.
    std::function<Routine(const engine::Time&, std::int64_t&)> make;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResumeFrame : public Routines, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeFrame, IsTheFrameAfterTheWaitBegan) {
    test::Recorder& starter = host->GetGameObject().AddComponent<test::Recorder>(journal, "s");
    std::int64_t startedIn = -1;
    std::int64_t resumedIn = -1;
    starter.onUpdate = [&](test::Recorder& self) {
        // Starts the sequence in the first update only; a later start would overwrite the frame
        // number being checked.
        if (startedIn < 0) {
            startedIn = Frame();
            self.StartRoutine(GetParam().make(world.GetTime(), resumedIn));
        }
    };
    world.Step(3, 0.25);
    ASSERT_EQ(startedIn, 1);
    EXPECT_EQ(resumedIn, 2);

    // Started between frames, the wait began in the last frame: the next frame resumes it.
    resumedIn = -1;
    // Three frames have been played, so the wait begins in frame 3 and must be over in frame 4.
    host->StartRoutine(GetParam().make(world.GetTime(), resumedIn));
    world.Step();
    EXPECT_EQ(resumedIn, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, ResumeFrame,
    ::testing::Values(ResumeCase{"NextFrame",
                                 [](const engine::Time& clocks, std::int64_t& resumed) {
                                     return AwaitThenNote(engine::NextFrame{}, clocks, resumed);
                                 }},
                      ResumeCase{"ZeroGameSeconds",
                                 [](const engine::Time& clocks, std::int64_t& resumed) {
                                     return AwaitThenNote(engine::WaitSeconds{0.0f}, clocks,
                                                          resumed);
                                 }},
                      ResumeCase{"ZeroRealSeconds",
                                 [](const engine::Time& clocks, std::int64_t& resumed) {
                                     return AwaitThenNote(engine::WaitRealSeconds{0.0f}, clocks,
                                                          resumed);
                                 }},
                      ResumeCase{"ConditionAlreadyTrue",
                                 [](const engine::Time& clocks, std::int64_t& resumed) {
                                     return AwaitThenNote(engine::WaitUntil{[] { return true; }},
                                                          clocks, resumed);
                                 }}),
    [](const auto& tested) { return std::string(tested.param.name); });

Routine NoteEachFrame(const engine::Time& time, std::vector<std::int64_t>& frames) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame{};
        frames.push_back(time.GetFrameCount());
    }
}

// Started after frame 2, the sequence notes frames 3, 4 and 5. The steps go on to frame 7, so an
// extra resumption would show up in the list.
TEST_F(Routines, NextFrameResumesOnceAFrame) {
    world.Step(2);
    std::vector<std::int64_t> frames;
    host->StartRoutine(NoteEachFrame(world.GetTime(), frames));
    world.Step(5);
    EXPECT_THAT(frames, ElementsAre(3, 4, 5));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, WaitUntilResumesInTheFirstFrameTheConditionHoldsCheckingOnceAFrame) {
    int checks = 0;
    std::int64_t resumedIn = -1;
    auto condition = [&] {
        // Counts the calls: the wait begins in frame 0 without a check, then frames 1 to 5 check
        // once each. The three frames after that must add none.
        ++checks;
        return Frame() >= 5;
    };
    host->StartRoutine(AwaitThenNote(engine::WaitUntil{condition}, world.GetTime(), resumedIn));
    world.Step(8);
    EXPECT_EQ(resumedIn, 5);
    EXPECT_EQ(checks, 5);
}

Routine Inner(const char* name, std::vector<std::string>& log, const engine::Time& time,
              int& alive) {
    Guard guard(alive);
    log.push_back(std::string(name) + " starts " + std::to_string(time.GetFrameCount()));
    // Half a second is 30 frames of 1/60 s, which is where the frame numbers in the expected log
    // come from.
    co_await engine::WaitSeconds{0.5f};
    log.push_back(std::string(name) + " ends " + std::to_string(time.GetFrameCount()));
}

Routine Middle(std::vector<std::string>& log, const engine::Time& time, int& alive) {
    Guard guard(alive);
    // The second sequence is not created until the first has finished, so at most one inner guard
    // is alive at a time.
    co_await Inner("first", log, time, alive);
    co_await Inner("second", log, time, alive);
}

Routine Outer(std::vector<std::string>& log, const engine::Time& time, int& alive) {
    Guard guard(alive);
    co_await Middle(log, time, alive);
    log.push_back("outer ends " + std::to_string(time.GetFrameCount()));
}

TEST_F(Routines, NestedSequencesRunInTurnAndTheCallerGoesOnInTheSameFrame) {
    std::vector<std::string> log;
    const RoutineId id = host->StartRoutine(Outer(log, world.GetTime(), alive));
    // No frame has been stepped yet: the three guards are those of the outer, the middle and the
    // first inner sequence.
    EXPECT_EQ(alive, 3) << "ran at once down to the first wait";
    world.Step(70);
    // The first ends in frame 30 and the second starts in that same frame, so its half second ends
    // in frame 60. The outer one finishes there too, with no frame lost on the way up.
    EXPECT_THAT(log, ElementsAre("first starts 0", "first ends 30", "second starts 30",
                                 "second ends 60", "outer ends 60"));
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(world.GetEngine().GetScheduler().IsRunning(id));
}

// A sequence's frame holds its arguments: the frame of an awaited sequence goes once it has
// finished, and the frames still waiting go with the engine.
Routine Body(bool& ran, int& alive);

// Taken by value, so each live frame holds one reference and the use count tells how many frames
// exist. The number pointed to counts the waits that were completed.
Routine HoldsUntil(std::shared_ptr<int> held, float seconds) {
    co_await engine::WaitSeconds{seconds};
    ++*held;
}

Routine AwaitsHolding(std::shared_ptr<int> held) {
    co_await HoldsUntil(held, 0.5f);
    // Far longer than the test plays, so this frame is still waiting when the engine goes.
    co_await HoldsUntil(held, 100.0f);
}

TEST(Routine, FramesAreReleasedWhenFinishedAndWithTheEngine) {
    // Declared outside the block, so it can still be examined once the world is gone.
    const auto held = std::make_shared<int>(0);
    {
        test::TestWorld world;
        Host* host = nullptr;
        world.LoadScene("level", [&host](engine::Scene& scene) {
            host = &scene.CreateObject("host").AddComponent<Host>();
        });
        host->StartRoutine(AwaitsHolding(held));
        world.Step();
        // The third reference is the test's own.
        EXPECT_EQ(held.use_count(), 3) << "the outer sequence and the one it awaits";
        world.StepSeconds(1.0);
        ASSERT_EQ(*held, 1);
        EXPECT_EQ(held.use_count(), 3) << "the first awaited one went, the second holds";
    }
    EXPECT_EQ(held.use_count(), 1) << "the engine's end released the waiting frames";
}

TEST_F(Routines, IsRunningAnswersForThatSequenceOnly) {
    int ticks = 0;
    const RoutineId forever = host->StartRoutine(Forever(alive, ticks));
    bool ran = false;
    // This one waits a single frame, so after one step it has finished while the other still runs.
    const RoutineId brief = host->StartRoutine(Body(ran, alive));
    ASSERT_NE(brief, 0u);
    world.Step();
    EXPECT_TRUE(world.GetEngine().GetScheduler().IsRunning(forever));
    EXPECT_FALSE(world.GetEngine().GetScheduler().IsRunning(brief));
    // An id that belongs to neither sequence gets a plain no.
    EXPECT_FALSE(world.GetEngine().GetScheduler().IsRunning(brief + 100));
}

TEST_F(Routines, StoppingAnOuterSequenceDestroysTheOnesItWaitsOn) {
    std::vector<std::string> log;
    const RoutineId id = host->StartRoutine(Outer(log, world.GetTime(), alive));
    // Ten frames are a sixth of a second, well inside the first inner wait, so all three sequences
    // are suspended.
    world.Step(10);
    ASSERT_EQ(alive, 3);
    host->StopRoutine(id);
    // Checked without a step: stopping the outer sequence destroys the whole chain before the call
    // returns.
    EXPECT_EQ(alive, 0);
    // Long enough for the first inner wait to have run out, so a surviving sequence would have
    // logged its end.
    world.Step(60);
    EXPECT_THAT(log, ElementsAre("first starts 0"));
}

// Takes the id by reference because it is not known yet when the sequence is created: StartRoutine
// returns it only after the body has reached its first wait.
Routine SelfStopping(Host& host, const RoutineId& id, int& iterations, bool& ranOn, int& alive) {
    Guard guard(alive);
    for (;;) {
        // This wait must come before the id is used, since by the time it is over the caller has
        // stored the id.
        co_await engine::NextFrame{};
        if (++iterations == 3) {
            // The body is running at this point, so the call returns into it and it carries on to
            // the next wait, from which it is never resumed.
            host.StopRoutine(id);
            co_await engine::NextFrame{};
            ranOn = true;
        }
    }
}

TEST_F(Routines, StopRoutineFromInsideTheSequenceEndsItAtItsNextWait) {
    RoutineId id = 0;
    int iterations = 0;
    bool ranOn = false;
    id = host->StartRoutine(SelfStopping(*host, id, iterations, ranOn, alive));
    ASSERT_NE(id, 0u);
    world.Step(3);
    EXPECT_EQ(iterations, 3);
    EXPECT_EQ(alive, 0) << "its locals go by the end of the frame";
    EXPECT_FALSE(world.GetEngine().GetScheduler().IsRunning(id));
    world.Step(3);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(iterations, 3);
}

// Each way of losing the owner stops its sequences for good and destroys their locals:
// deactivation at once, destruction by the end of the frame.
struct OwnerCase {
    const char* name;
    std::function<void(Routines&)> act;
    // True where the locals must be gone as soon as the act returns, false where they have until
    // the end of the next frame.
    bool stopsAtOnce;
};

void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class OwnerLost : public Routines, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerLost, StopsItsSequences) {
    int ticks = 0;
    host->StartRoutine(Forever(alive, ticks));
    world.Step(2);
    ASSERT_EQ(ticks, 2);
    // Taken before the act, which may destroy either object: a handle can be tested afterwards,
    // whereas the raw pointers could dangle.
    const engine::Handle<engine::GameObject> parentHandle = parent;
    const engine::Handle<Host> hostHandle = host;
    GetParam().act(*this);
    if (GetParam().stopsAtOnce) {
        EXPECT_EQ(alive, 0);
    }
    // Gives the destruction cases their frame to complete. The ticks are read for comparison only
    // after it, so the test does not say whether a dying owner's sequence still ticks in this
    // frame.
    world.Step();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Running(), 0u);

    // Coming back does not bring them back.
    const int ticksThen = ticks;
    // The destruction cases leave one or both handles empty, so only what survived is switched on
    // again.
    if (parentHandle) {
        parentHandle->SetActive(true);
    }
    if (hostHandle) {
        hostHandle->GetGameObject().SetActive(true);
    }
    world.Step(3);
    EXPECT_EQ(ticks, ticksThen);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, OwnerLost,
    ::testing::Values(
        OwnerCase{"ObjectDestroyed", [](Routines& r) { engine::Destroy(r.host->GetGameObject()); },
                  false},
        OwnerCase{"ParentDestroyed", [](Routines& r) { engine::Destroy(*r.parent); }, false},
        OwnerCase{"BehaviourDestroyed", [](Routines& r) { engine::Destroy(*r.host); }, false},
        OwnerCase{"ObjectDeactivated",
                  [](Routines& r) { r.host->GetGameObject().SetActive(false); }, true},
        OwnerCase{"ParentDeactivated", [](Routines& r) { r.parent->SetActive(false); }, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

Routine DeactivatesItsOwner(Host& host, int& alive, bool& ranOn) {
    Guard guard(alive);
    co_await engine::NextFrame{};
    // Stops the sequence that is making the call. As with StopRoutine, its body must be able to
    // run on to the next wait without its locals disappearing under it.
    host.GetGameObject().SetActive(false);
    co_await engine::NextFrame{};
    ranOn = true;
}

TEST_F(Routines, SequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    bool ranOn = false;
    host->StartRoutine(DeactivatesItsOwner(*host, alive, ranOn));
    world.Step();
    EXPECT_EQ(alive, 0);
    // Switching the object on again must not resume the sequence at its second wait.
    host->GetGameObject().SetActive(true);
    world.Step(2);
    EXPECT_FALSE(ranOn);
}

// The flag is set before the first wait, so it shows whether the body was entered at all, and the
// guard then stays alive for one frame.
Routine Body(bool& ran, int& alive) {
    Guard guard(alive);
    ran = true;
    co_await engine::NextFrame{};
}

TEST_F(Routines, StartOnAnInactiveOrDyingBehaviourIsRefused) {
    bool ran = false;
    parent->SetActive(false);
    // Creating the coroutine does not run its body: a refused start returns 0, and neither the
    // flag nor the guard is touched.
    EXPECT_EQ(host->StartRoutine(Body(ran, alive)), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "host"), 1u);

    parent->SetActive(true);
    engine::Destroy(*host);
    // No frame has passed since Destroy, so the behaviour is still there to be called, but it no
    // longer accepts sequences.
    EXPECT_EQ(host->StartRoutine(Body(ran, alive)), 0u);
    EXPECT_FALSE(ran);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Running(), 0u);
}

Routine NoWait(bool& ran) {
    ran = true;
    // The co_return is what makes this function a coroutine, although it never waits.
    co_return;
}

TEST_F(Routines, SequenceRunsAtOnceUpToItsFirstWait) {
    bool ran = false;
    // An id of 0 therefore does not always mean a refusal: it is also the answer when the sequence
    // is already over and nothing is left to stop.
    EXPECT_EQ(host->StartRoutine(NoWait(ran)), 0u) << "finished without waiting";
    EXPECT_TRUE(ran);

    ran = false;
    EXPECT_NE(host->StartRoutine(Body(ran, alive)), 0u);
    EXPECT_TRUE(ran);
    EXPECT_EQ(alive, 1);
    world.Step();
    EXPECT_EQ(alive, 0);
}

Routine StartsAnother(Host& host, const engine::Time& time, std::int64_t& startedIn,
                      std::int64_t& resumedIn) {
    co_await engine::NextFrame{};
    startedIn = time.GetFrameCount();
    // Started but not awaited, so the new sequence goes on by itself after this one ends. Its wait
    // of zero seconds is over at once, which would let it resume in the same frame if the
    // scheduler picked it up while still resuming others.
    host.StartRoutine(AwaitThenNote(engine::WaitSeconds{0.0f}, time, resumedIn));
}

TEST_F(Routines, SequenceStartedByASequenceWaitsForTheNextFrame) {
    std::int64_t startedIn = -1;
    std::int64_t resumedIn = -1;
    host->StartRoutine(StartsAnother(*host, world.GetTime(), startedIn, resumedIn));
    world.Step(3);
    // The starter resumes in frame 1 and starts the other there, so frame 2 is the earliest that
    // one may go on.
    EXPECT_EQ(startedIn, 1);
    EXPECT_EQ(resumedIn, 2);
}

} // namespace

// A default-constructed Routine has no coroutine behind it, so awaiting it must not suspend: the
// flag is set and nothing is left running before any frame is stepped.
TEST_F(Routines, AwaitingAnEmptySequenceGoesOnAtOnce) {
    bool done = false;
    // The flag is a parameter, not a capture: a coroutine's frame keeps its parameters, while
    // captures stay in the lambda object, which would have to outlive the sequence.
    auto sequence = [](bool& finished) -> Routine {
        co_await Routine{};
        finished = true;
    };
    host->StartRoutine(sequence(done));
    EXPECT_TRUE(done);
    EXPECT_EQ(Running(), 0u);
}
