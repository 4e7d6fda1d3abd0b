/*
 * Checks when a tween writes its values and which value each frame gets, for easing, duration,
 * delay, loops, From and the time scale. A tween waits out its delay, reads its start value, goes
 * through its plays and calls OnComplete in the frame that ends the last one. Creating it writes
 * nothing until the next tween pass, except that From applies its value at once. With the
 * fixture's quarter-second frames a linear one-second tween advances by exact quarters, which is
 * why many checks compare floats for equality.
 */
#include "TweenFixture.h"
#include "engine/tween/Easing.h"

#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec3;
namespace tween = engine::tween;
using TweenTiming = test::TweenTest;

TEST_F(TweenTiming, LinearMovesInEqualSteps) {
    engine::GameObject& ball = Spawn();
    tween::MoveLocal(ball.GetTransform(), {4, 8, 0}, 1.0f).SetEase(Ease::Linear);
    const std::vector<Vec3> expected = {{1, 2, 0}, {2, 4, 0}, {3, 6, 0}, {4, 8, 0}};
    for (const Vec3& at : expected) {
        Step();
        EXPECT_EQ(ball.GetTransform().GetLocalPosition(), at);
    }
    EXPECT_EQ(Count(), 0u);
}

// Sets no ease, so the curve comes from the default. In the first frame t = 0.25 gives 1 - 0.75² =
// 0.4375, times 4 is 1.75.
TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    engine::GameObject& ball = Spawn();
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f);
    // 4 × (1 - (1 - t)²)
    const std::vector<float> expected = {1.75f, 3.0f, 3.75f, 4.0f};
    for (float x : expected) {
        Step();
        EXPECT_FLOAT_EQ(ball.GetTransform().GetLocalPosition().x, x);
    }
}

TEST_F(TweenTiming, CustomCurveShapesEveryPlayButItsEndsAreExact) {
    engine::GameObject& ball = Spawn();
    // Back overshoots by a little: the last value is still exactly the target.
    tween::MoveLocalX(ball.GetTransform(), 0.7f, 1.0f).SetEase(&engine::Easing::Back::Out);
    Step(2);
    EXPECT_FLOAT_EQ(ball.GetTransform().GetLocalPosition().x,
                    0.7f * engine::Easing::Back::Out(0.5f));
    Step(2);
    // Compared exactly, unlike the value halfway: the last frame must give the target itself, not
    // a result rounded on its way through the curve.
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 0.7f);
}

// Compares the functions themselves rather than samples of them, so two curves that happen to
// agree at some points cannot be mistaken for each other. An ease without a row here is not
// checked.
TEST_F(TweenTiming, NamedEasesUseTheirEasingCurve) {
    struct Case {
        Ease ease;
        engine::EaseFunction curve;
    };
    using engine::Easing;
    const std::vector<Case> cases = {
        {Ease::Linear, &Easing::Linear},
        {Ease::InSine, &Easing::Sinusoidal::In},
        {Ease::OutSine, &Easing::Sinusoidal::Out},
        {Ease::InOutSine, &Easing::Sinusoidal::InOut},
        {Ease::InQuad, &Easing::Quadratic::In},
        {Ease::OutQuad, &Easing::Quadratic::Out},
        {Ease::InOutQuad, &Easing::Quadratic::InOut},
        {Ease::InCubic, &Easing::Cubic::In},
        {Ease::OutCubic, &Easing::Cubic::Out},
        {Ease::InOutCubic, &Easing::Cubic::InOut},
        {Ease::InQuart, &Easing::Quartic::In},
        {Ease::OutQuart, &Easing::Quartic::Out},
        {Ease::InOutQuart, &Easing::Quartic::InOut},
        {Ease::InQuint, &Easing::Quintic::In},
        {Ease::OutQuint, &Easing::Quintic::Out},
        {Ease::InOutQuint, &Easing::Quintic::InOut},
        {Ease::InExpo, &Easing::Exponential::In},
        {Ease::OutExpo, &Easing::Exponential::Out},
        {Ease::InOutExpo, &Easing::Exponential::InOut},
        {Ease::InCirc, &Easing::Circular::In},
        {Ease::OutCirc, &Easing::Circular::Out},
        {Ease::InOutCirc, &Easing::Circular::InOut},
        {Ease::InElastic, &Easing::Elastic::In},
        {Ease::OutElastic, &Easing::Elastic::Out},
        {Ease::InOutElastic, &Easing::Elastic::InOut},
        {Ease::InBack, &Easing::Back::In},
        {Ease::OutBack, &Easing::Back::Out},
        {Ease::InOutBack, &Easing::Back::InOut},
        {Ease::InBounce, &Easing::Bounce::In},
        {Ease::OutBounce, &Easing::Bounce::Out},
        {Ease::InOutBounce, &Easing::Bounce::InOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(engine::GetEaseFunction(c.ease), c.curve);
    }
}

// Float frame deltas must not drift a tween past the frame it ends on.
TEST_F(TweenTiming, EndsOnTheFrameItsDurationIsReached) {
    // A duration, a frame length, and the number of frames after which the tween must be over: 0.2
    // s at 60 frames a second is 12.
    struct Case {
        float duration;
        double frameSeconds;
        int frames;
    };
    const std::vector<Case> cases = {
        {0.2f, 1.0 / 60.0, 12},
        {0.1f, 1.0 / 60.0, 6},
        {1.0f, 1.0 / 60.0, 60},
        {3.0f, 1.0 / 60.0, 180},
        {0.5f, 1.0 / 30.0, 15},
        {0.1f, 1.0 / 120.0, 12},
        {0.7f, 0.1, 7},
        {1.0f / 3.0f, 1.0 / 60.0, 20},
        // The float sum of the frames falls just short of the float duration.
        {0.3f, 0.1, 3},
        {0.6f, 0.2, 3},
    };
    engine::GameObject& owner = Spawn();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.duration << " s at " << 1.0 / c.frameSeconds << " fps");
        int completed = 0;
        float last = 0.0f;
        tween::Float(owner, 0.0f, 1.0f, c.duration, [&last](float v) {
            last = v;
        }).OnComplete([&completed] { ++completed; });
        // Stops one frame short, where the tween must be neither complete nor at its end value.
        // The next frame must then bring both, so a tolerance that is too wide fails here and one
        // that is too narrow fails below.
        world.Step(c.frames - 1, c.frameSeconds);
        EXPECT_EQ(completed, 0);
        EXPECT_LT(last, 1.0f);
        world.Step(1, c.frameSeconds);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(last, 1.0f);
    }
}

TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstAdvance) {
    engine::GameObject& ball = Spawn();
    int completed = 0;
    tween::MoveLocalX(ball.GetTransform(), 5.0f, 0.0f).OnComplete([&completed] { ++completed; });
    // Even without a duration, making the tween does not move the ball; the first frame jumps to
    // the target and completes.
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 0.0f);
    Step();
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Count(), 0u);
}

// A tween made during a frame, before or after the tween pass, first moves in the next one.
TEST_F(TweenTiming, TweenMadeDuringAFrameStartsInTheNextFramesPass) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "made in a late update" : "made in an update");
        engine::GameObject& ball = Spawn();
        auto& hook = ball.AddComponent<test::Hook>();
        bool made = false;
        // The hook calls this every frame, so the flag keeps it from starting a second tween in
        // the next one.
        std::function<void()> make = [&] {
            if (!made) {
                made = true;
                tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).SetEase(Ease::Linear);
            }
        };
        (late ? hook.lateUpdate : hook.update) = make;
        Step();
        EXPECT_TRUE(made);
        // The tween exists by now but has not moved, whether it was made before or after this
        // frame's pass. The following frame gives it one quarter, from 0 to 1.
        EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 0.0f);
        Step();
        EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 1.0f);
        // The hook lives on in the scene while its function refers to locals of this loop round.
        // Left in place, it would run in the next round's frames with those locals gone.
        hook.update = nullptr;
        hook.lateUpdate = nullptr;
    }
}

TEST_F(TweenTiming, YoyoOfTwoPlaysGoesThereAndBack) {
    engine::GameObject& ball = Spawn();
    int completed = 0;
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&completed] { ++completed; });
    // Each play takes two frames: 2 and 4 on the way there, then 2 and 0 on the way back.
    // OnComplete waits for the second play and is not called at the turn.
    EXPECT_EQ(TraceX(ball, 3), (std::vector<float>{2, 4, 2}));
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_EQ(completed, 1);
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Count(), 0u);
}

// Runs the default ease, which is not symmetric, so the way back tells a retraced curve from one
// eased afresh. Retraced, the first frame back is 3.75; easing out from 4 towards 0 would give
// 2.25.
TEST_F(TweenTiming, YoyoRetracesTheCurveBackwards) {
    engine::GameObject& ball = Spawn();
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    const std::vector<float> xs = TraceX(ball, 8);
    for (int i = 0; i < 3; ++i) {
        // Frame 3 is the peak, so the pairs mirror around it: 4 with 2, 5 with 1 and 6 with 0.
        EXPECT_FLOAT_EQ(xs[6 - i], xs[i]);
    }
    EXPECT_EQ(xs[7], 0.0f);
}

