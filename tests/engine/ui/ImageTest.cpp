/*
 * Checks the geometry and texture coordinates that UIImage produces for filled, aspect-preserving,
 * sliced and plain images. Each test sets up an image, draws the UI and measures the vertices of
 * the image's colour in screen pixels: their bounds, area or triangle count. A canvas unit is half
 * a pixel and the screen centre is {270, 480}, which is where the expected numbers come from. The
 * fill tests share a fixture that starts them with a red image of the filled type.
 */
#include "UIFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using engine::UIImage;
using engine::Vec2;
using test::ExpectNear;
using test::FootprintOf;
using Images = test::UITest;

constexpr engine::Color c_Red{1, 0, 0, 1};

// A 400×400-unit image (200×200 pixels) over the centre of the screen: pixels [170, 370] ×
// [380, 580].
class FilledImage : public test::UITest {
protected:
    // The base fixture is constructed before the members, so AddCanvas and Panel can already be
    // used in the initializer.
    FilledImage()
        : image(Panel("Gauge", AddCanvas(), {0, 0}, {400, 400}, c_Red)) {
        image.SetType(UIImage::Type::Filled);
    }
    // Draws anew on each call, so the result reflects the settings made just before it.
    test::Footprint Drawn() { return FootprintOf(Draw(), c_Red); }

    UIImage& image;
};

TEST_F(FilledImage, StraightFillsCutTheRectFromTheLeftOrTheBottom) {
    struct Case {
        const char* name;
        UIImage::FillMethod method;
        float amount;
        Vec2 min, max;
    };
    // The gauge is 200 pixels wide and high, so a quarter is 50 pixels: horizontally up to 170 +
    // 50 = 220, vertically up to 380 + 50 = 430.
    const std::vector<Case> cases = {
        {"half, horizontal", UIImage::FillMethod::Horizontal, 0.5f, {170, 380}, {270, 580}},
        {"a quarter, horizontal", UIImage::FillMethod::Horizontal, 0.25f, {170, 380}, {220, 580}},
        {"a quarter, vertical", UIImage::FillMethod::Vertical, 0.25f, {170, 380}, {370, 430}},
        {"full, vertical", UIImage::FillMethod::Vertical, 1.0f, {170, 380}, {370, 580}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one image, so each sets both the method and the amount and inherits
        // nothing from the one before.
        image.SetFillMethod(c.method);
        image.SetFillAmount(c.amount);
        const test::Footprint f = Drawn();
        ExpectNear(f.min, c.min);
        ExpectNear(f.max, c.max);
        // Bounds alone would miss holes or overlapping triangles; the area does not.
        EXPECT_NEAR(f.area, (c.max.x - c.min.x) * (c.max.y - c.min.y), 1e-2f);
    }
}

TEST_F(FilledImage, AStraightFillShowsTheSameShareOfTheSprite) {
    engine::Sprite sprite;
    sprite.texture = 7;
    sprite.uvMin = {0.2f, 0.5f};
    sprite.uvMax = {0.6f, 0.9f};
    image.SetSprite(sprite);
    // No fill method is set, so this relies on horizontal being the default.
    image.SetFillAmount(0.25f);
    float maxU = 0.0f;
    float maxV = 0.0f;
    const engine::DrawList list = Draw();
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        EXPECT_EQ(batch.texture, 7u);
        for (const engine::DrawVertex& v : batch.vertices) {
            maxU = std::max(maxU, v.uv.x);
            maxV = std::max(maxV, v.uv.y);
        }
    }
    // A quarter of the sprite's u range: 0.2 + 0.25 * (0.6 - 0.2) = 0.3. The v range is not cut
    // and still reaches 0.9.
    EXPECT_FLOAT_EQ(maxU, 0.3f);
    EXPECT_FLOAT_EQ(maxV, 0.9f);
}

