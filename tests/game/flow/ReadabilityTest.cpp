// Every number a player reads over the level reaches 4.5:1 contrast on every theme: the
// bucket counters on their pills and the HUD's texts on its bar, measured in the pixels the
// real OpenGL ES 2 backend draws (one picture per theme kept as a test artifact).
#include "FlowWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Progression.h"
#include "game/level/ThemeManager.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

float Linear(std::uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const std::uint8_t* p) {
    return 0.2126f * Linear(p[0]) + 0.7152f * Linear(p[1]) + 0.0722f * Linear(p[2]);
}

// The contrast between the lightest and the darkest pixel of a text's box: its glyphs' cores
// against what they are drawn on.
float Contrast(const engine::Pixels& pixels, engine::PixelRect box) {
    float lightest = 0.0f;
    float darkest = 1.0f;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            const float l = Luminance(pixels.At(x, y));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    }
    return (lightest + 0.05f) / (darkest + 0.05f);
}

// Where a world text shows on the screen.
engine::PixelRect ScreenBox(engine::TextRenderer& text, const engine::Camera& camera) {
    const engine::Vec3 centre = text.GetTransform().GetPosition();
    const engine::Vec3 scale = text.GetTransform().GetLossyScale();
    const engine::Vec2 size = text.GetSize();
    const engine::Vec3 low = camera.WorldToScreenPoint(
        centre - engine::Vec3{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, 0.0f});
    const engine::Vec3 high = camera.WorldToScreenPoint(
        centre + engine::Vec3{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, 0.0f});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

TEST(Readability, CountersAndHudTextsReachFourAndAHalfToOneOnEveryTheme) {
    const std::size_t themes = GameTuning::Get().m_ThemeList.size();
    ASSERT_GE(themes, 2u);
    const test::ScratchFolder scratch;
    for (std::size_t theme = 0; theme < themes; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        FlowWorld world(2);
        test::OffscreenPicture gl(world.GetEngine());
        ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
        // Level n plays theme n modulo the theme count.
        Progression::Level(static_cast<int>(theme) + static_cast<int>(themes));
        world.LoadGame();
        ASSERT_EQ(ThemeManager::ThemeIndex(Progression::Level(), themes), theme);
        // The first balls have filled bucket 0 and its counter shows.
        ASSERT_TRUE(world.WaitForStepZero());
        world.StepSeconds(0.5);
        const engine::Pixels pixels = gl.Read();
        EXPECT_TRUE(engine::SavePng(
            pixels, (scratch.Artifacts() / ("readability_theme_" + std::to_string(theme) + ".png"))
                        .string()));

        engine::TextRenderer& counter = *world.Bucket(0).m_TextNbrBalls;
        ASSERT_TRUE(counter.GetGameObject().IsActiveInHierarchy());
        EXPECT_GE(Contrast(pixels, ScreenBox(counter, *world.Player().m_CameraPointToWorld)), 4.5f)
            << "bucket counter " << counter.GetText();
        for (const char* name : {"TextScore", "TextLevel", "TextCoins"}) {
            engine::RectTransform* rect = nullptr;
            for (const auto& object : world.GetScene().GetObjects()) {
                if (object->GetName() == name) {
                    rect = object->GetComponent<engine::RectTransform>();
                }
            }
            ASSERT_NE(rect, nullptr) << name;
            EXPECT_GE(Contrast(pixels, rect->GetScreenRect()), 4.5f) << name;
        }
    }
}

} // namespace
