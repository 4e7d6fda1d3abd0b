#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mat4.h"

namespace engine {

// What executes a frame's DrawList on a GPU; the platform implements it (GlRenderer).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Clears a `width` × `height` pixel frame to `background`, then draws the list's batches
    // in order: World batches through `viewProjection`, Screen batches in pixels with the
    // origin at the bottom left. Textures come from the TextureLibrary.
    virtual void Draw(const DrawList& list, const Mat4& viewProjection, Color background, int width,
                      int height) = 0;
};

} // namespace engine
