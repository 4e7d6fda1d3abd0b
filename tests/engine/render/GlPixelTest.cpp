// The real OpenGL ES 2 backend drawing offscreen (SDL's offscreen driver over Mesa): pixels
// read back from the framebuffer must show what the scene holds, where it holds it.
#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/TrailRenderer.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::Vec3;

// One pixel's channels, 0 to 255. They are ints, so differences can go negative and sums can pass
// 255 without wrapping.
struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult Looks(Rgb actual, Color expected, int tolerance = 3) {
    // Scales the 0..1 channels to bytes by rounding: 0.5 becomes 127.5, then 128, so with a
    // tolerance of 2 a pixel of 126 to 130 passes.
    const Rgb e{static_cast<int>(std::lround(expected.r * 255)),
                static_cast<int>(std::lround(expected.g * 255)),
                static_cast<int>(std::lround(expected.b * 255))};
    if (std::abs(actual.r - e.r) <= tolerance && std::abs(actual.g - e.g) <= tolerance &&
        std::abs(actual.b - e.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << e;
}

// Joins the log into one text for failure messages, since a null window or an unready renderer
// does not carry its own reason.
std::string LogText() {
    std::string text;
    for (const auto& entry : engine::Log::Entries()) {
        text += entry.text + "\n";
    }
    return text;
}

// An offscreen window, the GL renderer and a render system drawing through it. A machine
// that cannot make the context fails these tests: CI has Mesa, so that is a real fault.
struct GlPixelTest : ::testing::Test {
    static constexpr int c_Width = 180;
    static constexpr int c_Height = 320;

    test::TestWorld world;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> gl;
    std::unique_ptr<engine::RenderSystem> render;
    // Points into the scene made by `Load` and is null before it, so `AtWorld` needs a loaded
    // scene.
    engine::Camera* camera = nullptr;

    void SetUp() override {
        // The window comes first because its GL context must exist before the renderer is built. A
        // failed assertion here skips the test body, but `TearDown` still runs; resetting pointers
        // that are still null does nothing.
        window = engine::Window::OpenOffscreen(
            {.width = c_Width, .height = c_Height, .resizable = false});
        ASSERT_NE(window, nullptr) << "no offscreen OpenGL ES 2 context:\n" << LogText();
        ASSERT_EQ(window->GetWidth(), c_Width);
        ASSERT_EQ(window->GetHeight(), c_Height);
        gl = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(gl->IsReady()) << LogText();
        // The camera takes its aspect from this screen, so it must match the framebuffer, or
        // `AtWorld` would probe the wrong pixels.
        world.GetEngine().GetScreen().SetSize(c_Width, c_Height);
        render = std::make_unique<engine::RenderSystem>(world.GetEngine());
        render->SetBackend(gl.get());
    }
    void TearDown() override {
        // The render system holds a plain pointer to the renderer, so it goes before it.
        render.reset();
        gl.reset(); // while its context still exists
        window.reset();
    }

    // A scene with the level's camera: perspective, 10 units back, 60° high.
    void Load(const std::function<void(engine::Scene&)>& build) {
        world.LoadScene("pixels", [this, build](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("camera");
            eye.GetTransform().SetPosition({0, 0, -10});
            // Set before `build` runs, so that a test's own builder can already change the camera.
            camera = &eye.AddComponent<engine::Camera>();
            build(scene);
        });
    }

    engine::Pixels Draw() {
        // Steps the world once more, then reads the frame back before anything else is drawn.
        // Whatever changes with time moves on by that step too.
        world.Step();
        return engine::ReadFramebuffer(c_Width, c_Height);
    }

    // Coordinates are pixels counted from the bottom left, as for screen-space drawing. Fractions
    // are cut off and alpha is dropped.
    static Rgb At(const engine::Pixels& pixels, float x, float y) {
        const std::uint8_t* p = pixels.At(static_cast<int>(x), static_cast<int>(y));
        return {p[0], p[1], p[2]};
    }
    // Finds the pixel through the scene's own camera. At z = 0 the view is 10 * tan(30°) = 5.77
    // units high above the centre, over 160 pixels, so a unit is about 27.7 pixels and (1, 0, 0)
    // falls in column 117.
    Rgb AtWorld(const engine::Pixels& pixels, Vec3 point) const {
        const Vec3 screen = camera->WorldToScreenPoint(point);
        return At(pixels, screen.x, screen.y);
    }
};

template <class T>
T& Add(engine::Scene& scene, Vec3 position) {
    // The object belongs to the scene, so the reference returned, and pointers taken from it, last
    // as long as the scene does.
    engine::GameObject& object = scene.CreateObject("thing");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<T>();
}

TEST_F(GlPixelTest, SceneShowsEachThingWhereAndHowItIsDrawn) {
    const Color background = Color::Hex(0xE9EEF5);
    const Color red = Color::Hex(0xE53935);
    const Color blue = Color::Hex(0x1E63D6);
    const Color ui = Color::Hex(0x2E7D32);
    engine::TextRenderer* text = nullptr;
    engine::Transform* ball = nullptr;
    Load([&](engine::Scene& scene) {
        camera->SetBackgroundColor(background);
        camera->SetFarClipPlane(50.0f);
        auto& box = Add<engine::ShapeRenderer>(scene, {-1.5f, 2.5f, 0});
        box.SetBox({1.5f, 1.5f});
        box.SetColor(red);
        auto& circle = Add<engine::ShapeRenderer>(scene, {1.5f, 2.5f, 0});
        circle.SetCircle(0.8f);
        circle.SetColor(blue);
        text = &Add<engine::TextRenderer>(scene, {0, 0.2f, 0});
        text->SetText("Hi 42");
        text->SetHeight(1.2f);
        text->SetColor(Color::Hex(0x101010));
        auto& coin = Add<engine::SpriteRenderer>(scene, {-1.5f, -2.5f, 0});
        coin.SetSprite(engine::SpriteLibrary::Get("coin"));
        coin.SetSize({1.6f, 1.6f});
        // Beyond the far plane (50 units from the camera): clipped away.
        Add<engine::ShapeRenderer>(scene, {1.5f, -2.5f, 45.0f}).SetColor(Color::Hex(0x00FF00));
        // A trail left by a ball that fell from (2.6, 1) to (2.6, -1).
        auto& trail = Add<engine::TrailRenderer>(scene, {2.6f, 1.0f, 0});
        // At this distance 0.3 units is about 8 pixels, enough to probe the middle of the trail's
        // head.
        trail.SetWidths(0.3f, 0.05f);
        trail.SetColors(Color::Hex(0xFF9800), {1, 0.6f, 0, 0});
        trail.SetLifetime(10.0f);
        ball = &trail.GetTransform();
    });
    // The UI draws over the world: a bar along the bottom and a square over the red box.
    render->AddScreenSubmitter([&](engine::DrawList& list) {
        list.AddRect(engine::DrawSpace::Screen, {0, 0}, {static_cast<float>(c_Width), 24}, 0, ui);
        // The red box covers about x 28 to 69 and y 209 to 250 in pixels. The square lies inside
        // it but stops short of its centre, near (48, 229), which is probed for red below.
        list.AddRect(engine::DrawSpace::Screen, {58, 226}, {68, 236}, 0, Color::Hex(0xFFFFFF));
    });
    // Moves the ball 0.1 units a step, from y = 1 down to y = -1, so the trail is laid along the
    // way and not in one jump.
    for (int i = 0; i <= 20; ++i) {
        ball->SetPosition({2.6f, 1.0f - 0.1f * static_cast<float>(i), 0});
        world.Step();
    }
    const engine::Pixels pixels = Draw();

    EXPECT_TRUE(Looks(At(pixels, 5, c_Height - 5), background));
    EXPECT_TRUE(Looks(AtWorld(pixels, {-1.5f, 2.5f, 0}), red));
    // The box spans x -2.25 to -0.75 and y 1.75 to 3.25. This probe is 0.15 units inside the left
    // edge and the next one 0.15 outside it, about 4 pixels either way, which leaves room for
    // rounding.
    EXPECT_TRUE(Looks(AtWorld(pixels, {-2.1f, 2.0f, 0}), red));        // near its corner
    EXPECT_TRUE(Looks(AtWorld(pixels, {-2.4f, 2.5f, 0}), background)); // just outside
    EXPECT_TRUE(Looks(AtWorld(pixels, {1.5f, 2.5f, 0}), blue));
    // (0.5, 0.5) is 0.71 from the centre, within the radius of 0.8; (0.65, 0.65) is 0.92 from it,
    // outside the circle but still inside a square of the same width.
    EXPECT_TRUE(Looks(AtWorld(pixels, {1.5f + 0.5f, 2.5f + 0.5f, 0}), blue)); // inside the rim
    EXPECT_TRUE(Looks(AtWorld(pixels, {1.5f + 0.65f, 2.5f + 0.65f, 0}),
                      background)); // a box's corner, not the circle's
    EXPECT_TRUE(Looks(AtWorld(pixels, {1.5f, -2.5f, 0}), background)); // the far box is clipped
    EXPECT_TRUE(Looks(At(pixels, 90, 10), ui));
    EXPECT_TRUE(Looks(At(pixels, 63, 231), Color::Hex(0xFFFFFF)));
    // The coin: golden in the middle.
    const Rgb coin = AtWorld(pixels, {-1.5f, -2.7f, 0});
    // Loose bounds, because the sprite is a shaded picture and not one flat colour.
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 110);
    // The trail: orange at the ball, fading towards where it came from.
    const Rgb trailHead = AtWorld(pixels, {2.6f, -0.95f, 0});
    EXPECT_GT(trailHead.r, 230);
    // Blue tells the trail from the background: the orange has none, the background has 245. Below
    // 120 means the trail covers more than half of the pixel's colour.
    EXPECT_LT(trailHead.b, 120);

    // The text: dark ink and light gaps inside its box, nothing dark just outside it.
    const engine::Vec2 size = text->GetSize();
    // `GetSize` is in world units and the text is centred on its object, so half the size each way
    // from (0, 0.2) gives the corners.
    const Vec3 low = camera->WorldToScreenPoint({-size.x * 0.5f, 0.2f - size.y * 0.5f, 0});
    const Vec3 high = camera->WorldToScreenPoint({size.x * 0.5f, 0.2f + size.y * 0.5f, 0});
    int dark = 0;
    int light = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const Rgb c = At(pixels, static_cast<float>(x), static_cast<float>(y));
            // The ink 0x101010 sums to 48 and the background to 716. Blended pixels on the glyphs'
            // edges mostly fall between the limits and count as neither.
            dark += c.r + c.g + c.b < 120 ? 1 : 0;
            light += c.r + c.g + c.b > 600 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 150);
    // A solid dark block would pass the count above, but not this.
    EXPECT_GT(light, dark);
    for (int x = 0; x < c_Width; ++x) {
        const Rgb above = At(pixels, static_cast<float>(x), high.y + 6);
        EXPECT_GT(above.r + above.g + above.b, 600) << "at x = " << x;
    }

    const test::ScratchFolder scratch;
    const std::filesystem::path file = scratch.Artifacts() / "render_scene.png";
    ASSERT_TRUE(engine::SaveScreenshot(file.string(), c_Width, c_Height)) << LogText();
    std::ifstream png(file, std::ios::binary);
    // Zeroed, so a missing or short file fails the comparisons below. The 24 bytes reach just past
    // the width and height, which a PNG stores at offsets 16 and 20.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof(header));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    const auto be32 = [&](int at) {
        // PNG numbers have their high byte first: a height of 320 is stored as 0, 0, 1, 64, and
        // 256 + 64 gives it back.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), c_Width);
    EXPECT_EQ(be32(20), c_Height);
}

