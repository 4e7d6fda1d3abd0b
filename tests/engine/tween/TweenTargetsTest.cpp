/*
 * Checks what each kind of tween writes to its target: position, rotation, scale, colour, fill
 * amount or a setter of the caller's. The tests use linear easing and stop midway, where the value
 * is a plain average of start and end and a wrong start, space or channel shows. Several also
 * change the target during the tween, to prove that it writes only its own part.
 */
#include "TweenFixture.h"

#include <vector>

namespace {

using engine::Color;
using engine::Ease;
using engine::Vec3;
namespace tween = engine::tween;
using TweenTargets = test::TweenTest;

// Allows a small error on each axis, for values that come back through a parent's transform or a
// rotation and so need not be exact.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TweenTargets, OneAxisLeavesTheOtherTwoFree) {
    engine::GameObject& ball = Spawn("Ball", {0, 5, 7});
    engine::Transform& t = ball.GetTransform();
    tween::MoveLocalX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    tween::MoveLocalZ(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    auto& hook = ball.AddComponent<test::Hook>();
    // Raises y by 1 each frame while the tweens run. A tween that wrote the whole position back
    // would undo it; instead y goes 5, 7, 9, and z stays at 3 once its shorter tween is over.
    hook.update = [&t] { t.SetLocalPosition(t.GetLocalPosition() + Vec3{0, 1, 0}); };
    Step(2);
    EXPECT_EQ(t.GetLocalPosition(), (Vec3{2, 7, 3}));
    Step(2);
    EXPECT_EQ(t.GetLocalPosition(), (Vec3{4, 9, 3}));
    hook.update = nullptr;
}

TEST_F(TweenTargets, MoveGoesToAWorldPosition) {
    engine::GameObject& parent = Spawn("Parent", {10, 0, 0});
    engine::GameObject& child = world.GetScene().CreateObject("Child", &parent.GetTransform());
    // The child starts at world x = 10, from its parent. Halfway to 12 is 11 in the world but 1
    // locally, so mixing up the two spaces would show.
    tween::Move(child.GetTransform(), {12, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    ExpectNear(child.GetTransform().GetPosition(), {11, 2, 0});
    ExpectNear(child.GetTransform().GetLocalPosition(), {1, 2, 0});
    Step(2);
    ExpectNear(child.GetTransform().GetPosition(), {12, 4, 0});
}

TEST_F(TweenTargets, RotationTakesTheShortestWayUnlessToldToSpin) {
    // One turn about z, with the angle expected halfway.
    struct Case {
        const char* name;
        bool world;
        float startZ;
        Vec3 to;
        tween::RotateMode mode;
        Vec3 halfway; // as the transform reports it, in [0, 360)
    };
    using tween::RotateMode;
    // From 330 to 0 the shortest way is 30 degrees forward, halfway at 345; Beyond360 runs through
    // the numbers themselves, halfway at 165. That mode is also what makes 0 to 360 a full turn.
    // Halfway to -30 is -15, reported as 345.
    const std::vector<Case> cases = {
        {"local quarter turn", false, 0, {0, 0, 90}, RotateMode::Shortest, {0, 0, 45}},
        {"world quarter turn", true, 0, {0, 0, 90}, RotateMode::Shortest, {0, 0, 45}},
        {"tip back upright", false, 330, {0, 0, 0}, RotateMode::Shortest, {0, 0, 345}},
        {"tip to a negative angle", false, 0, {0, 0, -30}, RotateMode::Shortest, {0, 0, 345}},
        {"spin back the long way", false, 330, {0, 0, 0}, RotateMode::Beyond360, {0, 0, 165}},
        {"full turn", false, 0, {0, 0, 360}, RotateMode::Beyond360, {0, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& t = Spawn().GetTransform();
        t.SetLocalEulerAngles({0, 0, c.startZ});
        (c.world ? tween::Rotate(t, c.to, 1.0f, c.mode) : tween::RotateLocal(t, c.to, 1.0f, c.mode))
            .SetEase(Ease::Linear);
        Step(2);
        ExpectNear(c.world ? t.GetEulerAngles() : t.GetLocalEulerAngles(), c.halfway);
    }
}

TEST_F(TweenTargets, ScaleIsLocalPerAxisOrUniform) {
    engine::Transform& a = Spawn("A").GetTransform();
    engine::Transform& b = Spawn("B").GetTransform();
    tween::Scale(a, 3.0f, 1.0f).SetEase(Ease::Linear);
    tween::Scale(b, Vec3{2, 3, 5}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    // Scales start at 1, so halfway to 3 is 2, and halfway to 5 is 3.
    EXPECT_EQ(a.GetLocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(b.GetLocalScale(), (Vec3{1.5f, 2, 3}));
}

TEST_F(TweenTargets, ColorTweensTheWholeColour) {
    auto& swatch = Spawn().AddComponent<test::Swatch>();
    swatch.SetColor({0, 0, 0, 1});
    tween::Color(swatch, Color{1, 0.5f, 0.25f, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(swatch.GetColor(), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

TEST_F(TweenTargets, FadeTouchesOnlyTheAlpha) {
    auto& swatch = Spawn().AddComponent<test::Swatch>();
    swatch.SetColor({0.2f, 0.4f, 0.6f, 1});
    tween::Fade(swatch, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(swatch.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // Recoloured meanwhile: the fade keeps the new colour.
    swatch.SetColor({1, 0, 0, swatch.GetColor().a});
    // The fade reads the current colour each frame and replaces its alpha alone; colours
    // remembered from the start would bring the old ones back here.
    Step(2);
    EXPECT_EQ(swatch.GetColor(), (Color{1, 0, 0, 0}));
}

TEST_F(TweenTargets, FillTweensTheFillAmount) {
    auto& swatch = Spawn().AddComponent<test::Swatch>();
    swatch.SetFillAmount(1.0f);
    tween::Fill(swatch, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(3);
    // Three of four frames from 1 down to 0 leave a quarter.
    EXPECT_EQ(swatch.GetFillAmount(), 0.25f);
}

TEST_F(TweenTargets, FloatHandsEachValueToItsSetter) {
    engine::GameObject& owner = Spawn();
    std::vector<float> values;
    tween::Float(owner, 10.0f, 20.0f, 1.0f, [&values](float v) {
        values.push_back(v);
    }).SetEase(Ease::Linear);
    EXPECT_TRUE(values.empty());
    // Six frames but four values: one per frame of the tween, none when it is made and none after
    // it has ended.
    Step(6);
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
    EXPECT_FALSE(tween::IsTweening(owner));
}

} // namespace
