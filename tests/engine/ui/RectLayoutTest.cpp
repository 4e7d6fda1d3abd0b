/*
 * Checks how anchors, pivot, anchored position and size delta become a rect, first in canvas units
 * and then in screen pixels. The tests build widgets under a canvas through the shared fixture,
 * whose 540×960 screen makes one unit half a pixel until a test resizes it. GetRect is compared in
 * units and GetScreenRect in pixels, both from the bottom left corner with y upwards. Several
 * tests change a parent or the screen after a first reading, so the rects must follow the current
 * state.
 */
#include "UIFixture.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Engine.h"

#include <vector>

namespace {

using engine::CanvasScaling;
using engine::PixelRect;
using engine::UIRect;
using engine::Vec2;
using test::ExpectNear;
using RectLayout = test::UITest;

void ExpectRect(const UIRect& actual, const UIRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Copies the four numbers across unscaled to share the comparison, so the tolerance here is a
// thousandth of a pixel rather than of a unit.
void ExpectPixels(const PixelRect& actual, const PixelRect& expected) {
    ExpectRect({actual.x, actual.y, actual.width, actual.height},
               {expected.x, expected.y, expected.width, expected.height});
}

TEST_F(RectLayout, AnchorsPivotsAndOffsetsPlaceTheRectInTheCanvas) {
    struct Case {
        const char* name;
        // Size is the anchors' span plus sizeDelta. In the last case x spans 540 and the pivot's
        // place between the anchors is 540; position -10 puts it at 530, and pivot 1 takes off the
        // full width: x = -10.
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UIRect expected; // the canvas is 1080×1920
    };
    const std::vector<Case> cases = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"top right corner, pivot on the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {100, 50},
         {960, 1840, 100, 50}},
        {"bottom left pivot moved", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 1880}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
        {"stretched and shifted by its pivot offset",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 20},
         {0, 0},
         {10, 20, 1080, 1920}},
        {"left half, off-centre pivot",
         {0, 0},
         {0.5f, 1},
         {1, 0},
         {-10, 0},
         {0, -20},
         {-10, 0, 540, 1900}},
    };
    engine::Canvas& canvas = AddCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = Widget(c.name, canvas, c.position, c.sizeDelta);
        // Anchors and pivot are set after position and size, so the expected rects hold only if
        // these setters leave both values as given.
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        ExpectRect(rect.GetRect(), c.expected);
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheirParentsRect) {
    engine::Canvas& canvas = AddCanvas();
    engine::RectTransform& panel = Widget("Panel", canvas, {0, 0}, {200, 100});
    engine::RectTransform& leftHalf = engine::RectTransform::Create("Left", panel.GetTransform());
    leftHalf.SetAnchors({0, 0}, {0.5f, 1});
    leftHalf.SetSizeDelta({0, 0});
    // An object without a RectTransform in between passes its parent's rect on.
    engine::GameObject& plain = engine::GameObject::Create("Plain", &leftHalf.GetTransform());
    engine::RectTransform& badge = engine::RectTransform::Create("Badge", plain.GetTransform());
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({0, 0});
    badge.SetAnchoredPosition({5, 5});
    badge.SetSizeDelta({10, 10});

    ExpectRect(leftHalf.GetRect(), {440, 910, 100, 100});
    // The panel's left half ends at (540, 1010), its top right corner; the badge's bottom left
    // pivot stands 5 units beyond it on both axes.
    ExpectRect(badge.GetRect(), {545, 1015, 10, 10});

    // Moving the parent carries the children along.
    panel.SetAnchoredPosition({100, -10});
    ExpectRect(badge.GetRect(), {645, 1005, 10, 10});
}