TEST_F(FilledImage, ARadialFillIsAWedgeClockwiseFromTheTop) {
    image.SetFillMethod(UIImage::FillMethod::Radial360);
    const float whole = 200.0f * 200.0f;
    // On a square, every eighth of a turn from the top ends on a corner or an edge's middle,
    // where the wedge covers the same share of the area.
    for (int eighths = 1; eighths <= 8; ++eighths) {
        SCOPED_TRACE(eighths);
        image.SetFillAmount(static_cast<float>(eighths) / 8.0f);
        EXPECT_NEAR(Drawn().area, whole * static_cast<float>(eighths) / 8.0f, 1.0f);
    }

    image.SetFillAmount(0.25f); // the top right quarter
    test::Footprint f = Drawn();
    ExpectNear(f.min, {270, 480});
    ExpectNear(f.max, {370, 580});
    image.SetFillAmount(0.5f); // the right half
    f = Drawn();
    ExpectNear(f.min, {270, 380});
    ExpectNear(f.max, {370, 580});

    // An eighth less a bit: a triangle from the centre to the top edge, short of the corner.
    image.SetFillAmount(0.1f);
    f = Drawn();
    // 0.1 of a turn is 36°, which ends before the corner at 45°, so a single triangle is enough.
    // Its far point lies near 270 + 100 * 0.727 = 342.7.
    EXPECT_EQ(f.triangles, 1);
    EXPECT_LT(f.max.x, 370.0f);
    EXPECT_GT(f.max.x, 270.0f + 100.0f * 0.7f); // tan(36°) of the half-width
}

TEST_F(FilledImage, NothingShowsAtZeroAndTheFillTweens) {
    image.SetFillAmount(0.0f);
    EXPECT_EQ(Drawn().triangles, 0);
    engine::tween::Fill(image, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
    // Half of the one-second tween from 0 to 1.
    world.Step(16, 1.0 / 32);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.5f);
    // Amounts above 1 are clamped.
    image.SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
}

TEST_F(Images, PreserveAspectFitsTheSpriteInsideTheRect) {
    engine::Sprite wide;
    wide.pixelSize = {64, 32};
    UIImage& image = Panel("Logo", AddCanvas(), {0, 0}, {400, 400}, c_Red);
    image.SetSprite(wide);
    image.SetPreserveAspect(true);
    const test::Footprint f = FootprintOf(Draw(), c_Red);
    // The sprite is twice as wide as high, so the width limits it: 200 by 100 pixels, centred in
    // the square, which leaves 50 pixels free above and below.
    ExpectNear(f.min, {170, 430});
    ExpectNear(f.max, {370, 530});
}

TEST_F(Images, ASlicedImageKeepsItsCornersWhileItStretches) {
    engine::Sprite rounded = engine::SpriteLibrary::Get("rounded");
    // The border is a divisor below.
    ASSERT_GT(rounded.border, 0.0f);
    UIImage& image = Panel("Panel", AddCanvas(), {0, 0}, {600, 200}, c_Red);
    image.SetSprite(rounded);
    image.SetType(UIImage::Type::Sliced);
    image.SetCornerScale(20.0f / rounded.border); // corners of 20 units: 10 pixels

    const engine::DrawList list = Draw();
    const test::Footprint f = FootprintOf(list, c_Red);
    // Three by three cells of two triangles each.
    EXPECT_EQ(f.triangles, 18);
    ExpectNear(f.min, {120, 430});
    ExpectNear(f.max, {420, 530});
    std::set<float> xs;
    for (const engine::DrawVertex& v : list.GetBatches()[0].vertices) {
        xs.insert(v.position.x);
    }
    // Just four distinct x positions: the outer edges, and the cuts 10 pixels inside them. The
    // middle column takes up the remaining 280 pixels. The set compares floats exactly.
    EXPECT_EQ(xs, (std::set<float>{120, 130, 410, 420}));
}

TEST_F(Images, WithoutASpriteAnImageIsAPlainColourFromTheAtlasWhite) {
    Panel("Plain", AddCanvas(), {0, 0}, {400, 400}, c_Red);
    const engine::DrawList list = Draw();
    // The code below indexes the first batch, so an empty list has to stop the test here.
    ASSERT_EQ(list.GetBatches().size(), 1u);
    EXPECT_EQ(list.GetBatches()[0].texture, engine::SpriteLibrary::GetAtlas());
    for (const engine::DrawVertex& v : list.GetBatches()[0].vertices) {
        ExpectNear(v.uv, engine::SpriteLibrary::GetWhiteUv(), 1e-6f);
    }
}

} // namespace
