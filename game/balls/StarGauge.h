#pragma once

#include "engine/render/Renderer.h"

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
    float m_FillAmount = 0.0f;
    float m_Size = 1.0f;
    engine::Color m_EmptyColor{1.0f, 1.0f, 1.0f, 0.25f};
};
