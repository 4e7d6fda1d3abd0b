#pragma once

#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

// One remembered position of a trail, with the game time it was taken.
struct TrailPoint {
    Vec3 position;
    float time = 0.0f;
};

// A ribbon behind a moving object: its recent world positions, kept for `lifetime` seconds
// of game time, drawn as a strip that goes from the start width and colour at the object to
// the end width and colour at the oldest point. The renderer's tint and material multiply
// both colours.
//
// Positions are taken after the late updates, at most one per `minVertexDistance` moved, and
// only while the frames build their draw list (RenderSystem::BuildsList; a headless run keeps
// none); the strip always ends at the object's current position. The trail starts empty whenever it
// is enabled; Clear empties it on demand (a pooled ball put back at the top).
class TrailRenderer final : public Renderer {
public:
    float GetLifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    float GetStartWidth() const { return m_StartWidth; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetWidths(float start, float end);
    Color GetStartColor() const { return m_StartColor; }
    Color GetEndColor() const { return m_EndColor; }
    void SetColors(Color start, Color end);
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }

    // Forgets every position: the trail starts again from where the object is.
    void Clear() { m_Points.clear(); }
    // The remembered positions, oldest first.
    std::span<const TrailPoint> GetPoints() const { return m_Points; }

    void Submit(DrawList& list) override;

protected:
    void OnEnabled() override { Clear(); }
    void OnLateUpdate() override;

private:
    float m_Lifetime = 0.5f;
    float m_StartWidth = 0.2f;
    float m_EndWidth = 0.0f;
    Color m_StartColor;
    Color m_EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_MinVertexDistance = 0.05f;
    std::vector<TrailPoint> m_Points;
};

} // namespace engine
