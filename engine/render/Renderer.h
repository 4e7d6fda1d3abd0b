#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/PlaneFrame.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

// Base of the components that draw in the world (shapes, sprites, trails, text).
//
// Each frame the RenderSystem asks every renderer that is enabled on an active object (and
// not being destroyed) to Submit, in ascending sorting order, ties in creation order. The
// colour drawn is the renderer's tint multiplied by its material's colour, if it has one.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);

    // The tint, white by default.
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    // A material shared with other renderers, or null.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    // Tint times material colour: what the frame shows.
    Color GetDrawColor() const {
        return m_Material ? Modulate(m_Color, m_Material->GetColor()) : m_Color;
    }

    // Rises with every renderer created in the process: the tie-break of the draw order.
    std::uint64_t GetCreationIndex() const { return m_CreationIndex; }
    // Takes the next creation index, as if the renderer were created now: it draws after
    // every renderer of its sorting order that exists. A pooled copy handed out again draws
    // as a fresh copy would.
    void DrawAsNew();

    // Adds this renderer's triangles to `list` in World space, at the object's current pose.
    virtual void Submit(DrawList& list) = 0;

    // Every renderer that exists, in draw order: ascending sorting order, ties in creation
    // order. The order is kept between calls and brought up to date only for the renderers
    // created, destroyed or given another sorting order since. The span lasts until a renderer
    // comes, goes or changes its sorting order.
    static std::span<Renderer* const> GetAllInDrawOrder();

protected:
    Renderer();

    // The object's world position, rotation and scale, for flat local shapes. Reads the
    // transform's cached world pose; the axes are worked out again only when the rotation or
    // the scale changed since the last call.
    PlaneFrame GetWorldFrame() const;

private:
    // Leaves the kept draw order, to be merged in again in its new place.
    void Requeue();

    int m_SortingOrder = 0;
    Color m_Color;
    std::shared_ptr<Material> m_Material;
    std::uint64_t m_CreationIndex = 0;
    // Where it sits in the kept draw order, or, while m_Pending, among those waiting to be
    // merged into it.
    std::size_t m_Slot = 0;
    bool m_Pending = true;
    // The axes of the last GetWorldFrame and the rotation and scale they were made from.
    mutable Quat m_FrameRotation;
    mutable Vec3 m_FrameScale = Vec3::One();
    mutable Vec3 m_FrameXAxis{1, 0, 0};
    mutable Vec3 m_FrameYAxis{0, 1, 0};
};

} // namespace engine
