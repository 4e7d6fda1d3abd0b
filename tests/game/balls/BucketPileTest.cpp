// What a bucket's pile shows: how many balls are drawn for a count, every one inside the cup
// and none on another, a heap over the rim that grows past what fits, and a tipped pile lying
// against the lower wall that shrinks from the mouth as the bucket pours.
#include "game/balls/BucketPile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr float c_Eps = 1e-3f;

// A step bucket's cup (a 4 by 3 bucket inside its walls) with its heap.
constexpr BucketPile::Shape c_StepCup{.rimHalfWidth = 1.7f,
                                      .bottomHalfWidth = 1.3f,
                                      .depth = 2.7f,
                                      .radius = 0.3f,
                                      .moundHeight = 1.1f};

// A square cup small enough to count by hand: a bottom row of 3 discs at x = -0.5, 0, 0.5 and
// a nested row of 4 at x = +-0.25, +-0.75 above it; a third row would stick out of the rim.
constexpr BucketPile::Shape c_Square{
    .rimHalfWidth = 1.0f, .bottomHalfWidth = 1.0f, .depth = 1.0f, .radius = 0.25f};

BucketPile Built(const BucketPile::Shape& shape) {
    BucketPile pile;
    pile.Build(shape);
    return pile;
}

std::vector<engine::Vec2> Copy(std::span<const engine::Vec2> discs) {
    return {discs.begin(), discs.end()};
}

// The cup's inside half width at height y, as its trapezoid says.
float WallAt(const BucketPile::Shape& shape, float y) {
    const float t = std::clamp(-y / shape.depth, 0.0f, 1.0f);
    return shape.rimHalfWidth + t * (shape.bottomHalfWidth - shape.rimHalfWidth);
}

TEST(BucketPile, SquareCupHoldsTheDiscsCountedByHand) {
    BucketPile pile = Built(c_Square);
    EXPECT_EQ(pile.Capacity(), 7);
    EXPECT_EQ(pile.MoundCapacity(), 0);
    std::vector<engine::Vec2> discs = Copy(pile.Lowest(7, {0.0f, -1.0f}, true));
    std::sort(discs.begin(), discs.end(),
              [](engine::Vec2 a, engine::Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const std::vector<engine::Vec2> expected{{-0.5f, -0.75f},   {0.0f, -0.75f},    {0.5f, -0.75f},
                                             {-0.75f, -0.317f}, {-0.25f, -0.317f}, {0.25f, -0.317f},
                                             {0.75f, -0.317f}};
    ASSERT_EQ(discs.size(), expected.size());
    for (std::size_t i = 0; i < discs.size(); ++i) {
        EXPECT_NEAR(discs[i].x, expected[i].x, c_Eps) << i;
        EXPECT_NEAR(discs[i].y, expected[i].y, c_Eps) << i;
    }
}

TEST(BucketPile, EveryDiscLiesInsideTheCupAndNoneOnAnother) {
    for (const BucketPile::Shape& shape :
         {c_StepCup, c_Square,
          BucketPile::Shape{
              .rimHalfWidth = 3.0f, .bottomHalfWidth = 1.6f, .depth = 6.0f, .radius = 0.3f}}) {
        SCOPED_TRACE("cup " + std::to_string(shape.rimHalfWidth) + " wide");
        BucketPile pile = Built(shape);
        ASSERT_GT(pile.Capacity(), 0);
        const std::vector<engine::Vec2> cup = Copy(pile.Lowest(pile.Capacity(), {0, -1}, false));
        const float r = shape.radius;
        float lowest = 0.0f;
        for (const engine::Vec2 p : cup) {
            lowest = std::min(lowest, p.y);
            EXPECT_GE(p.y - r, -shape.depth - c_Eps) << "through the bottom";
            EXPECT_LE(p.y + r, c_Eps) << "over the rim";
            EXPECT_LE(std::fabs(p.x) + r,
                      std::min(WallAt(shape, p.y - r), WallAt(shape, p.y + r)) + c_Eps)
                << "through a wall at " << p.x << ", " << p.y;
        }
        EXPECT_NEAR(lowest, -shape.depth + r, c_Eps) << "the bottom row sits on the bottom";
        const std::vector<engine::Vec2> all =
            Copy(pile.Lowest(pile.Capacity() + pile.MoundCapacity(), {0, -1}, true));
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const engine::Vec2 d = all[i] - all[j];
                EXPECT_GE(std::hypot(d.x, d.y), 2.0f * r - c_Eps) << i << " on " << j;
            }
        }
        // The cup is packed: no room is left for one more disc on its bottom row.
        const float bottomRoom =
            std::min(WallAt(shape, -shape.depth), WallAt(shape, -shape.depth + 2 * r)) - r;
        int bottomRow = 0;
        for (const engine::Vec2 p : cup) {
            bottomRow += std::fabs(p.y - lowest) < c_Eps ? 1 : 0;
        }
        EXPECT_GE(bottomRow, static_cast<int>(2.0f * bottomRoom / (2.0f * r)));
    }
}

