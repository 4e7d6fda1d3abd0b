// Every number a player reads over the level reaches 4.5:1 contrast on every theme: the
// bucket counters in their outlines and the HUD's texts on its bar, measured in the pixels the
// real OpenGL ES 2 backend draws (one picture per theme kept as a test artifact); the counters
// stand at least 3.5% of the screen's height and draw over every ball. Pictures of a bucket
// filling and tipping and of the final bucket filling are kept too.
#include "FlowWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BucketCup.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/FinalBallBucketPile.h"
#include "game/core/Progression.h"
#include "game/feedback/AnimCamera.h"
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

// The height in pixels of a text's white core (its glyphs' fill, every channel 250 or more)
// inside its box: the digits' own height, outline left out.
int InkHeight(const engine::Pixels& pixels, engine::PixelRect box) {
    int top = -1;
    int bottom = -1;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            const std::uint8_t* p = pixels.At(x, y);
            if (p[0] >= 250 && p[1] >= 250 && p[2] >= 250) {
                bottom = bottom < 0 ? y : bottom;
                top = y;
                break;
            }
        }
    }
    return bottom < 0 ? 0 : top - bottom + 1;
}

// Where a renderer comes in the frame's draw order.
std::size_t DrawIndex(const engine::Renderer& renderer) {
    const auto order = engine::Renderer::GetAllInDrawOrder();
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), &renderer) -
                                    order.begin());
}

// Every renderer of every ball in the scene draws before `counter`.
void ExpectOverEveryBall(FlowWorld& world, const engine::TextRenderer& counter) {
    const std::size_t at = DrawIndex(counter);
    for (Ball* ball : world.GetScenes().FindObjectsOfType<Ball>()) {
        for (engine::Renderer* renderer :
             ball->GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
            EXPECT_LT(DrawIndex(*renderer), at) << "a ball over the counter";
        }
    }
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
        const engine::PixelRect box = ScreenBox(counter, *world.Player().m_CameraPointToWorld);
        EXPECT_GE(Contrast(pixels, box), 4.5f) << "bucket counter " << counter.GetText();
        EXPECT_GE(InkHeight(pixels, box), 0.035f * test::OffscreenPicture::c_Height)
            << "bucket counter " << counter.GetText();
        ExpectOverEveryBall(world, counter);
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

// What a player sees of the buckets: the first bucket with its first balls, the same bucket
// holding 89 (a heap over its rim), tipped on its side to pour, and the final bucket on its
// way to the second goal. The pictures are kept; the piles they show are checked.
TEST(Readability, BucketsShowWhatTheyHoldFillingTippingAndAtTheEnd) {
    const test::ScratchFolder scratch;
    FlowWorld world(2);
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.StepSeconds(0.5);
    const auto keep = [&](const std::string& name) {
        const engine::Pixels pixels = gl.Read();
        EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / (name + ".png")).string()));
        return pixels;
    };
    BallBucket& bucket = world.Bucket(0);
    const BucketCup& cup = *bucket.m_Cup;
    keep("bucket_first_balls");
    EXPECT_EQ(cup.GetShownBalls(), 10) << "each of the first balls shows";

    bucket.NbBallInsideBuffer(89);
    bucket.UpdateTextNbrBalls(89);
    world.StepSeconds(0.3);
    const engine::Pixels full = keep("bucket_holding_89");
    EXPECT_GT(cup.GetShownBalls(), cup.GetPile().Capacity()) << "a heap over the rim";
    const engine::PixelRect box =
        ScreenBox(*bucket.m_TextNbrBalls, *world.Player().m_CameraPointToWorld);
    EXPECT_GE(Contrast(full, box), 4.5f);

    bucket.InclineMe(-90.0f, 0.5f);
    world.StepSeconds(0.7);
    keep("bucket_tipped");
    EXPECT_EQ(cup.GetShownBalls(), cup.GetPile().Capacity()) << "tipped, the heap is gone";

    // The final bucket, the camera on it, on its way to the second goal.
    FinalBallBucket& last = *world.Level().FinalBallBucket();
    world.Rig().LookAtFinalBucket(last.GetTransform().GetPosition());
    last.NbBallInside(60);
    last.NbBallInsideBuffer(111);
    last.UpdateTextNbrBalls(111);
    last.UpdateHauteurStep();
    world.StepSeconds(3.0);
    const engine::Pixels end = keep("final_bucket_111");
    EXPECT_EQ(last.m_TextNbrBalls->GetText(), "111/125");
    EXPECT_NEAR(last.m_Pile->GetFill(), 111.0f / 200.0f, 1e-4f);
    EXPECT_GT(last.m_Pile->GetShownBalls(), 30) << "far more than the balls it keeps";
    const engine::PixelRect endBox =
        ScreenBox(*last.m_TextNbrBalls, *world.Player().m_CameraPointToWorld);
    EXPECT_GE(Contrast(end, endBox), 4.5f);
    EXPECT_GE(InkHeight(end, endBox), 0.035f * test::OffscreenPicture::c_Height);
    ExpectOverEveryBall(world, *last.m_TextNbrBalls);
}

} // namespace
