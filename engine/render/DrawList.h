#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Identifies a texture known to the renderer (see TextureLibrary). 0 is the plain white
// texture: untextured shapes use it and their colour alone shows.
using TextureId = std::uint32_t;
inline constexpr TextureId c_WhiteTexture = 0;

// One corner of a triangle: position, texture coordinate and colour (multiplied with the
// texture's texel). Colours are straight, not premultiplied: the backend premultiplies them.
struct DrawVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Where a batch's positions live: world units seen through the camera, or screen pixels with
// the origin at the bottom left (the UI).
enum class DrawSpace : std::uint8_t { World, Screen };

// A run of triangles that share a texture and a space, drawn in list order.
struct DrawBatch {
    DrawSpace space = DrawSpace::World;
    TextureId texture = c_WhiteTexture;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle, into `vertices`
};

// What one frame draws, in order: everything the renderers and the UI submitted, already
// sorted. Built on the CPU, so tests can read it without a GPU; the platform's GL renderer
// executes it. Consecutive submissions with the same texture and space share a batch, up to
// c_MaxBatchVertices vertices (so that 16-bit indices always reach).
//
// Clear keeps the memory of every batch, so a list reused frame after frame stops allocating
// once it has seen its largest frame.
class DrawList {
public:
    static constexpr std::size_t c_MaxBatchVertices = 65536;

    void Clear();

    // A quad from four corners (counter-clockwise from bottom left) and their texture
    // coordinates.
    void AddQuad(DrawSpace space, TextureId texture, const Vec3 (&corners)[4], const Vec2 (&uvs)[4],
                 Color color);
    // An axis-aligned rectangle, untextured or showing the texture region [uvMin, uvMax].
    void AddRect(DrawSpace space, Vec2 min, Vec2 max, float z, Color color,
                 TextureId texture = c_WhiteTexture, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // A convex polygon given counter-clockwise, untextured.
    void AddConvexPolygon(DrawSpace space, const std::vector<Vec3>& points, Color color);
    // Raw triangles with their own vertices (indices relative to `vertices`).
    void AddTriangles(DrawSpace space, TextureId texture, const std::vector<DrawVertex>& vertices,
                      const std::vector<std::uint32_t>& indices);
    void AddTriangles(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices,
                      std::span<const std::uint32_t> indices);
    // A convex fan: triangles (0, i, i + 1) over the vertices, in order.
    void AddFan(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices);
    // A strip: triangles (i, i + 1, i + 2) over consecutive vertices (trails, ribbons).
    void AddStrip(DrawSpace space, TextureId texture, std::span<const DrawVertex> vertices);

    std::span<const DrawBatch> GetBatches() const { return {m_Batches.data(), m_Used}; }
    std::size_t GetTriangleCount() const;

private:
    // The batch that the next `vertexCount` vertices go to: the last one if it matches and has
    // room, else a fresh one.
    DrawBatch& BatchFor(DrawSpace space, TextureId texture, std::size_t vertexCount);

    std::vector<DrawBatch> m_Batches;
    std::size_t m_Used = 0; // batches in use this frame; the rest keep their memory
};

} // namespace engine
