#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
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

// A batch's growable array of vertices or indices. It reads like a std::vector (size, data,
// indexing, iteration), but making room does not fill it first: the list writes every element
// it makes room for (they are plain values). Clearing keeps the memory.
template <class T>
class DrawBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a draw buffer holds plain values");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    DrawBuffer() = default;
    DrawBuffer(const DrawBuffer& other) { *this = other; }
    DrawBuffer& operator=(const DrawBuffer& other) {
        if (this != &other) {
            m_Size = 0;
            Extend(other.size());
            std::copy(other.begin(), other.end(), begin());
        }
        return *this;
    }
    DrawBuffer(DrawBuffer&& other) noexcept { *this = std::move(other); }
    DrawBuffer& operator=(DrawBuffer&& other) noexcept {
        m_Data = std::move(other.m_Data);
        m_Size = std::exchange(other.m_Size, 0);
        m_Capacity = std::exchange(other.m_Capacity, 0);
        return *this;
    }

    std::size_t size() const { return m_Size; }
    std::size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data.get(); }
    const T* data() const { return m_Data.get(); }
    T& operator[](std::size_t i) { return m_Data[i]; }
    const T& operator[](std::size_t i) const { return m_Data[i]; }
    T* begin() { return data(); }
    T* end() { return data() + m_Size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_Size; }

    void clear() { m_Size = 0; }
    // Makes room for `count` more elements at the end, for the caller to write. The memory at
    // least doubles when it must move, so that a frame a little bigger than the last (a trail
    // getting longer) seldom allocates.
    void Extend(std::size_t count) {
        if (m_Size + count > m_Capacity) {
            Reserve(std::max(m_Size + count, 2 * m_Capacity));
        }
        m_Size += count;
    }

    friend bool operator==(const DrawBuffer& a, const DrawBuffer& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const DrawBuffer& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void Reserve(std::size_t capacity) {
        std::unique_ptr<T[]> grown(new T[capacity]);
        std::copy(begin(), end(), grown.get());
        m_Data = std::move(grown);
        m_Capacity = capacity;
    }

    std::unique_ptr<T[]> m_Data;
    std::size_t m_Size = 0;
    std::size_t m_Capacity = 0;
};

// A run of triangles that share a texture and a space, drawn in list order.
struct DrawBatch {
    DrawSpace space = DrawSpace::World;
    TextureId texture = c_WhiteTexture;
    DrawBuffer<DrawVertex> vertices;
    DrawBuffer<std::uint32_t> indices; // three per triangle, into `vertices`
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

    // Room for a fan, `count` quads or a strip in the batch the shape goes to, for a caller
    // that writes the vertices in place rather than copying them in: the triangles are already
    // there (as AddFan, four-cornered AddQuads and AddStrip make them) and the caller fills
    // every vertex of the span returned, which stays valid until the next call on the list.
    // A fan or strip of fewer than three vertices, or no quads, gets an empty span.
    std::span<DrawVertex> AppendFan(DrawSpace space, TextureId texture, std::size_t vertexCount);
    std::span<DrawVertex> AppendQuads(DrawSpace space, TextureId texture, std::size_t count);
    std::span<DrawVertex> AppendStrip(DrawSpace space, TextureId texture, std::size_t vertexCount);

    std::span<const DrawBatch> GetBatches() const { return {m_Batches.data(), m_Used}; }
    std::size_t GetTriangleCount() const;

private:
    // The batch that the next `vertexCount` vertices go to: the last one if it matches and has
    // room, else a fresh one.
    DrawBatch& BatchFor(DrawSpace space, TextureId texture, std::size_t vertexCount);
    // Grows the matching batch by `vertexCount` vertices and `indexCount` indices, left for the
    // caller to write. Answers the batch and the index of its first new vertex.
    DrawBatch& Grow(DrawSpace space, TextureId texture, std::size_t vertexCount,
                    std::size_t indexCount, std::uint32_t& base);
    // Room for a polygon of `vertexCount` vertices (at least three) whose triangles `write`
    // numbers: a fan or a strip.
    using IndexWriter = void (*)(std::uint32_t* out, std::uint32_t base, std::size_t vertexCount);
    std::span<DrawVertex> AppendPolygon(DrawSpace space, TextureId texture, std::size_t vertexCount,
                                        IndexWriter write);

    std::vector<DrawBatch> m_Batches;
    std::size_t m_Used = 0; // batches in use this frame; the rest keep their memory
};

} // namespace engine