TEST_F(GlPixelTest, HalfTransparentColoursBlendOverWhatIsBehind) {
    Load([&](engine::Scene& scene) {
        camera->SetBackgroundColor(Color::Hex(0x000000));
        Add<engine::ShapeRenderer>(scene, {-1, 0, 0}).SetColor({1, 1, 1, 0.5f});
        Add<engine::ShapeRenderer>(scene, {1, 0, 0}).SetColor(Color::Hex(0xFF0000));
        // Same place and depth as the red box, so the order of drawing decides. Green drawn last
        // leaves half of each; drawn first, it would vanish under the opaque red.
        Add<engine::ShapeRenderer>(scene, {1, 0, 0}).SetColor({0, 1, 0, 0.5f});
        // A soft glow's texels are premultiplied: half way out it is a dim red, not a dark halo.
        auto& glow = Add<engine::SpriteRenderer>(scene, {0, 2.5f, 0});
        glow.SetSprite(engine::SpriteLibrary::Get("soft"));
        glow.SetSize({2, 2});
        glow.SetColor(Color::Hex(0xFF0000));
    });
    const engine::Pixels pixels = Draw();
    EXPECT_TRUE(Looks(AtWorld(pixels, {-1, 0, 0}), {0.5f, 0.5f, 0.5f}, 2));
    EXPECT_TRUE(Looks(AtWorld(pixels, {1, 0, 0}), {0.5f, 0.5f, 0.0f}, 2));
    const Rgb centre = AtWorld(pixels, {0, 2.5f, 0});
    const Rgb halfway = AtWorld(pixels, {0.5f, 2.5f, 0});
    EXPECT_GT(centre.r, 240);
    EXPECT_GT(halfway.r, 60);
    EXPECT_LT(halfway.r, centre.r);
    // Red light over black holds no green or blue, so even one count of either would mean that the
    // tint did not reach the glow's texels.
    EXPECT_EQ(halfway.g + halfway.b, 0);
}

