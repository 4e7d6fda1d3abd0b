// The pictures painted in code, read pixel by pixel at a size (64) where their radii fall on
// known pixels: the coin's 30.5 (its rim from 25.6 in, its engraved ring from 17.7 to 20.1) and
// the star's points at 30.5, its centre dropped by 3.05.
#include "engine/render/ProceduralSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "{" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "}";
}

constexpr int c_Size = 64;

// The pixel whose centre lies at (px, py) from the picture's centre, y up (each a half).
Rgba At(const engine::Image& image, float px, float py) {
    const float half = static_cast<float>(image.width) * 0.5f;
    const std::uint8_t* p = image.At(static_cast<int>(std::lround(px - 0.5f + half)),
                                     static_cast<int>(std::lround(py - 0.5f + half)));
    return {p[0], p[1], p[2], p[3]};
}

Rgba Opaque(std::uint32_t hex) {
    return {static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF),
            static_cast<int>(hex & 0xFF), 255};
}

TEST(ProceduralCoin, RimFaceAndEngravedRingLieAtTheirRadii) {
    const engine::Image coin = engine::procedural::Coin(c_Size);
    const Rgba rim = Opaque(0xC7861A);
    const Rgba engraving = Opaque(0xD99116);
    // Across the coin just under its middle, where the face is half way between its colours.
    const Rgba face = At(coin, 22.5f, -0.5f);
    EXPECT_EQ(At(coin, 31.5f, -0.5f), (Rgba{0, 0, 0, 0})) << "outside";
    const Rgba edge = At(coin, 30.5f, -0.5f);
    EXPECT_GT(edge.a, 100) << "the edge is half covered";
    EXPECT_LT(edge.a, 155);
    EXPECT_EQ(At(coin, 28.5f, -0.5f), rim);
    EXPECT_EQ(At(coin, -28.5f, -0.5f), rim);
    EXPECT_EQ(At(coin, 0.5f, -27.5f), rim);
    EXPECT_EQ(face.a, 255);
    EXPECT_NEAR(face.r, (0xFF + 0xF2) / 2, 2);
    EXPECT_NEAR(face.g, (0xD9 + 0xA9) / 2, 2);
    EXPECT_NEAR(face.b, (0x5A + 0x22) / 2, 2);
    EXPECT_EQ(At(coin, 18.5f, -0.5f), engraving);
    EXPECT_EQ(At(coin, -0.5f, -18.5f), engraving);
    EXPECT_EQ(At(coin, 14.5f, -0.5f), face) << "inside the ring, the face again";
    EXPECT_EQ(At(coin, 0.5f, -0.5f), face);
}

TEST(ProceduralCoin, FaceLightensUpwardsUnderAWideShineAtTheTopLeft) {
    const engine::Image coin = engine::procedural::Coin(c_Size);
    const Rgba low = At(coin, 0.5f, -14.5f);
    const Rgba high = At(coin, 0.5f, 14.5f);
    EXPECT_GT(high.g, low.g + 20);
    EXPECT_GT(high.b, low.b + 25);
    EXPECT_GE(high.r, low.r);

    // The shine is an oval wider than tall around (-9.8, 11.6); the right half is its mirror
    // without it.
    const struct {
        float x, y;
        bool shines;
    } points[] = {{-9.5f, 11.5f, true}, {-3.5f, 11.5f, true},  {-15.5f, 11.5f, true},
                  {-9.5f, 5.5f, false}, {-9.5f, 17.5f, false}, {-21.5f, 11.5f, false}};
    for (const auto& point : points) {
        const Rgba left = At(coin, point.x, point.y);
        const Rgba mirror = At(coin, -point.x, point.y);
        if (point.shines) {
            EXPECT_GT(left.b, mirror.b + 8) << point.x << ", " << point.y;
            EXPECT_GE(left.g, mirror.g) << point.x << ", " << point.y;
        } else {
            EXPECT_EQ(left, mirror) << point.x << ", " << point.y;
        }
    }
    EXPECT_GT(At(coin, -9.5f, 11.5f).b, 200) << "nearly white at its heart";
}

TEST(ProceduralStar, PointsFillTheSquareEvenlyWithSoftEdges) {
    const engine::Image star = engine::procedural::Star(c_Size);
    EXPECT_EQ(At(star, 0.5f, 0.5f).a, 255);
    // The top point reaches 27.45 (30.5 less the drop), the lower two 27.7 down, on their axes.
    EXPECT_EQ(At(star, 0.5f, 28.5f).a, 0);
    EXPECT_GT(At(star, 0.5f, 23.5f).a, 200);
    EXPECT_EQ(At(star, 12.5f, -20.5f).a, 255);
    EXPECT_EQ(At(star, -12.5f, -20.5f).a, 255);
    EXPECT_EQ(At(star, 17.5f, -29.5f).a, 0);
    EXPECT_EQ(At(star, 0.5f, -20.5f).a, 0) << "between the lower points";
    // Across the middle, the right edge runs at x 21: a one-pixel ramp, inside to out.
    const int ramp[] = {At(star, 18.5f, -0.5f).a, At(star, 20.5f, -0.5f).a,
                        At(star, 21.5f, -0.5f).a, At(star, 23.5f, -0.5f).a};
    EXPECT_EQ(ramp[0], 255);
    EXPECT_GT(ramp[1], 150);
    EXPECT_LT(ramp[1], 255);
    EXPECT_GT(ramp[2], 0);
    EXPECT_LT(ramp[2], 100);
    EXPECT_EQ(ramp[3], 0);
    EXPECT_EQ(At(star, -20.5f, -0.5f).a, ramp[1]) << "both sides alike";
}

} // namespace
