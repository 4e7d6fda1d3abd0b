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
    void SetSortingOrder(int order) { m_SortingOrder = order; }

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

    // Adds this renderer's triangles to `list` in World space, at the object's current pose.
    virtual void Submit(DrawList& list) = 0;

    // Every renderer that exists, in no particular order (the RenderSystem sorts them).
    static std::span<Renderer* const> GetAll();

protected:
    Renderer();

    // The object's world position, rotation and scale, for flat local shapes.
    PlaneFrame GetWorldFrame() const;

private:
    int m_SortingOrder = 0;
    Color m_Color;
    std::shared_ptr<Material> m_Material;
    std::uint64_t m_CreationIndex = 0;
    std::size_t m_Slot = 0; // where it sits in the list of all renderers
};

} // namespace engine
