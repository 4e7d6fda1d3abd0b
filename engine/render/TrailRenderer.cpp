#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrailRenderer::SetWidths(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
}

void TrailRenderer::SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
}

void TrailRenderer::OnLateUpdate() {
    // A headless run draws nothing: its balls' trails would be kept for nobody. One drawn again
    // later starts from where its object is then.
    if (!RenderSystem::Exists() || !RenderSystem::Get().BuildsList()) {
        m_Points.clear();
        return;
    }
    const float now = Engine::Get().GetTime().GetTime();
    const auto alive = std::find_if(m_Points.begin(), m_Points.end(), [&](const TrailPoint& p) {
        return now - p.time <= m_Lifetime;
    });
    m_Points.erase(m_Points.begin(), alive);

    const Vec3 position = GetTransform().GetPosition();
    if (m_Points.empty() || (position - m_Points.back().position).Length() >= m_MinVertexDistance) {
        if (m_Points.size() == m_Points.capacity()) {
            // At most one point a frame lives `lifetime` seconds: grow at once to what that
            // holds at the target frame rate, rather than by doubling whenever a faster fall
            // than before makes a longer trail.
            const Time& time = Engine::Get().GetTime();
            const auto lifetimeFrames = static_cast<std::size_t>(std::max(
                0.0f, std::ceil(m_Lifetime * static_cast<float>(time.GetTargetFrameRate()))));
            m_Points.reserve(std::max(2 * m_Points.size(), lifetimeFrames + 2));
        }
        m_Points.push_back({position, now});
    }
}

void TrailRenderer::Submit(DrawList& list) {
    const float now = Engine::Get().GetTime().GetTime();
    const Vec3 head = GetTransform().GetPosition();
    const Color tint = GetDrawColor();
    const Vec2 uv = SpriteLibrary::GetWhiteUv();

    // The remembered points, then the object itself unless it sits on the newest point.
    const std::size_t remembered = m_Points.size();
    const bool headIsNew = remembered == 0 || !(m_Points.back().position == head);
    const std::size_t count = remembered + (headIsNew ? 1 : 0);
    if (count < 2 || m_Lifetime <= 0.0f) {
        return;
    }
    auto pointAt = [&](std::size_t i) { return i < remembered ? m_Points[i].position : head; };
    // The last point is where the object is now: age 0.
    auto ageAt = [&](std::size_t i) {
        return i + 1 == count ? 0.0f : Clamp01((now - m_Points[i].time) / m_Lifetime);
    };

    DrawVertex* out =
        list.AppendStrip(DrawSpace::World, SpriteLibrary::GetAtlas(), 2 * count).data();
    Vec2 side{0.0f, 1.0f};
    // Each point is read once: the window slides along the path (the ends repeat themselves).
    Vec3 previous = pointAt(0);
    Vec3 current = previous;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 next = i + 1 < count ? pointAt(i + 1) : current;
        // The ribbon's sideways direction follows the path around each point.
        const Vec3 along = next - previous;
        const float length = Vec2{along.x, along.y}.Length();
        if (length > 1e-6f) {
            side = Vec2{-along.y, along.x} * (1.0f / length);
        }
        const float age = ageAt(i);
        const float halfWidth = 0.5f * Lerp(m_StartWidth, m_EndWidth, age);
        const Color color = Modulate(Color::Lerp(m_StartColor, m_EndColor, age), tint);
        const Vec3 offset{side.x * halfWidth, side.y * halfWidth, 0.0f};
        *out++ = {current - offset, uv, color};
        *out++ = {current + offset, uv, color};
        previous = current;
        current = next;
    }
}

} // namespace engine