TEST(BucketPile, TheHeapStandsOverTheRimInsideItsWidth) {
    BucketPile pile = Built(c_StepCup);
    ASSERT_GT(pile.MoundCapacity(), 0);
    const std::vector<engine::Vec2> cup = Copy(pile.Lowest(pile.Capacity(), {0, -1}, false));
    float topOfCup = -c_StepCup.depth;
    for (const engine::Vec2 p : cup) {
        topOfCup = std::max(topOfCup, p.y);
    }
    const std::vector<engine::Vec2> all =
        Copy(pile.Lowest(pile.Capacity() + pile.MoundCapacity(), {0, -1}, true));
    ASSERT_EQ(static_cast<int>(all.size()), pile.Capacity() + pile.MoundCapacity());
    // The heap is what the lowest-first order adds after the cup.
    for (std::size_t i = cup.size(); i < all.size(); ++i) {
        EXPECT_GT(all[i].y, topOfCup + c_Eps);
        EXPECT_LE(all[i].y, topOfCup + c_StepCup.moundHeight + c_Eps);
        EXPECT_LE(std::fabs(all[i].x) + c_StepCup.radius, c_StepCup.rimHalfWidth + c_Eps);
    }
    // Without the heap, only the cup's discs are ever handed out.
    EXPECT_EQ(static_cast<int>(pile.Lowest(1000, {0, -1}, false).size()), pile.Capacity());
}

// How many discs a count shows, upright and tipped.
TEST(BucketPile, ShowsEachBallWhileTheyFitThenAHeapThatGrowsWithTheCount) {
    BucketPile pile = Built(c_StepCup);
    const int fit = pile.Capacity();
    const int full = fit + pile.MoundCapacity();
    ASSERT_GT(fit, 10);
    ASSERT_GT(pile.MoundCapacity(), 3);
    struct Case {
        int count;
        bool upright;
        int shown;
    };
    for (const Case& c :
         {Case{-3, true, 0}, Case{0, true, 0}, Case{1, true, 1}, Case{fit - 1, true, fit - 1},
          Case{fit, true, fit}, Case{fit + 1, true, fit + 1}, Case{fit + 1, false, fit},
          Case{8 * fit, true, full}, Case{100 * fit, true, full}, Case{100 * fit, false, fit},
          Case{3, false, 3}}) {
        EXPECT_EQ(pile.VisibleFor(c.count, c.upright), c.shown)
            << c.count << (c.upright ? " upright" : " tipped");
    }
    // Between, the heap grows with the count: 89 looks fuller than 30, twice as full as fits
    // shows more than one ball over the rim and less than a full heap.
    const int twice = pile.VisibleFor(2 * fit, true);
    EXPECT_GT(twice, fit + 1);
    EXPECT_LT(twice, full);
    EXPECT_LT(pile.VisibleFor(2 * fit, true), pile.VisibleFor(4 * fit, true));
    EXPECT_LT(pile.VisibleFor(4 * fit, true), full);
}

