// Batching in the DrawList: what shares a batch, and where batches must split.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <array>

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

} // namespace