TEST_F(GlPixelTest, ATextureIsUploadedRightSideUpAndAgainWhenItChanges) {
    // Bottom row red, top row blue.
    engine::Image image(2, 2);
    // Four bytes a pixel, RGBA, two pixels a row, and the bottom row comes first. An upload that
    // flipped the rows would swap the two colours checked below.
    image.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const engine::TextureId texture = engine::TextureLibrary::Get().Add(image);
    Load([](engine::Scene&) {});
    render->AddScreenSubmitter([&](engine::DrawList& list) {
        list.AddRect(engine::DrawSpace::Screen, {0, 0}, {c_Width, c_Height}, 0, {1, 1, 1, 1},
                     texture);
    });
    engine::Pixels pixels = Draw();
    EXPECT_TRUE(Looks(At(pixels, 90, 10), Color::Hex(0xFF0000)));
    EXPECT_TRUE(Looks(At(pixels, 90, c_Height - 10), Color::Hex(0x0000FF)));

    image.pixels = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // The id stays the same and the submitter above still draws with it, so green can appear only
    // if the renderer notices the change and uploads again.
    engine::TextureLibrary::Get().Replace(texture, image);
    pixels = Draw();
    EXPECT_TRUE(Looks(At(pixels, 90, 10), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Looks(At(pixels, 90, c_Height - 10), Color::Hex(0x00FF00)));
}

TEST_F(GlPixelTest, AScreenshotThatCannotBeWrittenSaysSo) {
    Load([](engine::Scene&) {});
    Draw();
    EXPECT_FALSE(engine::SaveScreenshot("/no/such/folder/shot.png", c_Width, c_Height));
    // The error must name the path, and be logged once and not repeated by each layer it passes
    // through.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "/no/such/folder/shot.png"), 1u);

    // A picture without pixels is no PNG, even where the file could be written.
    const test::ScratchFolder scratch;
    std::string reason;
    // The folder exists, so the refusal comes from the picture itself. The reason comes back
    // through the pointer, and no empty file may be left behind.
    EXPECT_FALSE(engine::SavePng(engine::Pixels{.width = 0, .height = 4},
                                 (scratch / "empty.png").string(), &reason));
    EXPECT_EQ(reason, "the picture could not be encoded");
    EXPECT_FALSE(std::filesystem::exists(scratch / "empty.png"));
}

} // namespace
