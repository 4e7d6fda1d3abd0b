#pragma once

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Transform;
} // namespace engine

// A star in the world that fills from the bottom up: a dim star with the filled part drawn
// over it in the renderer's colour. Its alpha follows the CanvasGroups on its object and above
// (a world object may carry one to fade a set of gauges), and it can be tweened with
// tween::Fill and tween::Color.
class StarGauge final : public engine::Renderer {
public:
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    // Width and height in world units, before the object's scale.
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    // The unfilled part's colour.
    engine::Color GetEmptyColor() const { return m_EmptyColor; }
    void SetEmptyColor(engine::Color color) { m_EmptyColor = color; }

    void Submit(engine::DrawList& list) override;

private:
    // The alpha of the enabled CanvasGroups on the object and above, as CanvasGroup::Resolve
    // gives it, from the groups listed when the hierarchy last changed.
    float GroupAlpha();

    // The first CanvasGroup of the object and of each ancestor, inner first, listed again
    // whenever the structure of the hierarchy the gauge is in changes (its root's structure
    // revision): no search of the parents' components in a frame where nothing moved.
    std::vector<engine::Handle<engine::CanvasGroup>> m_Groups;
    const engine::Transform* m_GroupsRoot = nullptr;
    unsigned m_GroupsRevision = 0;
    float m_FillAmount = 0.0f;
    float m_Size = 1.0f;
    engine::Color m_EmptyColor{1.0f, 1.0f, 1.0f, 0.25f};
};
