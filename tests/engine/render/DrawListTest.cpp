// Batching in the DrawList: what shares a batch, and where batches must split.
#include "engine/render/DrawList.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using engine::DrawList;
using engine::DrawSpace;
using engine::DrawVertex;

TEST(DrawList, ConsecutiveSubmissionsShareABatchUntilTextureOrSpaceChanges) {
    DrawList list;
    list.AddRect(DrawSpace::World, {0, 0}, {1, 1}, 0, {});
    list.AddConvexPolygon(DrawSpace::World, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {});
    list.AddRect(DrawSpace::World, {0, 0}, {1, 1}, 0, {}, 7);
    list.AddRect(DrawSpace::Screen, {0, 0}, {1, 1}, 0, {}, 7);
    list.AddRect(DrawSpace::World, {0, 0}, {1, 1}, 0, {});
    const auto batches = list.GetBatches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].vertices.size(), 8u);
    // The polygon's indices point at its own vertices, after the rectangle's.
    EXPECT_EQ(batches[0].indices[6], 4u);
    EXPECT_EQ(batches[1].texture, 7u);
    EXPECT_EQ(batches[2].space, DrawSpace::Screen);
    EXPECT_EQ(batches[3].texture, engine::c_WhiteTexture);
    EXPECT_EQ(list.GetTriangleCount(), 2u + 2u + 2u + 2u + 2u);

    list.Clear();
    EXPECT_TRUE(list.GetBatches().empty());
    list.AddRect(DrawSpace::Screen, {0, 0}, {1, 1}, 0, {});
    ASSERT_EQ(list.GetBatches().size(), 1u);
    EXPECT_EQ(list.GetBatches()[0].vertices.size(), 4u);
}

TEST(DrawList, BatchesSplitBeforeSixteenBitIndicesRunOut) {
    DrawList list;
    const std::size_t quads = DrawList::c_MaxBatchVertices / 4 + 1;
    for (std::size_t i = 0; i < quads; ++i) {
        list.AddRect(DrawSpace::World, {0, 0}, {1, 1}, 0, {});
    }
    const auto batches = list.GetBatches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertices.size(), DrawList::c_MaxBatchVertices);
    EXPECT_EQ(batches[1].vertices.size(), 4u);
    EXPECT_EQ(batches[1].indices[0], 0u);
    std::uint32_t highest = 0;
    for (std::uint32_t index : batches[0].indices) {
        highest = std::max(highest, index);
    }
    EXPECT_EQ(highest, DrawList::c_MaxBatchVertices - 1);
}

TEST(DrawList, FansAndStripsMakeTheirTriangles) {
    std::array<DrawVertex, 5> vertices{};
    DrawList list;
    list.AddFan(DrawSpace::World, 0, vertices);
    list.AddStrip(DrawSpace::World, 0, vertices);
    const std::vector<std::uint32_t> expected = {0, 1, 2, 0, 2, 3, 0, 3, 4,  // fan
                                                 5, 6, 7, 6, 7, 8, 7, 8, 9}; // strip
    EXPECT_EQ(list.GetBatches()[0].indices, expected);
    // Too few vertices for a triangle: nothing.
    list.AddFan(DrawSpace::World, 0, std::span<const DrawVertex>(vertices.data(), 2));
    list.AddStrip(DrawSpace::World, 0, std::span<const DrawVertex>(vertices.data(), 2));
    EXPECT_EQ(list.GetBatches()[0].vertices.size(), 10u);
}

