// How the camera frames the step in play: in the part of the screen the insets leave on a
// phone on its side, on a later step as on the first, eased while it follows the balls and at
// once when the window changes; and the band that hides the level behind the top widgets.
#include "game/feedback/PlayFraming.h"

#include "FlowWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "support/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

PlayFraming& Framing(FlowWorld& world) {
    return *world.Player().m_CameraPointToWorld->GetComponent<PlayFraming>();
}

// The screen point over world point (x, y) on the level's plane.
engine::Vec2 Screen(FlowWorld& world, float x, float y) {
    const engine::Vec3 p = world.Player().m_CameraPointToWorld->WorldToScreenPoint({x, y, 0.0f});
    return {p.x, p.y};
}

float RigY(FlowWorld& world) {
    return world.Rig().GetTransform().GetPosition().y;
}

// Plays into step `step`: each step begun and the rig's glide to it over.
void PlayToStep(FlowWorld& world, int step) {
    ASSERT_TRUE(world.WaitForStepZero());
    for (int i = 0; i < step; ++i) {
        world.Game().NextStep();
        world.StepSeconds(AnimCamera::c_StepDelay + AnimCamera::c_StepDuration + 0.2);
    }
    ASSERT_EQ(world.Game().GetCurrentStep(), step);
}

// A phone on its side has its notch on one side: the column sits in the middle of the part
// the side insets leave, not of the screen, and takes its share of that part's width.
TEST(PlayFraming, OnItsSideTheColumnSitsInThePartTheSideInsetsLeave) {
    struct Insets {
        float left;
        float right;
    };
    for (const Insets insets : {Insets{47.0f, 0.0f}, Insets{0.0f, 47.0f}, Insets{60.0f, 20.0f}}) {
        SCOPED_TRACE(std::to_string(insets.left) + " left, " + std::to_string(insets.right) +
                     " right");
        FlowWorld world(3);
        engine::Screen& screen = world.GetEngine().GetScreen();
        screen.SetSize(844, 390);
        screen.SetSafeArea({insets.left, 21.0f, 844.0f - insets.left - insets.right, 369.0f});
        world.LoadGame();
        world.Step();
        const PlayFraming& framing = Framing(world);
        const engine::PixelRect free = framing.GetFreeArea();
        EXPECT_NEAR(free.x, insets.left, 0.01f);
        EXPECT_NEAR(free.x + free.width, 844.0f - insets.right, 0.01f);
        const float y = RigY(world);
        const float left = Screen(world, framing.m_Area.left, y).x;
        const float right = Screen(world, framing.m_Area.right, y).x;
        EXPECT_NEAR(0.5f * (left + right), free.x + 0.5f * free.width, 1.0f);
        EXPECT_NEAR(right - left, framing.m_LandscapeWidthShare * free.width, 2.0f);
    }
}