TEST_F(RectLayout, TheCanvasScalesTheReferenceResolutionToTheScreen) {
    using Mode = CanvasScaling::Mode;
    struct Case {
        const char* name;
        int width, height;
        Mode mode;
        // Weighs the width ratio (0) against the height ratio (1); the Fit cases leave it at 0 and
        // expect the smaller ratio.
        float match;
        float scale;
    };
    const std::vector<Case> cases = {
        {"half-size phone", 540, 960, Mode::Fit, 0, 0.5f},
        {"taller phone: the width limits", 1080, 2400, Mode::Fit, 0, 1.0f},
        {"tablet: the height limits", 1440, 1920, Mode::Fit, 0, 1.0f},
        {"tablet matching the width", 1440, 1920, Mode::MatchWidthOrHeight, 0, 4.0f / 3.0f},
        {"taller phone matching the height", 1080, 2400, Mode::MatchWidthOrHeight, 1, 1.25f},
        {"half way between twice as wide and half as tall", 2160, 960, Mode::MatchWidthOrHeight,
         0.5f, 1.0f},
    };
    engine::Canvas& canvas = AddCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.GetEngine().GetScreen().SetSize(c.width, c.height);
        CanvasScaling scaling;
        scaling.mode = c.mode;
        scaling.match = c.match;
        canvas.SetScaling(scaling);
        EXPECT_NEAR(canvas.GetScaleFactor(), c.scale, 1e-4f);
        // The canvas covers the whole screen in units, so its size varies with the scale:
        // 1080×2400 at 1.25 gives 864×1920.
        ExpectRect(canvas.GetRect(), {0, 0, c.width / c.scale, c.height / c.scale});
    }
}

TEST_F(RectLayout, ACornerWidgetKeepsToItsCornerOnEveryScreen) {
    engine::Canvas& canvas = AddCanvas();
    engine::RectTransform& pause = Widget("Pause", canvas, {-20, -20}, {100, 100});
    pause.SetAnchors({1, 1}, {1, 1});
    pause.SetPivot({1, 1});
    engine::RectTransform& bar = Widget("Bar", canvas, {0, 0}, {0, 200});
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});

    // In units the left edge is 1080 - 20 - 100 = 960 and the bottom 1920 - 20 - 100 = 1800,
    // halved to pixels.
    ExpectPixels(pause.GetScreenRect(), {480, 900, 50, 50});
    ExpectPixels(bar.GetScreenRect(), {0, 0, 540, 100});
    world.GetEngine().GetScreen().SetSize(1080, 2400);
    // The scale is now 1 and the canvas 2400 units high, so the bottom edge is 2400 - 20 - 100 =
    // 2280.
    ExpectPixels(pause.GetScreenRect(), {960, 2280, 100, 100});
    ExpectPixels(bar.GetScreenRect(), {0, 0, 1080, 200});
}

TEST_F(RectLayout, AnchorsCanBeFittedToAPixelRect) {
    engine::Canvas& canvas = AddCanvas();
    const PixelRect safeArea{0, 40, 540, 880};
    engine::RectTransform& safe = engine::RectTransform::Create("Safe", canvas.GetTransform());
    safe.FitToScreenRect(safeArea);
    ExpectNear(safe.GetAnchorMin(), {0, 40.0f / 960.0f}, 1e-5f);
    // The area's top edge is 40 + 880 = 920 of 960 pixels.
    ExpectNear(safe.GetAnchorMax(), {1, 920.0f / 960.0f}, 1e-5f);
    ExpectPixels(safe.GetScreenRect(), safeArea);

    // Inside a parent that is not the whole screen, and still right after a resize.
    engine::RectTransform& inner = engine::RectTransform::Create("Inner", safe.GetTransform());
    inner.FitToScreenRect({135, 240, 270, 440});
    ExpectPixels(inner.GetScreenRect(), {135, 240, 270, 440});
    world.GetEngine().GetScreen().SetSize(1080, 1920);
    // Anchors are fractions of the parent, so doubling the screen doubles the rect: the parent now
    // starts at y = 80 and is 1760 high, and 200/880 of that puts the bottom at 480.
    ExpectPixels(inner.GetScreenRect(), {270, 480, 540, 880});
}

} // namespace
