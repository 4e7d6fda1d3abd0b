// What a phone shows around the level, drawn by the real OpenGL ES 2 backend offscreen and kept
// as test artifacts for a person to look at: the HUD's texts read on every theme, upright and
// on its side; the lose card says the score against the goal and the best, clear of a notch;
// the settings switches show on and off by where their knob sits.
#include "FlowWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "game/core/Progression.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/level/ThemeManager.h"
#include "game/ui/LoseView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/Widgets.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Undoes the sRGB curve, so that brightness can be added up in proportion to light. 0.04045 * 255
// is about 10.3, so channels 0 to 10 take the straight part and 11 upwards the power curve; 128
// gives about 0.216, not 0.5.
float Linear(std::uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Reads three bytes from p, in the order red, green, blue. The weights add up to 1, so black gives
// 0 and white gives 1.
float Luminance(const std::uint8_t* p) {
    return 0.2126f * Linear(p[0]) + 0.7152f * Linear(p[1]) + 0.0722f * Linear(p[2]);
}

// The order of the arguments does not matter, since the lighter goes on top. The 0.05 keeps pure
// black from dividing by zero: white on black gives 1.05 / 0.05 = 21, equal colours give 1.
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

engine::Vec2 Centre(engine::PixelRect r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Half a pixel of slack on each edge lets a rectangle that touches the outer one pass despite
// rounding.
bool Inside(engine::PixelRect inner, engine::PixelRect outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

class PhoneScreens : public ::testing::Test {
protected:
    // Returns the first match in scene order, skipping objects on their way out. With `under`
    // given, an ancestor at any depth must carry that name, which tells apart views that reuse a
    // name, such as TextScore in InGameView and in LoseView.
    engine::GameObject& Named(FlowWorld& world, const std::string& name,
                              const std::string& under = "") {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() != name || object->IsBeingDestroyed()) {
                continue;
            }
            bool below = under.empty();
            // Starts at the parent, so an object does not count as being under itself.
            for (const engine::Transform* t = object->GetTransform().GetParent(); t && !below;
                 t = t->GetParent()) {
                below = t->GetGameObject().GetName() == under;
            }
            if (below) {
                return *object;
            }
        }
        ADD_FAILURE() << "no " << name << " under " << under;
        // ADD_FAILURE does not stop the test, so a reference to some live object still has to come
        // back.
        return *world.GetScene().GetObjects().front();
    }
    engine::PixelRect Rect(FlowWorld& world, const std::string& name,
                           const std::string& under = "") {
        return Named(world, name, under).GetComponent<engine::RectTransform>()->GetScreenRect();
    }
    // Press and release get a frame each, so the game sees the finger down before it sees it
    // lifted.
    static void Tap(FlowWorld& world, engine::Vec2 at) {
        world.GetEngine().GetInput().FeedPointerDown(at);
        world.Step();
        world.GetEngine().GetInput().FeedPointerUp(at);
        world.Step();
    }
    // Steps one frame before reading, so game time moves on a little with each picture. The pixels
    // returned are the ones written to the file, so what a test checks is what a person sees.
    engine::Pixels Save(FlowWorld& world, const test::OffscreenPicture& gl,
                        const std::string& file) {
        world.Step();
        const engine::Pixels pixels = gl.Read();
        EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / file).string()));
        return pixels;
    }

    const test::ScratchFolder scratch;
};

