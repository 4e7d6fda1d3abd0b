// The level as the camera frames it on the window sizes players use, drawn by the real OpenGL
// ES 2 backend and kept as test artifacts for a person to look at: the controlled bucket
// steered to each wall, the obstacles below it and the receiving bucket show whole in the part
// of the screen the HUD and the World pill leave free; no ball ever shows through the HUD; and
// the built-in player's real play on a later step with the stand-in banner shown.
#include "FlowWorld.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/feedback/PlayFraming.h"
#include "services/LocalPublisher.h"
#include "services/PublisherCards.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The screen rect of the widget named `name` below an object named `under`.
engine::PixelRect WidgetRect(engine::Scene& scene, const std::string& name,
                             const std::string& under) {
    for (const auto& object : scene.GetObjects()) {
        if (object->GetName() != name || !object->IsActiveInHierarchy()) {
            continue;
        }
        for (const engine::Transform* t = object->GetTransform().GetParent(); t;
             t = t->GetParent()) {
            if (t->GetGameObject().GetName() == under) {
                return object->GetComponent<engine::RectTransform>()->GetScreenRect();
            }
        }
    }
    ADD_FAILURE() << name << " under " << under;
    return {};
}

bool Overlap(engine::PixelRect a, engine::PixelRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(engine::Vec2 p, engine::PixelRect r) {
    return p.x >= r.x - 0.5f && p.x <= r.x + r.width + 0.5f && p.y >= r.y - 0.5f &&
           p.y <= r.y + r.height + 0.5f;
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

constexpr WindowCase c_Windows[] = {{"540x960", 540, 960},        {"390x844", 390, 844},
                                    {"360x800", 360, 800},        {"768x1024", 768, 1024},
                                    {"600x600_square", 600, 600}, {"844x390_landscape", 844, 390}};

class Framing : public ::testing::TestWithParam<WindowCase> {};

// Steered to either wall and tipped, the controlled bucket shows whole below the HUD and
// beside the World pill, and the receiving bucket shows whole above the bottom edge (in
// landscape, once the stream falls towards it).
TEST_P(Framing, ShowsTheStepInPlayClearOfTheHud) {
    const WindowCase window = GetParam();
    const test::ScratchFolder scratch;
    FlowWorld world(3);
    test::OffscreenPicture gl(world.GetEngine(), window.width, window.height);
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.StepSeconds(0.5);

    PlayerController& player = world.Player();
    BallBucket& bucket = world.Bucket(0);
    const float rim = bucket.GetTransform().GetPosition().y;
    const float depth = world.Level().m_HauteurBucket;
    const float half = 0.5f * world.Level().m_LargeurBucket;
    const engine::Camera& camera = *player.m_CameraPointToWorld;
    const PlayFraming& framing = *camera.GetComponent<PlayFraming>();
    const auto screen = [&camera](float x, float y) {
        const engine::Vec3 p = camera.WorldToScreenPoint({x, y, 0.0f});
        return engine::Vec2{p.x, p.y};
    };
    // The step as large as the free part allows: upright it fills the free width or height;
    // on its side the column takes its share of the free width.
    {
        const PlayFraming::Area area = framing.m_Area;
        const engine::PixelRect free = framing.GetFreeArea();
        const float units = framing.GetUnitsPerPixel();
        const float wide = (area.right - area.left) / units;
        const float tall = (area.top - area.bottom) / units;
        if (window.width > window.height) {
            EXPECT_NEAR(wide, framing.m_LandscapeWidthShare * free.width, 2.0f);
        } else {
            EXPECT_LE(wide, free.width + 1.0f);
            EXPECT_LE(tall, free.height + 1.0f);
            EXPECT_GE(std::max(wide / free.width, tall / free.height), 0.99f);
        }
    }
    bucket.InclineMe(PlayerController::c_TipAngle, PlayerController::c_TipTime);
    for (const float x : {player.m_PosX_MinMax.x, player.m_PosX_MinMax.y}) {
        const char* side = x < 0.0f ? "left" : "right";
        SCOPED_TRACE(side);
        bucket.MoveMeTo(x);
        world.StepSeconds(1.0);
        // Tipped on its side, as the picture shows it: mouth to the right.
        EXPECT_NEAR(bucket.m_N2.Get()->GetTransform().GetEulerAngles().z,
                    PlayerController::c_TipAngle + 360.0f, 0.5f);
        const engine::PixelRect free = framing.GetFreeArea();
        // Tipped, the cup lies to the left of its rim's centre; its counter sits above.
        const engine::PixelRect cup = {screen(x - depth, rim).x, screen(x, rim - half).y,
                                       screen(x, rim).x - screen(x - depth, rim).x,
                                       screen(x, rim + half).y - screen(x, rim - half).y};
        EXPECT_TRUE(Inside({cup.x, cup.y + cup.height}, free));
        EXPECT_TRUE(Inside({cup.x + cup.width, cup.y + cup.height}, free));
        EXPECT_FALSE(Overlap(cup, WidgetRect(world.GetScene(), "TopBar", "InGameView")));
        EXPECT_FALSE(Overlap(cup, WidgetRect(world.GetScene(), "LevelLabel", "LevelView")));
        const engine::Pixels picture = gl.Read();
        EXPECT_TRUE(engine::SavePng(
            picture,
            (scratch.Artifacts() / ("framing_" + std::string(window.name) + "_" + side + ".png"))
                .string()));
    }

    // The receiving bucket, whole: straight away on a phone held upright; in landscape once
    // the camera follows the balls down to it.
    if (window.width > window.height) {
        const float below = world.Bucket(1).GetTransform().GetPosition().y;
        camera.GetComponent<PlayFraming>()->m_Follow = [below] { return below; };
        world.StepSeconds(1.0);
    }
    const engine::Vec3 receiving = world.Bucket(1).GetTransform().GetPosition();
    const engine::PixelRect free = framing.GetFreeArea();
    EXPECT_TRUE(Inside(screen(receiving.x - half, receiving.y - depth), free));
    EXPECT_TRUE(Inside(screen(receiving.x + half, receiving.y), free));
    if (window.width > window.height) {
        EXPECT_TRUE(engine::SavePng(
            gl.Read(),
            (scratch.Artifacts() / ("framing_" + std::string(window.name) + "_falling.png"))
                .string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Framing, ::testing::ValuesIn(c_Windows),
                         [](const ::testing::TestParamInfo<WindowCase>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// During a pour, balls thrown up behind the HUD's top bar (as a bumper throws them) leave
// every pixel of the bar as it is without them.
TEST(Framing, NoBallShowsThroughTheHudDuringAPour) {
    const test::ScratchFolder scratch;
    FlowWorld world(3);
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.StepSeconds(0.5);
    const float rim = world.Bucket(0).GetTransform().GetPosition().y;
    world.GetEngine().GetInput().FeedPointerDown(world.ScreenAt(0.0f, rim - 16.0f));
    world.StepSeconds(1.2);
    ASSERT_TRUE(world.Player().IsPouring());

    const engine::PixelRect bar = WidgetRect(world.GetScene(), "TopBar", "InGameView");
    const engine::Camera& camera = *world.Player().m_CameraPointToWorld;
    const engine::Vec3 left =
        camera.ScreenToWorldPoint({bar.x + 0.3f * bar.width, bar.y + 0.5f * bar.height,
                                   -camera.GetTransform().GetPosition().z});
    const engine::Vec3 right =
        camera.ScreenToWorldPoint({bar.x + 0.7f * bar.width, bar.y + 0.5f * bar.height,
                                   -camera.GetTransform().GetPosition().z});
    for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 7.0f;
        world.Balls().RequestBall(
            BallRequest({left.x + t * (right.x - left.x), left.y, 0.0f}, [](Ball& ball) {
                ball.ThrowMe({0.0f, 6.0f, 0.0f}, 0.0f);
            }));
    }
    world.StepSeconds(0.1);
    std::vector<Ball*> behind;
    for (Ball* ball : world.GetScenes().FindObjectsOfType<Ball>()) {
        const engine::Vec3 at = camera.WorldToScreenPoint(ball->GetTransform().GetPosition());
        if (Inside({at.x, at.y}, bar)) {
            behind.push_back(ball);
        }
    }
    ASSERT_GE(behind.size(), 4u) << "the balls meant to be behind the bar are not";

    gl.Redraw();
    const engine::Pixels with = gl.Read();
    EXPECT_TRUE(engine::SavePng(with, (scratch.Artifacts() / "framing_pour_hud.png").string()));
    for (Ball* ball : behind) {
        ball->GetGameObject().SetActive(false);
    }
    gl.Redraw();
    const engine::Pixels without = gl.Read();
    int covered = 0;
    for (int y = static_cast<int>(bar.y); y < static_cast<int>(bar.y + bar.height); ++y) {
        for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x) {
            covered += std::memcmp(with.At(x, y), without.At(x, y), 3) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0) << "HUD pixels changed by the balls behind it";
}

// The phones of the real-play pictures: their safe area's insets (a notch and a home bar
// upright, the notch at a side on a phone turned).
struct PhoneCase {
    const char* name;
    int width;
    int height;
    float left, right, bottom, top; // insets, pixels
};

constexpr PhoneCase c_Phones[] = {{"540x960", 540, 960, 0, 0, 0, 0},
                                  {"390x844_notch", 390, 844, 0, 0, 34, 47},
                                  {"360x800", 360, 800, 0, 0, 0, 0},
                                  {"768x1024", 768, 1024, 0, 0, 20, 24},
                                  {"844x390_landscape_notch", 844, 390, 47, 47, 21, 0}};

// The cup of `bucket` on the screen, tipped or not: the box of its four corners.
engine::PixelRect CupOnScreen(const BallBucket& bucket, const engine::Camera& camera) {
    const engine::Transform& cup = bucket.m_N3.Get()->GetTransform();
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    for (const engine::Vec3 corner : {engine::Vec3{-0.5f, 0.0f, 0.0f},
                                      {0.5f, 0.0f, 0.0f},
                                      {-0.5f, -1.0f, 0.0f},
                                      {0.5f, -1.0f, 0.0f}}) {
        const engine::Vec3 p = camera.WorldToScreenPoint(cup.TransformPoint(corner));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    return {left, low, right - left, high - low};
}

bool Within(engine::PixelRect inner, engine::PixelRect outer) {
    return Inside({inner.x, inner.y}, outer) &&
           Inside({inner.x + inner.width, inner.y + inner.height}, outer);
}

class RealPlay : public ::testing::TestWithParam<PhoneCase> {};

// The built-in player plays a level with the stand-in ads on (the banner at the bottom, as
// --test-ads shows it) on a phone's window: mid-pour on step 2 the bucket it steers shows
// whole below the HUD and clear of the World pill, and the receiving bucket whole above the
// banner (on a phone turned, once the finger lifts and the camera follows the balls down).
TEST_P(RealPlay, ALaterStepMidPourKeepsClearOfTheHudThePillAndTheBanner) {
    const PhoneCase phone = GetParam();
    const test::ScratchFolder scratch;
    FlowWorld world(4);
    test::OffscreenPicture gl(world.GetEngine(), phone.width, phone.height);
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    engine::Screen& screen = world.GetEngine().GetScreen();
    screen.SetSafeArea({phone.left, phone.bottom, phone.width - phone.left - phone.right,
                        phone.height - phone.bottom - phone.top});
    // The privacy notice of a first start, already seen.
    world.GetStore().SetInt(services::LocalPublisher::c_ConsentNoticeKey, 1);
    services::LocalPublisher::Options options;
    options.dataDirectory = scratch / "data";
    options.testAds = true;
    options.screens = std::make_unique<services::PublisherCards>();
    services::Services::SetPublisher(
        std::make_unique<services::LocalPublisher>(std::move(options)));
    world.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(AutoPlayer::Definition{.report = [](const std::string&) {}});
    world.LoadGame();

    double pouring = 0.0;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            const bool now = world.Game().GetCurrentStep() == 2 && world.Player().IsPouring();
            pouring = now ? pouring + world.GetTime().GetUnscaledDeltaTime() : 0.0;
            return pouring > PlayerController::c_TipTime + 0.3;
        },
        60 * 120))
        << "the player pours on step 2";
    const engine::Camera& camera = *world.Player().m_CameraPointToWorld;
    const PlayFraming& framing = *camera.GetComponent<PlayFraming>();
    engine::Scene& scene = world.GetScene();
    const engine::PixelRect banner =
        WidgetRect(world.GetScenes().GetPersistentScene(), "Bar", "PublisherBanner");
    EXPECT_GT(banner.height, 0.0f);
    const auto save = [&](const std::string& when) {
        EXPECT_TRUE(engine::SavePng(
            gl.Read(),
            (scratch.Artifacts() / ("realplay_" + std::string(phone.name) + "_" + when + ".png"))
                .string()));
    };
    save("step2_pour");

    const engine::PixelRect steered = CupOnScreen(world.Bucket(2), camera);
    EXPECT_TRUE(Within(steered, framing.GetFreeArea()));
    EXPECT_FALSE(Overlap(steered, WidgetRect(scene, "TopBar", "InGameView")));
    EXPECT_FALSE(Overlap(steered, WidgetRect(scene, "LevelLabel", "LevelView")));
    EXPECT_FALSE(Overlap(steered, banner));

    const auto receiving = [&] { return CupOnScreen(world.Bucket(3), camera); };
    if (phone.width > phone.height) {
        ASSERT_TRUE(world.StepUntil([&] { return !world.Player().m_IsPressedDown; }, 60 * 20));
        EXPECT_TRUE(
            world.StepUntil([&] { return Within(receiving(), framing.GetFreeArea()); }, 60 * 4))
            << "the camera follows the balls down to the receiving bucket";
        world.StepSeconds(PlayFraming::c_EaseSeconds * 2.0);
        save("step2_falling");
    }
    EXPECT_TRUE(Within(receiving(), framing.GetFreeArea()));
    EXPECT_FALSE(Overlap(receiving(), banner));
    EXPECT_FALSE(Overlap(receiving(), WidgetRect(scene, "TopBar", "InGameView")));
}

INSTANTIATE_TEST_SUITE_P(Phones, RealPlay, ::testing::ValuesIn(c_Phones),
                         [](const ::testing::TestParamInfo<PhoneCase>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
