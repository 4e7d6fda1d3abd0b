// The procedural sprites: what each picture looks like, where it sits in the atlas, and
// 9-slicing.
#include "engine/render/SpriteLibrary.h"

#include "RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Sprite;
using engine::SpriteLibrary;

// A texel of a sprite, at (u, v) in [0, 1] across the sprite: {r, g, b, a} in 0..255.
struct Texel {
    int r, g, b, a;
};

Texel At(const Sprite& sprite, float u, float v) {
    const engine::Image& atlas = engine::TextureLibrary::Get().GetImage(sprite.texture);
    const float x =
        engine::Lerp(sprite.uvMin.x, sprite.uvMax.x, u) * static_cast<float>(atlas.width);
    const float y =
        engine::Lerp(sprite.uvMin.y, sprite.uvMax.y, v) * static_cast<float>(atlas.height);
    const std::uint8_t* p = atlas.At(std::min(static_cast<int>(x), atlas.width - 1),
                                     std::min(static_cast<int>(y), atlas.height - 1));
    return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteLibrary, EveryNamedSpriteSharesOneAtlasWithoutOverlap) {
    const std::vector<std::string> names = SpriteLibrary::GetNames();
    for (const char* name : {"white", "circle", "ring", "rounded", "star", "coin", "soft"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Sprite& a = SpriteLibrary::Get(names[i]);
        EXPECT_EQ(a.texture, SpriteLibrary::GetAtlas());
        EXPECT_GT(a.pixelSize.x, 0.0f);
        // The sprite's pixels are exactly the part of the atlas it samples.
        const engine::Image& atlas = engine::TextureLibrary::Get().GetImage(a.texture);
        EXPECT_FLOAT_EQ((a.uvMax.x - a.uvMin.x) * static_cast<float>(atlas.width), a.pixelSize.x)
            << names[i];
        EXPECT_FLOAT_EQ((a.uvMax.y - a.uvMin.y) * static_cast<float>(atlas.height), a.pixelSize.y)
            << names[i];
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const Sprite& b = SpriteLibrary::Get(names[j]);
            const bool apart = a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x ||
                               a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
    }
    EXPECT_EQ(SpriteLibrary::Find("nosuch"), nullptr);
    EXPECT_EQ(engine::TextureLibrary::Get().GetFilter(SpriteLibrary::GetAtlas()),
              engine::TextureFilter::LinearMipmapped);
}

TEST(SpriteLibrary, PicturesHaveTheirShapes) {
    const Sprite& circle = SpriteLibrary::Get("circle");
    EXPECT_EQ(At(circle, 0.5f, 0.5f).a, 255);
    EXPECT_EQ(At(circle, 0.02f, 0.02f).a, 0); // corner
    EXPECT_EQ(At(circle, 0.5f, 0.97f).a, 255);
    // The edge is anti-aliased: some pixel on the rim is partly covered.
    bool partial = false;
    for (float v = 0.95f; v < 1.0f; v += 0.002f) {
        const int a = At(circle, 0.5f, v).a;
        partial = partial || (a > 0 && a < 255);
    }
    EXPECT_TRUE(partial);

    const Sprite& ring = SpriteLibrary::Get("ring");
    EXPECT_EQ(At(ring, 0.5f, 0.5f).a, 0);
    EXPECT_EQ(At(ring, 0.5f, 0.96f).a, 255);

    const Sprite& star = SpriteLibrary::Get("star");
    EXPECT_EQ(At(star, 0.5f, 0.5f).a, 255);
    EXPECT_EQ(At(star, 0.5f, 0.85f).a, 255); // inside the top point
    // Between the two upper points (126° from +x), near the rim: empty.
    const float angle = 126.0f * engine::c_DegToRad;
    EXPECT_EQ(At(star, 0.5f + 0.45f * std::cos(angle), 0.5f + 0.45f * std::sin(angle)).a, 0);

    const Sprite& rounded = SpriteLibrary::Get("rounded");
    EXPECT_EQ(At(rounded, 0.01f, 0.01f).a, 0);  // a rounded-off corner
    EXPECT_EQ(At(rounded, 0.5f, 0.03f).a, 255); // the middle of an edge
    EXPECT_GT(rounded.border, 0.0f);

    const Texel soft[] = {At(SpriteLibrary::Get("soft"), 0.5f, 0.5f),
                          At(SpriteLibrary::Get("soft"), 0.75f, 0.5f),
                          At(SpriteLibrary::Get("soft"), 0.99f, 0.5f)};
    EXPECT_GT(soft[0].a, 240);
    EXPECT_GT(soft[0].a, soft[1].a);
    EXPECT_GT(soft[1].a, 0);
    EXPECT_EQ(soft[2].a, 0);

    // The coin: opaque gold (red above green above blue), a rim darker than its face, and a
    // lighter highlight at the top left.
    const Sprite& coin = SpriteLibrary::Get("coin");
    const Texel face = At(coin, 0.5f, 0.3f);
    const Texel rim = At(coin, 0.5f, 0.04f);
    const Texel shine = At(coin, 0.34f, 0.69f);
    EXPECT_EQ(face.a, 255);
    EXPECT_GT(face.r, face.g);
    EXPECT_GT(face.g, face.b + 60);
    EXPECT_LT(rim.r + rim.g, face.r + face.g);
    EXPECT_GT(shine.b, face.b + 40);
}

TEST(SpriteLibrary, AtlasIsPremultiplied) {
    const engine::Image& atlas = engine::TextureLibrary::Get().GetImage(SpriteLibrary::GetAtlas());
    for (std::size_t i = 0; i < atlas.pixels.size(); i += 4) {
        ASSERT_LE(std::max({atlas.pixels[i], atlas.pixels[i + 1], atlas.pixels[i + 2]}),
                  atlas.pixels[i + 3])
            << "pixel " << i / 4;
    }
    const Sprite& white = SpriteLibrary::Get("white");
    const Texel centre = At(white, 0.5f, 0.5f);
    EXPECT_EQ(centre.r + centre.g + centre.b + centre.a, 4 * 255);
}

TEST(SlicedSprite, CornersKeepTheirSizeAndTheMiddleStretches) {
    const Sprite& rounded = SpriteLibrary::Get("rounded");
    engine::DrawList list;
    engine::AddSlicedSprite(list, engine::DrawSpace::Screen, rounded, {10, 20}, {210, 80}, 0,
                            {1, 1, 1, 1}, 16);
    ASSERT_EQ(list.GetBatches().size(), 1u);
    const auto& v = list.GetBatches()[0].vertices;
    ASSERT_EQ(v.size(), 9u * 4u);
    // Bottom left piece: the corner at its own size, showing the sprite's corner.
    EXPECT_TRUE(rendertest::Near(v[0].position, {10, 20, 0}));
    EXPECT_TRUE(rendertest::Near(v[2].position, {26, 36, 0}));
    EXPECT_EQ(v[0].uv, rounded.uvMin);
    const float uBorder =
        rounded.border / rounded.pixelSize.x * (rounded.uvMax.x - rounded.uvMin.x);
    EXPECT_NEAR(v[2].uv.x, rounded.uvMin.x + uBorder, 1e-6f);
    // The middle piece stretches between the corners.
    EXPECT_TRUE(rendertest::Near(v[16].position, {26, 36, 0}));
    EXPECT_TRUE(rendertest::Near(v[18].position, {194, 64, 0}));
    // Top right ends at the rectangle's corner.
    EXPECT_TRUE(rendertest::Near(v[34].position, {210, 80, 0}));
    EXPECT_EQ(v[34].uv, rounded.uvMax);

    // Shorter than two corners: the corners shrink to half the height, no middle row.
    engine::DrawList small;
    engine::AddSlicedSprite(small, engine::DrawSpace::Screen, rounded, {0, 0}, {100, 20}, 0,
                            {1, 1, 1, 1}, 16);
    EXPECT_EQ(small.GetBatches()[0].vertices.size(), 6u * 4u);
    EXPECT_TRUE(rendertest::Near(small.GetBatches()[0].vertices[2].position, {10, 10, 0}));
}

} // namespace