// The weakest contrast between a text's glyph cores (pixels the text changed, drawn in its own
// colour) and what
// lies right under them, found by drawing the next frame without the text (the HUD stands still
// from one frame to the next). A text that draws no core at all reads 0.
float GlyphContrast(FlowWorld& world, const test::OffscreenPicture& gl, engine::UIText& text) {
    const engine::PixelRect box = text.GetComponent<engine::RectTransform>()->GetScreenRect();
    world.Step();
    const engine::Pixels with = gl.Read();
    text.SetEnabled(false);
    world.Step();
    const engine::Pixels without = gl.Read();
    // Takes effect in the picture only at the next step; the next call begins with one.
    text.SetEnabled(true);
    const engine::Color colour = text.GetColor();
    std::vector<float> contrasts;
    // The box is cut to the picture, so a text partly off screen does not read pixels outside it.
    const int x0 = std::max(0, static_cast<int>(box.x));
    const int y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(with.width, static_cast<int>(box.x + box.width));
    const int y1 = std::min(with.height, static_cast<int>(box.y + box.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* a = with.At(x, y);
            const std::uint8_t* b = without.At(x, y);
            // Differences are summed over the three channels: 3 + 2 + 1 = 6 still counts as
            // unchanged, 3 + 2 + 2 = 7 as drawn.
            const bool drawn =
                std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
            // Blended edge pixels lie between the text's colour and the background and would drag
            // the contrast down, so only pixels near the full colour count.
            if (drawn &&
                test::Looks(with, {static_cast<float>(x), static_cast<float>(y)}, colour, 24.0f)) {
                contrasts.push_back(
                    Contrast(Luminance(with.At(x, y)), Luminance(without.At(x, y))));
            }
        }
    }
    // Also covers the empty list, which the index below could not read. The 0 fails the caller's
    // minimum, so a missing text cannot pass.
    if (contrasts.size() < 8) {
        return 0.0f;
    }
    // The worst 2%: a glyph's weakest stretch, not one stray pixel.
    std::sort(contrasts.begin(), contrasts.end());
    // Sorted upwards, 500 pixels give index 10, passing over the ten lowest; fewer than 50 give
    // index 0, the very lowest.
    return contrasts[contrasts.size() / 50];
}

struct Shape {
    const char* name;
    int width, height;
};

TEST_F(PhoneScreens, HudTextsReadOnEveryThemeUprightAndOnItsSide) {
    const std::size_t themes = GameTuning::Get().m_ThemeList.size();
    ASSERT_GE(themes, 2u);
    for (const Shape shape : {Shape{"portrait", 540, 960}, Shape{"landscape", 960, 540}}) {
        for (std::size_t theme = 0; theme < themes; ++theme) {
            SCOPED_TRACE(std::string(shape.name) + " theme " + std::to_string(theme));
            FlowWorld world(2);
            test::OffscreenPicture gl(world.GetEngine(), shape.width, shape.height);
            ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
            // Set before the game loads, so that it loads with this level. With 3 themes, theme 1
            // asks for level 4; the check after loading confirms that the level really maps to the
            // theme.
            Progression::Level(static_cast<int>(theme) + static_cast<int>(themes));
            world.LoadGame();
            ASSERT_EQ(ThemeManager::ThemeIndex(Progression::Level(), themes), theme);
            ASSERT_TRUE(world.WaitForStepZero());
            world.States().StartGame();
            world.StepSeconds(0.5);
            Save(world, gl,
                 "hud_" + std::string(shape.name) + "_theme_" + std::to_string(theme) + ".png");
            for (const char* name : {"TextLevel", "TextScore", "TextCoins"}) {
                auto& text = *Named(world, name, "InGameView").GetComponent<engine::UIText>();
                // EXPECT rather than ASSERT, so one weak text does not hide the results of the
                // others.
                EXPECT_GE(GlyphContrast(world, gl, text), 4.5f) << name << " " << text.GetText();
            }
        }
    }
}

// A phone with a notch and a home bar: the insets a browser reports for a 390 × 844 screen,
// at this picture's scale.
engine::PixelRect NotchedSafeArea(int width, int height, bool landscape) {
    // The longer side is matched to 844 whichever way the phone is held: a 540 x 960 picture gives
    // about 1.137.
    const float scale = static_cast<float>(std::max(width, height)) / 844.0f;
    if (landscape) {
        // Here 94 is 47 on both sides, and the 21 comes off the bottom only.
        return {47 * scale, 21 * scale, width - 94 * scale, height - 21 * scale};
    }
    // y counts up from the bottom, so 34 is the home bar, and 81 = 34 + 47 leaves 47 for the notch
    // at the top.
    return {0, 34 * scale, static_cast<float>(width), height - 81 * scale};
}

