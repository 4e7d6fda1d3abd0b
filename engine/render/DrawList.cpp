/*
 * Packs quads, fans, strips and raw triangles into batches, each a vertex array and an index array
 * for one texture and space. Polygons and quads go through an Append call that makes room, writes
 * the triangle indices and returns the vertices to fill, while raw triangles are copied in with
 * their own indices. Both ways meet in Grow, which takes a batch from BatchFor and extends its two
 * arrays. Indices count from the start of the batch, so the writers add the base that Grow
 * reports.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Check.h"

#include <algorithm>

namespace engine {

namespace {

// Fan triangles (0, i, i + 1) over `vertexCount` vertices from `base`.
void WriteFan(std::uint32_t* out, std::uint32_t base, std::size_t vertexCount) {
    // Five vertices from base 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14). Adding to i,
    // not subtracting from the unsigned count, keeps a count of zero from wrapping round.
    for (std::uint32_t i = 1; i + 1 < vertexCount; ++i) {
        *out++ = base;
        *out++ = base + i;
        *out++ = base + i + 1;
    }
}

// Strip triangles (i, i + 1, i + 2) over `vertexCount` vertices from `base`.
void WriteStrip(std::uint32_t* out, std::uint32_t base, std::size_t vertexCount) {
    // Five vertices from base 10 give (10, 11, 12), (11, 12, 13) and (12, 13, 14). No pair is
    // swapped, so in a zigzag strip the winding flips from one triangle to the next.
    for (std::uint32_t i = 0; i + 2 < vertexCount; ++i) {
        *out++ = base + i;
        *out++ = base + i + 1;
        *out++ = base + i + 2;
    }
}

} // namespace

void DrawList::Clear() {
    // Batches past m_Used were emptied by an earlier Clear, and BatchFor counts on that when it
    // hands one out again.
    for (std::size_t i = 0; i < m_Used; ++i) {
        m_Batches[i].vertices.clear();
        m_Batches[i].indices.clear();
    }
    m_Used = 0;
}

DrawBatch& DrawList::BatchFor(DrawSpace space, TextureId texture, std::size_t vertexCount) {
    CASCADE_CHECK(vertexCount <= c_MaxBatchVertices,
                  "a submission no larger than a batch: split it");
    // Joining a matching batch further back would draw the shape before those submitted in
    // between, so the last batch alone is tried.
    if (m_Used > 0) {
        DrawBatch& last = m_Batches[m_Used - 1];
        // A batch holding 65,000 vertices still takes 536 more; 537 would open a new one.
        if (last.space == space && last.texture == texture &&
            last.vertices.size() + vertexCount <= c_MaxBatchVertices) {
            return last;
        }
    }
    // Adding a batch can move the others, so a DrawBatch reference from before this call may no
    // longer hold.
    if (m_Used == m_Batches.size()) {
        m_Batches.emplace_back();
    }
    DrawBatch& batch = m_Batches[m_Used++];
    batch.space = space;
    batch.texture = texture;
    return batch;
}

// Once a batch has seen its largest frame, growing it is a bounds check.
DrawBatch& DrawList::Grow(DrawSpace space, TextureId texture, std::size_t vertexCount,
                          std::size_t indexCount, std::uint32_t& base) {
    DrawBatch& batch = BatchFor(space, texture, vertexCount);
    // Read before Extend, while the size is still the index of the first new vertex.
    base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.Extend(vertexCount);
    batch.indices.Extend(indexCount);
    return batch;
}

std::span<DrawVertex> DrawList::AppendPolygon(DrawSpace space, TextureId texture,
                                              std::size_t vertexCount, IndexWriter write) {
    // Leaves before the subtraction below, which would wrap round for a count of 0 or 1.
    if (vertexCount < 3) {
        return {};
    }
    std::uint32_t base = 0;
    const std::size_t indexCount = 3 * (vertexCount - 2);
    DrawBatch& batch = Grow(space, texture, vertexCount, indexCount, base);
    // The indices have already been extended, so the new ones are the last indexCount: nine for a
    // five-sided polygon.
    write(batch.indices.end() - indexCount, base, vertexCount);
    return {batch.vertices.data() + base, vertexCount};
}

std::span<DrawVertex> DrawList::AppendFan(DrawSpace space, TextureId texture,
                                          std::size_t vertexCount) {
    return AppendPolygon(space, texture, vertexCount, WriteFan);
}

std::span<DrawVertex> DrawList::AppendQuads(DrawSpace space, TextureId texture, std::size_t count) {
    if (count == 0) {
        return {};
    }
    std::uint32_t base = 0;
    DrawBatch& batch = Grow(space, texture, 4 * count, 6 * count, base);
    std::uint32_t* out = batch.indices.end() - 6 * count;
    // Two quads from base 8 give (8, 9, 10), (8, 10, 11), (12, 13, 14) and (12, 14, 15).
    for (std::uint32_t corner = base; corner < base + 4 * count; corner += 4) {
        *out++ = corner;
        *out++ = corner + 1;
        *out++ = corner + 2;
        *out++ = corner;
        *out++ = corner + 2;
        *out++ = corner + 3;
    }
    return {batch.vertices.data() + base, 4 * count};
}

std::span<DrawVertex> DrawList::AppendStrip(DrawSpace space, TextureId texture,
                                            std::size_t vertexCount) {
    return AppendPolygon(space, texture, vertexCount, WriteStrip);
}

void DrawList::AddQuad(DrawSpace space, TextureId texture, const Vec3 (&corners)[4],
                       const Vec2 (&uvs)[4], Color color) {
    const std::span<DrawVertex> out = AppendQuads(space, texture, 1);
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = {corners[i], uvs[i], color};
    }
}

void DrawList::AddRect(DrawSpace space, Vec2 min, Vec2 max, float z, Color color, TextureId texture,
                       Vec2 uvMin, Vec2 uvMax) {
    const Vec3 corners[4] = {
        {min.x, min.y, z}, {max.x, min.y, z}, {max.x, max.y, z}, {min.x, max.y, z}};
    const Vec2 uvs[4] = {
        {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    AddQuad(space, texture, corners, uvs, color);
}

void DrawList::AddConvexPolygon(DrawSpace space, const std::vector<Vec3>& points, Color color) {
    const std::span<DrawVertex> out = AppendFan(space, c_WhiteTexture, points.size());
    // Bounded by the span, not the points: fewer than three points get an empty span and nothing
    // is written.
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = {points[i], {0.5f, 0.5f}, color};
    }
}

void DrawList::AddTriangles(DrawSpace space, TextureId texture,
                            const std::vector<DrawVertex>& vertices,
                            const std::vector<std::uint32_t>& indices) {
    AddTriangles(space, texture, std::span<const DrawVertex>(vertices),
                 std::span<const std::uint32_t>(indices));
}

void DrawList::AddTriangles(DrawSpace space, TextureId texture,
                            std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
    std::uint32_t base = 0;
    DrawBatch& batch = Grow(space, texture, vertices.size(), indices.size(), base);
    // The spans given must not point into this list's own buffers, which Grow may just have moved.
    std::copy(vertices.begin(), vertices.end(), batch.vertices.data() + base);
    std::uint32_t* out = batch.indices.end() - indices.size();
    // Indices arrive relative to the vertices given: with base 100, index 2 is stored as 102. One
    // beyond those vertices would reach into another submission's part of the batch.
    for (std::uint32_t index : indices) {
        CASCADE_CHECK(index < vertices.size(), "triangle indices among the vertices given");
        *out++ = base + index;
    }
}

void DrawList::AddFan(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices) {
    const std::span<DrawVertex> out = AppendFan(space, texture, vertices.size());
    // Copies as many as there is room for, which is none when fewer than three vertices were
    // given.
    std::copy(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(out.size()),
              out.begin());
}

void DrawList::AddStrip(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices) {
    const std::span<DrawVertex> out = AppendStrip(space, texture, vertices.size());
    std::copy(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(out.size()),
              out.begin());
}

std::size_t DrawList::GetTriangleCount() const {
    std::size_t triangles = 0;
    for (std::size_t i = 0; i < m_Used; ++i) {
        triangles += m_Batches[i].indices.size() / 3;
    }
    return triangles;
}

} // namespace engine