TEST_F(TweenTiming, RestartPlaysEachTimeFromTheStartValue) {
    engine::GameObject& ball = Spawn("Ball", {1, 0, 0});
    int completed = 0;
    tween::MoveLocalX(ball.GetTransform(), 5.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete([&completed] { ++completed; });
    // The last frame of a play shows the end value 5, and the next one is already halfway through
    // the following play, at 3. The start value 1 is not shown again between plays.
    EXPECT_EQ(TraceX(ball, 6), (std::vector<float>{3, 5, 3, 5, 3, 5}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TweenTiming, EndlessLoopsRunUntilKilled) {
    struct Case {
        LoopType type;
        float afterNineAndAQuarterPlays; // the tenth play runs backwards in a yoyo
    };
    for (const Case& c : {Case{LoopType::Restart, 1.0f}, Case{LoopType::Yoyo, 3.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::GameObject& ball = Spawn();
        bool completed = false;
        const engine::Tween spin = tween::MoveLocalX(ball.GetTransform(), 4.0f, 1.0f)
                                       .SetEase(Ease::Linear)
                                       .SetLoops(-1, c.type)
                                       .OnComplete([&completed] { completed = true; });
        // 37 quarter-second frames are nine plays and a quarter. A restart is then at 4 × 0.25 =
        // 1, a yoyo on its way back at 4 × 0.75 = 3.
        Step(37);
        EXPECT_TRUE(spin.IsRunning());
        EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, c.afterNineAndAQuarterPlays);
        // A plain kill is how this endless tween ends, so its completion must not be called.
        spin.Kill();
        EXPECT_FALSE(spin.IsRunning());
        EXPECT_EQ(Count(), 0u);
        EXPECT_FALSE(completed);
    }
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartValue) {
    engine::GameObject& ball = Spawn();
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step();
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 0.0f);
    // Moved by someone else during the delay: the tween starts from there.
    ball.GetTransform().SetLocalPosition({2, 0, 0});
    // This frame uses up the rest of the delay exactly, so nothing is left over for movement. The
    // start is read as 2, and the two frames of the play go to 3 and then 4.
    Step();
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 2.0f);
    Step();
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 3.0f);
    Step();
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 4.0f);
}

TEST_F(TweenTiming, DelayComesOnceBeforeAllPlays) {
    engine::GameObject& ball = Spawn();
    tween::MoveLocalX(ball.GetTransform(), 4.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .SetLoops(2, LoopType::Yoyo);
    // One frame of delay, then four of play. A delay before each play would hold the ball at 4 for
    // a frame more.
    EXPECT_EQ(TraceX(ball, 5), (std::vector<float>{0, 2, 4, 2, 0}));
}

TEST_F(TweenTiming, FromAppliesTheGivenValueAtOnceAndReturnsToTheCurrentOne) {
    engine::GameObject& ball = Spawn("Ball", {1, 0, 0});
    int completed = 0;
    tween::MoveLocal(ball.GetTransform(), {5, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .From()
        .OnComplete([&completed] { ++completed; });
    // From makes the given 5 the start and the ball's own 1 the end. The 5 is applied right away,
    // before any frame and in spite of the delay, so the ball does not sit at 1 while waiting.
    EXPECT_EQ(ball.GetTransform().GetLocalPosition().x, 5.0f);
    EXPECT_EQ(TraceX(ball, 5), (std::vector<float>{5, 4, 3, 2, 1}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, FromOnAFloatSwapsItsEnds) {
    engine::GameObject& owner = Spawn();
    float value = -1.0f;
    tween::Float(owner, 10.0f, 20.0f, 1.0f, [&value](float v) { value = v; })
        .SetEase(Ease::Linear)
        .From()
        .From(); // once only
    // The setter has been called with the new start before any frame. A second From that swapped
    // again would start from 10 instead.
    EXPECT_EQ(value, 20.0f);
    Step(2);
    EXPECT_EQ(value, 15.0f);
    Step(2);
    EXPECT_EQ(value, 10.0f);
}

// Game-time tweens follow the time scale; unscaled ones run on real time.
TEST_F(TweenTiming, GameTimeFollowsTheTimeScaleUnscaledDoesNot) {
    // A time scale and the x the game-time tween reaches after one frame: at half speed a quarter
    // second counts as an eighth, and 4 × 0.125 is 0.5.
    struct Case {
        float timeScale;
        float gameX;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.timeScale);
        engine::GameObject& game = Spawn("Game");
        engine::GameObject& real = Spawn("Real");
        tween::MoveLocalX(game.GetTransform(), 4.0f, 1.0f).SetEase(Ease::Linear);
        tween::MoveLocalX(real.GetTransform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
        world.GetTime().SetTimeScale(c.timeScale);
        Step();
        EXPECT_EQ(game.GetTransform().GetLocalPosition().x, c.gameX);
        EXPECT_EQ(real.GetTransform().GetLocalPosition().x, 1.0f);
        Step(3);
        EXPECT_EQ(real.GetTransform().GetLocalPosition().x, 4.0f);
        // Four frames in all, so four times the first step: at half speed the ball is only at 2
        // when the unscaled one has arrived.
        EXPECT_EQ(game.GetTransform().GetLocalPosition().x, 4.0f * c.gameX);
        world.GetTime().SetTimeScale(1.0f);
        // At scales 0 and 0.5 the game-time tween is still unfinished, so it is ended here and
        // does not run on into the next case.
        tween::Kill(game.GetTransform());
    }
}

} // namespace