TEST_F(PhoneScreens, LoseCardShowsTheScoreAgainstTheGoalAndTheBestClearOfTheNotch) {
    FlowWorld world(2);
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    const engine::PixelRect safe =
        NotchedSafeArea(test::OffscreenPicture::c_Width, test::OffscreenPicture::c_Height, false);
    world.GetEngine().GetScreen().SetSafeArea(safe);
    // Well above the 34 scored below, so the loss cannot replace it and the card must show 163.
    world.GetStore().SetInt(StoreKeys::c_BestScore, 163);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.StepSeconds(0.5);
    // Set directly instead of played for, and before GameLose, so the card is built from it.
    GameManager::Score = 34;
    world.States().GameLose();
    world.StepSeconds(0.5 + 1.1); // the router's wait, the fade and the pop-ins
    const engine::Pixels pixels = Save(world, gl, "lose_card.png");

    EXPECT_EQ(Named(world, "TextScore", "LoseView").GetComponent<engine::UIText>()->GetText(),
              "34/50");
    EXPECT_EQ(Named(world, "TextBestScore", "LoseView").GetComponent<engine::UIText>()->GetText(),
              "163");
    const engine::PixelRect retry = Rect(world, "RetryButton", "LoseView");
    EXPECT_TRUE(test::Looks(pixels, Centre(retry) + Vec2{-100, 0}, Widgets::Palette::c_Go, 10));
    // The bar: 34 of 50 filled from the left, the track's grey past it.
    const engine::PixelRect bar = Rect(world, "Gauge", "LoseView");
    const float y = Centre(bar).y;
    // The fill should end at 34 / 50 = 0.68 of the width, so 0.3 falls inside it and 0.9 beyond
    // it.
    EXPECT_TRUE(test::Looks(pixels, {bar.x + bar.width * 0.3f, y}, Widgets::Palette::c_Play, 10));
    EXPECT_TRUE(
        test::Looks(pixels, {bar.x + bar.width * 0.9f, y}, Widgets::Palette::c_StarOff, 10));
    for (const char* name : {"Card", "RetryButton", "TextScore", "TextBestScore"}) {
        EXPECT_TRUE(Inside(Rect(world, name, "LoseView"), safe)) << name;
    }
}

TEST_F(PhoneScreens, SwitchesShowOnAndOffByWhereTheirKnobSits) {
    FlowWorld world(2);
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    world.LoadGame();
    world.StepSeconds(1.0);
    Tap(world, Centre(Rect(world, "SettingsButton")));
    world.StepSeconds(0.5);
    // The loop below relies on these starting states: one switch on and one off, both in a single
    // picture.
    ASSERT_TRUE(SoundManager::isOn);
    ASSERT_FALSE(HapticManager::canVibrate);
    const engine::Pixels pixels = Save(world, gl, "settings_switches.png");

    struct Expected {
        const char* row;
        bool on;
    };
    for (const Expected e : {Expected{"SoundButton", true}, Expected{"VibrateButton", false}}) {
        SCOPED_TRACE(e.row);
        const engine::PixelRect track = Rect(world, "Track", e.row);
        const float y = Centre(track).y;
        // The knob is looked for at one end and the track's colour at the other, where the knob
        // does not cover it. On a track 100 wide, a switch that is on is read at 72 and 20, one
        // that is off at 28 and 85.
        const float knobEnd = e.on ? 0.72f : 0.28f;
        const float trackEnd = e.on ? 0.2f : 0.85f;
        EXPECT_TRUE(test::Looks(pixels, {track.x + track.width * knobEnd, y},
                                Widgets::Palette::c_White, 10))
            << "the knob at the " << (e.on ? "right" : "left") << " end";
        EXPECT_TRUE(test::Looks(pixels, {track.x + track.width * trackEnd, y},
                                e.on ? Widgets::Palette::c_Go : Widgets::Palette::c_SwitchOff, 10))
            << "the track " << (e.on ? "lit" : "grey");
    }

    // A tap flips the switch: the knob slides to the other end.
    Tap(world, Centre(Rect(world, "VibrateButton")));
    // Gives the knob time to finish its slide before the picture is taken.
    world.StepSeconds(0.3);
    const engine::Pixels flipped = Save(world, gl, "settings_switches_flipped.png");
    const engine::PixelRect track = Rect(world, "Track", "VibrateButton");
    // The setting is checked along with the pixels, so a knob that moves without changing the
    // setting fails too.
    EXPECT_TRUE(HapticManager::canVibrate);
    EXPECT_TRUE(test::Looks(flipped, {track.x + track.width * 0.72f, Centre(track).y},
                            Widgets::Palette::c_White, 10));
    EXPECT_TRUE(test::Looks(flipped, {track.x + track.width * 0.2f, Centre(track).y},
                            Widgets::Palette::c_Go, 10));
}

} // namespace
