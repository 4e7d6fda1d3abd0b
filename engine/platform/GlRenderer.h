#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace engine {

// The OpenGL ES 2 backend (WebGL 1 compatible): one textured, coloured shader program, a
// streaming vertex and index buffer, and the TextureLibrary's pictures uploaded on first use
// and again when their revision changes.
//
// Blending is premultiplied alpha (ONE, ONE_MINUS_SRC_ALPHA): textures are stored
// premultiplied and the shader premultiplies the vertex colour, so that filtered and
// mipmapped edges never darken. Batches use 16-bit indices (a DrawList batch never exceeds
// 65536 vertices). No depth test and no culling: draw order is list order.
//
// Create it and use it only while the GL context it was made in is current (the Window's).
class GlRenderer final : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shader program did not build (the reason is in the log); Draw then only
    // clears.
    bool IsReady() const { return m_Program != 0; }

    void Draw(const DrawList& list, const Mat4& viewProjection, Color background, int width,
              int height) override;

private:
    struct Texture {
        unsigned handle = 0;
        std::uint32_t revision = 0; // 0: never uploaded
    };

    void BindTexture(TextureId id);

    unsigned m_Program = 0;
    int m_TransformUniform = -1;
    int m_TextureUniform = -1;
    unsigned m_VertexBuffer = 0;
    unsigned m_IndexBuffer = 0;
    std::vector<Texture> m_Textures; // by TextureId
    std::vector<std::uint16_t> m_Indices;
};

} // namespace engine