// Shapes written in place: the list makes the triangles, the caller fills the vertices.
TEST(DrawList, AppendedShapesGetTheirTrianglesAndLeaveTheVerticesToTheCaller) {
    DrawList list;
    list.AddRect(DrawSpace::World, {0, 0}, {1, 1}, 0, {});
    const std::span<DrawVertex> quads = list.AppendQuads(DrawSpace::World, 0, 2);
    ASSERT_EQ(quads.size(), 8u);
    const std::span<DrawVertex> fan = list.AppendFan(DrawSpace::World, 0, 4);
    ASSERT_EQ(fan.size(), 4u);
    fan[3].position = {7, 8, 9};
    const std::span<DrawVertex> strip = list.AppendStrip(DrawSpace::World, 0, 4);
    ASSERT_EQ(strip.size(), 4u);

    const auto batches = list.GetBatches();
    ASSERT_EQ(batches.size(), 1u);
    const std::vector<std::uint32_t> expected = {0,  1,  2,  0,  2,  3,   // the rectangle
                                                 4,  5,  6,  4,  6,  7,   // first quad
                                                 8,  9,  10, 8,  10, 11,  // second quad
                                                 12, 13, 14, 12, 14, 15,  // fan
                                                 16, 17, 18, 17, 18, 19}; // strip
    EXPECT_EQ(batches[0].indices, expected);
    ASSERT_EQ(batches[0].vertices.size(), 20u);
    EXPECT_EQ(batches[0].vertices[15].position, (engine::Vec3{7, 8, 9}));

    // Three vertices are the smallest fan or strip: one triangle.
    DrawList single;
    EXPECT_EQ(single.AppendFan(DrawSpace::World, 0, 3).size(), 3u);
    EXPECT_EQ(single.AppendStrip(DrawSpace::World, 0, 3).size(), 3u);
    EXPECT_EQ(single.GetBatches()[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));

    // Nothing to draw: no room, no triangles, no batch.
    DrawList empty;
    EXPECT_TRUE(empty.AppendQuads(DrawSpace::Screen, 0, 0).empty());
    EXPECT_TRUE(empty.AppendFan(DrawSpace::Screen, 0, 2).empty());
    EXPECT_TRUE(empty.AppendStrip(DrawSpace::Screen, 0, 2).empty());
    EXPECT_TRUE(empty.GetBatches().empty());
}

// A copy of a list is a list of its own: what happens to the original later does not show in
// it (a canvas keeps the triangles it built).
TEST(DrawList, ACopyKeepsItsOwnBatches) {
    DrawList list;
    list.AddRect(DrawSpace::World, {0, 0}, {1, 1}, 0, engine::Color::Hex(0xFF0000));
    list.AddRect(DrawSpace::Screen, {0, 0}, {2, 2}, 0, {});
    DrawList copy = list;
    list.Clear();
    list.AddRect(DrawSpace::World, {5, 5}, {6, 6}, 0, {}, 3);
    DrawList again;
    again.AddRect(DrawSpace::World, {7, 7}, {8, 8}, 0, {});
    again = copy;
    for (const DrawList* kept : {&copy, &again}) {
        const auto batches = kept->GetBatches();
        ASSERT_EQ(batches.size(), 2u);
        ASSERT_EQ(batches[0].vertices.size(), 4u);
        EXPECT_EQ(batches[0].vertices[0].color, engine::Color::Hex(0xFF0000));
        EXPECT_EQ(batches[1].vertices[2].position, (engine::Vec3{2, 2, 0}));
        EXPECT_EQ(batches[1].indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    }
}

// A list cleared every frame keeps its memory; a frame a little bigger than the last (a trail
// getting longer) only now and then needs more.
TEST(DrawList, ClearedListsReuseTheirMemoryAndGrowGeometrically) {
    DrawList list;
    auto frame = [&list](std::size_t stripLength) {
        list.Clear();
        list.AppendStrip(DrawSpace::World, 1, stripLength);
        list.AddRect(DrawSpace::Screen, {0, 0}, {1, 1}, 0, {});
    };
    frame(500);
    std::size_t before = test::AllocationCount();
    frame(500);
    frame(300);
    EXPECT_EQ(test::AllocationCount(), before);

    list = DrawList{};
    frame(4);
    before = test::AllocationCount();
    for (std::size_t length = 5; length <= 1000; ++length) {
        frame(length);
    }
    // Doubling from 4 to 1000 vertices: 8 moves each of the vertices and of the indices.
    EXPECT_LE(test::AllocationCount() - before, 2u * 9u);
    EXPECT_EQ(list.GetBatches()[0].vertices.size(), 1000u);
}

} // namespace

// Checked in every build: a submission past a batch would wrap its 16-bit indices, and an
// index past its vertices would draw from another submission's.
TEST(DrawListDeathTest, ASubmissionMustFitABatchAndIndexItsOwnVertices) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DrawList list;
    const std::vector<DrawVertex> full(DrawList::c_MaxBatchVertices);
    list.AddFan(DrawSpace::World, engine::c_WhiteTexture, full);
    ASSERT_EQ(list.GetBatches().size(), 1u);
    EXPECT_EQ(list.GetBatches()[0].vertices.size(), DrawList::c_MaxBatchVertices);
    const std::vector<DrawVertex> tooMany(DrawList::c_MaxBatchVertices + 1);
    EXPECT_DEATH(list.AddFan(DrawSpace::World, engine::c_WhiteTexture, tooMany),
                 "expected a submission no larger than a batch");
    const std::vector<DrawVertex> three(3);
    EXPECT_DEATH(list.AddTriangles(DrawSpace::World, engine::c_WhiteTexture, three,
                                   std::vector<std::uint32_t>{0, 1, 3}),
                 "expected triangle indices among the vertices given");
}
