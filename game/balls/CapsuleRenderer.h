#pragma once

#include "engine/render/PlaneFrame.h"
#include "engine/render/Renderer.h"

// A bar with round ends, centred on its object: a local box of `size` (before the object's
// scale) drawn as a stadium that fits in it, the ends half discs as wide as the bar is thick
// in the world, so they stay round whatever the scale. A box shorter than it is thick draws a
// disc of that thickness (a size of (0, d) is a disc of diameter d times the y scale).
class CapsuleRenderer final : public engine::Renderer {
public:
    // Segments of each half disc: smooth at the sizes obstacles are drawn.
    static constexpr int c_EndSegments = 20;

    engine::Vec2 GetSize() const { return m_Size; }
    void SetSize(engine::Vec2 size) { m_Size = size; }

    void Submit(engine::DrawList& list) override;

    // The same stadium for any frame: a local box of `size` on `frame`, in `color`.
    static void Draw(engine::DrawList& list, const engine::PlaneFrame& frame, engine::Vec2 size,
                     engine::Color color);

private:
    engine::Vec2 m_Size{1.0f, 1.0f};
};
