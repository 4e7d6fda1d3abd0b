#include "engine/render/DrawList.h"

#include <cassert>

namespace engine {

void DrawList::Clear() {
    for (std::size_t i = 0; i < m_Used; ++i) {
        m_Batches[i].vertices.clear();
        m_Batches[i].indices.clear();
    }
    m_Used = 0;
}

DrawBatch& DrawList::BatchFor(DrawSpace space, TextureId texture, std::size_t vertexCount) {
    assert(vertexCount <= c_MaxBatchVertices &&
           "one submission has more vertices than a batch holds: split it");
    if (m_Used > 0) {
        DrawBatch& last = m_Batches[m_Used - 1];
        if (last.space == space && last.texture == texture &&
            last.vertices.size() + vertexCount <= c_MaxBatchVertices) {
            return last;
        }
    }
    if (m_Used == m_Batches.size()) {
        m_Batches.emplace_back();
    }
    DrawBatch& batch = m_Batches[m_Used++];
    batch.space = space;
    batch.texture = texture;
    return batch;
}

void DrawList::AddQuad(DrawSpace space, TextureId texture, const Vec3 (&corners)[4],
                       const Vec2 (&uvs)[4], Color color) {
    DrawBatch& batch = BatchFor(space, texture, 4);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) {
        batch.vertices.push_back({corners[i], uvs[i], color});
    }
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        batch.indices.push_back(base + index);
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
    if (points.size() < 3) {
        return;
    }
    DrawBatch& batch = BatchFor(space, c_WhiteTexture, points.size());
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (const Vec3& point : points) {
        batch.vertices.push_back({point, {0.5f, 0.5f}, color});
    }
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + i);
        batch.indices.push_back(base + i + 1);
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
    DrawBatch& batch = BatchFor(space, texture, vertices.size());
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t index : indices) {
        assert(index < vertices.size() && "a triangle index points past the vertices given");
        batch.indices.push_back(base + index);
    }
}

void DrawList::AddFan(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices) {
    if (vertices.size() < 3) {
        return;
    }
    DrawBatch& batch = BatchFor(space, texture, vertices.size());
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + i);
        batch.indices.push_back(base + i + 1);
    }
}

void DrawList::AddStrip(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices) {
    if (vertices.size() < 3) {
        return;
    }
    DrawBatch& batch = BatchFor(space, texture, vertices.size());
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i = 0; i + 2 < vertices.size(); ++i) {
        batch.indices.push_back(base + i);
        batch.indices.push_back(base + i + 1);
        batch.indices.push_back(base + i + 2);
    }
}

std::size_t DrawList::GetTriangleCount() const {
    std::size_t triangles = 0;
    for (std::size_t i = 0; i < m_Used; ++i) {
        triangles += m_Batches[i].indices.size() / 3;
    }
    return triangles;
}

} // namespace engine