TEST(BucketPile, ACupTooNarrowForADiscShowsNothing) {
    for (const BucketPile::Shape& shape :
         {BucketPile::Shape{.rimHalfWidth = 0.2f, .bottomHalfWidth = 0.2f, .depth = 2.0f},
          BucketPile::Shape{.rimHalfWidth = 1.0f, .bottomHalfWidth = 1.0f, .depth = 0.4f},
          BucketPile::Shape{.radius = 0.0f, .moundHeight = 1.0f}}) {
        BucketPile pile = Built(shape);
        EXPECT_EQ(pile.Capacity(), 0);
        EXPECT_EQ(pile.VisibleFor(5, true), 0);
        EXPECT_TRUE(pile.Lowest(5, {0, -1}, false).empty());
    }
}

TEST(BucketPile, BuildingAgainLaysOutOnlyTheNewCup) {
    BucketPile pile =
        Built({.rimHalfWidth = 3.0f, .bottomHalfWidth = 3.0f, .depth = 5.0f, .moundHeight = 2.0f});
    pile.Build(c_Square);
    EXPECT_EQ(pile.Capacity(), 7);
    EXPECT_EQ(pile.MoundCapacity(), 0);
    pile.Build({.radius = 0.0f});
    EXPECT_EQ(pile.Capacity(), 0);
    EXPECT_EQ(pile.MoundCapacity(), 0);
}

TEST(BucketPile, UprightTheLowestRowsFillFirstFromTheMiddle) {
    BucketPile pile = Built(c_Square);
    EXPECT_TRUE(pile.Lowest(0, {0, -1}, false).empty()) << "an empty bucket shows no ball";
    const std::vector<engine::Vec2> one = Copy(pile.Lowest(1, {0, -1}, false));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, 0.0f, c_Eps);
    EXPECT_NEAR(one[0].y, -0.75f, c_Eps);
    for (const engine::Vec2 p : pile.Lowest(3, {0, -1}, false)) {
        EXPECT_NEAR(p.y, -0.75f, c_Eps) << "the bottom row first";
    }
}

// Tipped on its side (the cup's gravity along its own -x or +x), the pile lies against the
// lower wall, and as the bucket pours it shrinks from the mouth: each smaller pile is part of
// the bigger one.
TEST(BucketPile, TippedThePileLiesAgainstTheLowerWallAndShrinksAsItPours) {
    BucketPile pile = Built(c_StepCup);
    const int fit = pile.Capacity();
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0.0f ? "lying on its left" : "lying on its right");
        const engine::Vec2 down{side, 0.0f};
        const std::vector<engine::Vec2> all = Copy(pile.Lowest(fit, down, false));
        std::vector<engine::Vec2> bigger = all;
        for (const int count : {fit / 2, fit / 4, 3, 1}) {
            const std::vector<engine::Vec2> shown = Copy(pile.Lowest(count, down, false));
            ASSERT_EQ(static_cast<int>(shown.size()), count);
            // No ball left out lies lower than one shown.
            float lowestLeft = -1e9f;
            for (const engine::Vec2 p : all) {
                if (std::find(shown.begin(), shown.end(), p) == shown.end()) {
                    lowestLeft = std::max(lowestLeft, p.x * side);
                }
            }
            for (const engine::Vec2 p : shown) {
                EXPECT_GE(p.x * side, lowestLeft - c_Eps) << "a ball left floating at " << p.x;
                if (count <= fit / 4) {
                    EXPECT_GT(p.x * side, 0.0f) << "on the upper side of the cup";
                }
                EXPECT_NE(std::find(bigger.begin(), bigger.end(), p), bigger.end())
                    << "a ball appears as the pile shrinks";
            }
            bigger = shown;
        }
        // The last ball lies against the wall itself.
        const engine::Vec2 last = pile.Lowest(1, down, false)[0];
        EXPECT_NEAR(std::fabs(last.x) + c_StepCup.radius,
                    std::min(WallAt(c_StepCup, last.y - c_StepCup.radius),
                             WallAt(c_StepCup, last.y + c_StepCup.radius)),
                    2.0f * c_StepCup.radius);
    }
}

} // namespace