// On its side a step does not fit whole: the camera shows the part where the balls are, held
// within the step in play, on a later step (the rig glided far below the first) as on the
// first.
TEST(PlayFraming, OnItsSideALaterStepIsFollowedWithinTheStep) {
    FlowWorld world(4);
    world.GetEngine().GetScreen().SetSize(844, 390);
    world.LoadGame();
    PlayToStep(world, 2);
    PlayFraming& framing = Framing(world);
    const float rig = RigY(world);
    const float top = rig + framing.m_Area.top;
    const float bottom = rig + framing.m_Area.bottom;
    const float middle = 0.5f * (top + bottom);
    enum class Shows { Top, Middle, Bottom };
    struct Case {
        const char* what;
        std::optional<float> followed;
        Shows shows;
    };
    const Case cases[] = {{"nothing followed: the controlled bucket", std::nullopt, Shows::Top},
                          {"the step's middle", middle, Shows::Middle},
                          {"below the step", bottom - 200.0f, Shows::Bottom},
                          {"above the step", top + 200.0f, Shows::Top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        framing.m_Follow = [c] { return c.followed; };
        framing.Snap();
        const engine::PixelRect free = framing.GetFreeArea();
        switch (c.shows) {
        case Shows::Top:
            EXPECT_NEAR(Screen(world, 0.0f, top).y, free.y + free.height, 1.0f);
            break;
        case Shows::Middle:
            EXPECT_NEAR(Screen(world, 0.0f, middle).y, free.y + 0.5f * free.height, 1.0f);
            break;
        case Shows::Bottom:
            EXPECT_NEAR(Screen(world, 0.0f, bottom).y, free.y, 1.0f);
            break;
        }
    }
}

// Following the balls on its side, the camera eases to a new height (part of the way on the
// next frame, all of it a second later); a window resized is framed again at once, and so is
// a change of the free part on a phone held upright (a banner shows), where the view holds
// still under the finger.
TEST(PlayFraming, EasesWhileFollowingAndReframesAtOnceOnAResizeOrUpright) {
    FlowWorld world(3);
    engine::Screen& screen = world.GetEngine().GetScreen();
    screen.SetSize(844, 390);
    world.LoadGame();
    PlayToStep(world, 0);
    PlayFraming& framing = Framing(world);
    engine::Transform& eye = framing.GetTransform();
    const float below = world.Bucket(1).GetTransform().GetPosition().y;
    framing.m_Follow = [] { return std::nullopt; };
    framing.Snap();
    const float start = eye.GetPosition().y;
    framing.m_Follow = [below] { return below; };
    world.Step();
    const float next = eye.GetPosition().y;
    world.StepSeconds(1.0);
    const float end = eye.GetPosition().y;
    ASSERT_GT(std::abs(end - start), 5.0f) << "the followed height is out of view";
    EXPECT_GT(std::abs(next - start), 0.05f * std::abs(end - start)) << "eases, does not wait";
    EXPECT_LT(std::abs(next - start), 0.5f * std::abs(end - start)) << "eases, does not jump";

    const auto framedAtOnce = [&](const char* what) {
        SCOPED_TRACE(what);
        world.Step();
        const engine::Vec3 framed = eye.GetLocalPosition();
        framing.Snap();
        const engine::Vec3 snapped = eye.GetLocalPosition();
        EXPECT_NEAR(framed.x, snapped.x, 1e-3f);
        EXPECT_NEAR(framed.y, snapped.y, 1e-3f);
        EXPECT_NEAR(framed.z, snapped.z, 1e-3f);
    };
    framing.m_Follow = [] { return std::nullopt; };
    screen.SetSize(900, 420);
    framedAtOnce("resized on its side");
    screen.SetSize(540, 960);
    framedAtOnce("turned upright");
    framing.m_BottomCover = 120.0f;
    framedAtOnce("a banner upright");
}

// The band is the theme's background from the top of the free part to the top of the screen,
// edge to edge, and stops there: right below it the level shows.
TEST(PlayFraming, TheBandHidesTheLevelExactlyBehindTheTopWidgets) {
    struct Window {
        int width;
        int height;
    };
    for (const Window window : {Window{540, 960}, Window{844, 390}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        FlowWorld world(3);
        test::OffscreenPicture gl(world.GetEngine(), window.width, window.height);
        ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
        world.LoadGame();
        PlayToStep(world, 0);
        // The widgets off, to see what is behind them.
        for (engine::Canvas* canvas : world.GetScenes().FindObjectsOfType<engine::Canvas>()) {
            canvas->GetGameObject().SetActive(false);
        }
        gl.Redraw();
        const engine::Pixels picture = gl.Read();
        const engine::Color background = world.Player().m_CameraPointToWorld->GetBackgroundColor();
        const engine::PixelRect free = Framing(world).GetFreeArea();
        const int freeTop = static_cast<int>(std::lround(free.y + free.height));
        ASSERT_LT(freeTop, window.height - 10) << "no band to see";
        int notBackground = 0;
        for (int y = freeTop + 1; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                notBackground +=
                    test::Looks(picture, {static_cast<float>(x), static_cast<float>(y)}, background,
                                2.0f)
                        ? 0
                        : 1;
            }
        }
        EXPECT_EQ(notBackground, 0) << "pixels of the level above the free part";
        // Just below the band, across the column, the level's own colours.
        const PlayFraming& framing = Framing(world);
        const float rig = RigY(world);
        const int left = static_cast<int>(Screen(world, framing.m_Area.left, rig).x) + 4;
        const int right = static_cast<int>(Screen(world, framing.m_Area.right, rig).x) - 4;
        int level = 0;
        for (int x = left; x < right; ++x) {
            level += test::Looks(picture, {static_cast<float>(x), static_cast<float>(freeTop - 3)},
                                 background, 2.0f)
                         ? 0
                         : 1;
        }
        EXPECT_GT(level, (right - left) * 9 / 10) << "the band reaches into the free part";
    }
}

} // namespace
