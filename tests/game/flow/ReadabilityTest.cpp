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
#include "game/balls/BucketCounterPlace.h"
#include "game/balls/BucketCup.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/FinalBallBucketPile.h"
#include "game/core/Progression.h"
#include "game/feedback/AnimCamera.h"
#include "game/feedback/PlayFraming.h"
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

// Where a counter's digits (and their outline) show on the screen: its ink, not its line box.
engine::PixelRect InkBox(engine::TextRenderer& text, const engine::Camera& camera) {
    const engine::Vec3 centre = text.GetTransform().GetPosition();
    const float scale = text.GetTransform().GetLossyScale().y;
    const float line = text.GetStyle().height * scale;
    const float half = 0.5f * text.GetSize().x * scale;
    const engine::Vec3 low = camera.WorldToScreenPoint(
        centre - engine::Vec3{half, BucketCounterPlace::InkBelow() * line, 0.0f});
    const engine::Vec3 high = camera.WorldToScreenPoint(
        centre + engine::Vec3{half, BucketCounterPlace::InkAbove() * line, 0.0f});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

// The screen box of a step bucket's cup as it stands (tipped or not), with the heap over its
// rim when `_Heap`.
engine::PixelRect CupBox(const BucketCup& cup, const engine::Camera& camera, bool _Heap) {
    const float half = 0.5f * cup.GetWidth() + BucketCup::c_RimOverhang;
    const float top = _Heap ? BucketCup::c_MoundHeight
                            : BucketCup::c_RimThickness - 0.5f * BucketCup::c_WallThickness;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, high = -1e9f;
    for (const engine::Vec3 corner :
         {engine::Vec3{-half, top, 0.0f}, engine::Vec3{half, top, 0.0f},
          engine::Vec3{-half, -cup.GetDepth(), 0.0f}, engine::Vec3{half, -cup.GetDepth(), 0.0f}}) {
        const engine::Vec3 p = camera.WorldToScreenPoint(cup.GetTransform().TransformPoint(corner));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        high = std::max(high, p.y);
    }
    return {left, bottom, right - left, high - bottom};
}

bool Overlap(engine::PixelRect a, engine::PixelRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(engine::PixelRect inner, engine::PixelRect outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// A step bucket's counter reads clear of what it holds: tipped, off its cup and inside the part
// of the screen the level shows in; upright, over the cup's inside (on a window as short as
// the test's, the frame's room above the rim leaves its outline on the rim's top).
void ExpectCounterClear(BallBucket& bucket, const engine::Camera& camera, bool tipped) {
    const engine::PixelRect ink = InkBox(*bucket.m_TextNbrBalls, camera);
    if (!tipped) {
        const engine::Vec3 rim =
            camera.WorldToScreenPoint(bucket.m_Cup->GetTransform().GetPosition());
        EXPECT_GE(ink.y, rim.y) << "the counter over the cup's inside";
        return;
    }
    EXPECT_FALSE(Overlap(ink, CupBox(*bucket.m_Cup, camera, false))) << "the counter on its cup";
    EXPECT_TRUE(Inside(ink, camera.GetComponent<PlayFraming>()->GetFreeArea()))
        << "the counter outside the framed area";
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
// holding 89 (a heap over its rim), tipped on its side, then tipping and pouring its real balls,
// and the final bucket filling to the third star. The pictures are kept; the piles they show,
// and counters clear of their cups, of the stream and of the framed area's edges, are checked.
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
    const engine::Camera& camera = *world.Player().m_CameraPointToWorld;
    BallBucket& bucket = world.Bucket(0);
    const BucketCup& cup = *bucket.m_Cup;
    keep("bucket_first_balls");
    const int caught = bucket.NbBallInsideBuffer();
    EXPECT_EQ(cup.GetShownBalls(), 10) << "each of the first balls shows";
    ExpectCounterClear(bucket, camera, false);

    bucket.NbBallInsideBuffer(89);
    bucket.UpdateTextNbrBalls(89);
    world.StepSeconds(0.3);
    const engine::Pixels full = keep("bucket_holding_89");
    EXPECT_GT(cup.GetShownBalls(), cup.GetPile().Capacity()) << "a heap over the rim";
    const engine::PixelRect box = ScreenBox(*bucket.m_TextNbrBalls, camera);
    EXPECT_GE(Contrast(full, box), 4.5f);
    ExpectCounterClear(bucket, camera, false);

    bucket.InclineMe(-90.0f, 0.5f);
    world.StepSeconds(0.7);
    keep("bucket_tipped");
    EXPECT_EQ(cup.GetShownBalls(), cup.GetPile().Capacity()) << "tipped, the heap is gone";
    ExpectCounterClear(bucket, camera, true);

    // Upright again with its real balls, the player presses: it tips and pours.
    bucket.InclineMe(0.0f, 0.2f);
    bucket.NbBallInsideBuffer(caught);
    bucket.UpdateTextNbrBalls(caught);
    world.StepSeconds(0.4);
    world.GetEngine().GetInput().FeedPointerDown(world.ScreenAt(0.0f, -28.0f));
    world.StepSeconds(0.25);
    keep("bucket_tipping");
    // On its way round the cup the counter crosses it; it stays in the framed area.
    EXPECT_TRUE(Inside(InkBox(*bucket.m_TextNbrBalls, camera),
                       camera.GetComponent<PlayFraming>()->GetFreeArea()));
    world.StepSeconds(0.35);
    const int before = cup.GetShownBalls();
    bool pictured = false;
    for (int frame = 0; frame < 45; ++frame) {
        world.Step();
        const engine::PixelRect ink = InkBox(*bucket.m_TextNbrBalls, camera);
        for (Ball* ball : world.GetScenes().FindObjectsOfType<Ball>()) {
            const engine::Vec3 p = camera.WorldToScreenPoint(ball->GetTransform().GetPosition());
            EXPECT_FALSE(Overlap({p.x, p.y, 1.0f, 1.0f}, ink))
                << "a poured ball behind the counter";
        }
        if (!pictured && cup.GetShownBalls() < before) {
            pictured = true;
            keep("bucket_pouring");
            ExpectCounterClear(bucket, camera, true);
        }
    }
    EXPECT_TRUE(pictured) << "the pile shrinks as the bucket pours";
    world.GetEngine().GetInput().FeedPointerUp(world.ScreenAt(0.0f, -28.0f));

    // The final bucket, the camera on it, on its way to the second goal.
    FinalBallBucket& last = *world.Level().FinalBallBucket();
    // Once the poured step has handed over to the next (whose glide would take the rig back
    // up), the rig goes where a first ball's arrival sends it.
    for (int frame = 0; frame < 60 * 30 && world.Game().GetCurrentStep() == 0; ++frame) {
        world.Step();
    }
    ASSERT_EQ(world.Game().GetCurrentStep(), 1);
    world.StepSeconds(AnimCamera::c_StepDelay + AnimCamera::c_StepDuration);
    world.Rig().LookAtFinalBucket(last.GetTransform().GetPosition());
    last.NbBallInsideBuffer(30);
    last.UpdateTextNbrBalls(30);
    world.StepSeconds(2.0);
    keep("final_bucket_30");
    last.NbBallInside(60);
    last.NbBallInsideBuffer(111);
    last.UpdateTextNbrBalls(111);
    last.UpdateHauteurStep();
    world.StepSeconds(3.0);
    const engine::Pixels end = keep("final_bucket_111");
    EXPECT_EQ(last.m_TextNbrBalls->GetText(), "111/125");
    EXPECT_NEAR(last.m_Pile->GetFill(), 111.0f / 200.0f, 1e-4f);
    EXPECT_GT(last.m_Pile->GetShownBalls(), 30) << "far more than the balls it keeps";
    const engine::PixelRect endBox = ScreenBox(*last.m_TextNbrBalls, camera);
    EXPECT_GE(Contrast(end, endBox), 4.5f);
    EXPECT_GE(InkHeight(end, endBox), 0.035f * test::OffscreenPicture::c_Height);
    ExpectOverEveryBall(world, *last.m_TextNbrBalls);

    // At the third star: brim-full, and the plain total.
    const int third = world.Game().GetGoalStar3();
    last.NbBallInsideBuffer(third);
    last.UpdateTextNbrBalls(third);
    last.UpdateHauteurStep();
    world.StepSeconds(1.0);
    keep("final_bucket_third_star");
    EXPECT_EQ(last.m_TextNbrBalls->GetText(), std::to_string(third));
    EXPECT_FLOAT_EQ(last.m_Pile->GetFill(), 1.0f);
    // The camera shows the full bucket whole, from its counter down to under its floor.
    const engine::PixelRect free = camera.GetComponent<PlayFraming>()->GetFreeArea();
    const engine::Vec3 rim = last.GetTransform().GetPosition();
    // The floor's top: its anchor a bucket height under the moving node.
    const float floor = last.m_N1->GetTransform().GetPosition().y - last.m_HauteurBucket;
    EXPECT_LT(rim.y - last.ReachBelow(), floor) << "the reach ends under the floor";
    EXPECT_GE(camera.WorldToScreenPoint({rim.x, rim.y - last.ReachBelow(), 0.0f}).y, free.y);
    const engine::PixelRect counter = ScreenBox(*last.m_TextNbrBalls, camera);
    EXPECT_LE(counter.y + counter.height, free.y + free.height);
}

} // namespace
