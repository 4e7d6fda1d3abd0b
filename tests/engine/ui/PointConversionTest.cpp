#include "UIFixture.h"
#include "engine/runtime/Engine.h"

#include <vector>

namespace {

using engine::Vec2;
using test::ExpectNear;
using PointConversion = test::UITest;

TEST_F(PointConversion, CanvasPointsAreScreenPixelsOverTheScaleFactor) {
    engine::Canvas& canvas = AddCanvas();
    ExpectNear(canvas.ScreenToCanvasPoint({270, 480}), {540, 960});
    ExpectNear(canvas.CanvasToScreenPoint({1080, 0}), {540, 0});
    world.GetEngine().GetScreen().SetSize(1440, 1920);
    for (const Vec2 screen : {Vec2{0, 0}, Vec2{1439, 1919}, Vec2{333.5f, 12.25f}}) {
        ExpectNear(canvas.CanvasToScreenPoint(canvas.ScreenToCanvasPoint(screen)), screen);
    }
}

TEST_F(PointConversion, LocalPointsAreMeasuredFromThePivot) {
    engine::Canvas& canvas = AddCanvas();
    engine::RectTransform& panel = Widget("Panel", canvas, {0, 0}, {200, 100});
    Vec2 local;
    ASSERT_TRUE(engine::ScreenPointToLocalPoint(panel, {270, 480}, local));
    ExpectNear(local, {0, 0});
    ASSERT_TRUE(engine::ScreenPointToLocalPoint(panel, {320, 505}, local));
    ExpectNear(local, {100, 50}); // the top right corner

    // The pivot is what the anchored position places: the rect's bottom left corner is on
    // the canvas centre now.
    panel.SetPivot({0, 0});
    ASSERT_TRUE(engine::ScreenPointToLocalPoint(panel, {270, 480}, local));
    ExpectNear(local, {0, 0});
    ExpectNear(engine::LocalPointToScreenPoint(panel, {200, 100}), {370, 530});
}

TEST_F(PointConversion, ScaleAndRotationOfTheObjectAndItsParentsAreUndone) {
    engine::Canvas& canvas = AddCanvas();
    engine::RectTransform& parent = Widget("Parent", canvas, {0, 0}, {400, 400});
    engine::RectTransform& child = Widget("Child", parent, {50, 0}, {20, 20});

    // Twice as large about the parent's pivot (the canvas centre): the child's pivot moves
    // from 50 to 100 units right of it.
    parent.GetTransform().SetLocalScale(2.0f);
    ExpectNear(engine::LocalPointToScreenPoint(child, {0, 0}), {320, 480});

    // A quarter turn counter-clockwise of the child about its own pivot: its local x axis
    // points up the screen, where 10 units are 20 for the parent's scale, so 10 pixels.
    child.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(engine::LocalPointToScreenPoint(child, {10, 0}), {320, 490});

    for (const Vec2 local : {Vec2{0, 0}, Vec2{10, -7}, Vec2{-3.5f, 42}}) {
        SCOPED_TRACE(local.x);
        Vec2 back;
        ASSERT_TRUE(engine::ScreenPointToLocalPoint(
            child, engine::LocalPointToScreenPoint(child, local), back));
        ExpectNear(back, local);
    }
}

TEST_F(PointConversion, AnObjectScaledToNothingHasNoLocalPoint) {
    engine::Canvas& canvas = AddCanvas();
    engine::RectTransform& panel = Widget("Panel", canvas, {0, 0}, {200, 100});
    panel.GetTransform().SetLocalScale(0.0f);
    Vec2 local{7, 7};
    EXPECT_FALSE(engine::ScreenPointToLocalPoint(panel, {270, 480}, local));
}

} // namespace
