#include "game/feedback/PlayFraming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void PlayFraming::OnWake() {
    m_Camera = GetComponent<engine::Camera>();
    Snap();
}

void PlayFraming::Snap() {
    Apply(Place(), 1.0f);
}

void PlayFraming::OnLateUpdate() {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    const bool resized = screen.GetWidth() != m_ScreenWidth || screen.GetHeight() != m_ScreenHeight;
    const Placement placement = Place();
    // Upright the framing holds still for the whole level (a finger dragging the bucket maps
    // to the same place from one frame to the next); following the play it eases, about 95%
    // of a change done after c_EaseSeconds.
    const float dt = engine::Engine::Get().GetTime().GetUnscaledDeltaTime();
    const bool eases = !resized && placement.following;
    Apply(placement, eases ? 1.0f - std::exp(-3.0f * dt / c_EaseSeconds) : 1.0f);
}

PlayFraming::Placement PlayFraming::Place() const {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    const float width = static_cast<float>(screen.GetWidth());
    const float height = static_cast<float>(screen.GetHeight());
    const engine::PixelRect safe = screen.GetSafeArea();
    const bool landscape = width > height;

    // The column's half width on the screen as last framed, to tell which widgets cross it
    // (in landscape the World pill sits far to its left).
    const float areaWidth = m_Area.right - m_Area.left;
    const float columnHalf =
        m_UnitsPerPixel > 0.0f ? 0.5f * areaWidth / m_UnitsPerPixel : 0.5f * width;
    float top = height - (safe.y + safe.height);
    for (const engine::Handle<engine::RectTransform>& handle : m_Covers) {
        const engine::RectTransform* cover = handle.Get();
        // Shown or not yet (the World pill comes with Play): the framing does not move.
        if (!cover) {
            continue;
        }
        const engine::PixelRect r = cover->GetScreenRect();
        if (r.x < 0.5f * width + columnHalf && r.x + r.width > 0.5f * width - columnHalf) {
            top = std::max(top, height - r.y);
        }
    }
    top += c_MarginShare * height;
    // The banner sits on the safe area's bottom edge, above a phone's home bar.
    const float bottom = safe.y + m_BottomCover;
    const float left = landscape ? safe.x : 0.0f;
    const float right = landscape ? width - (safe.x + safe.width) : 0.0f;

    Placement placement;
    placement.free = {left, bottom, std::max(1.0f, width - left - right),
                      std::max(1.0f, height - top - bottom)};
    const engine::PixelRect& free = placement.free;
    const float areaHeight = m_Area.top - m_Area.bottom;
    float units = std::max(areaWidth / free.width, areaHeight / free.height);
    if (landscape) {
        units = std::min(units, areaWidth / (m_LandscapeWidthShare * free.width));
    }
    placement.unitsPerPixel = units;

    // The world point shown at the middle of the free part.
    const float x = 0.5f * (m_Area.left + m_Area.right);
    float y = 0.5f * (m_Area.bottom + m_Area.top);
    const float shown = free.height * units;
    if (shown < areaHeight) {
        placement.following = true;
        const float highest = m_Area.top - 0.5f * shown;
        const float lowest = m_Area.bottom + 0.5f * shown;
        y = highest;
        if (m_Follow) {
            if (const std::optional<float> followed = m_Follow()) {
                const float rigY =
                    GetTransform().GetParent() ? GetTransform().GetParent()->GetPosition().y : 0.0f;
                y = std::clamp(*followed - rigY, lowest, highest);
            }
        }
    }
    const float fieldOfView = m_Camera ? m_Camera->GetFieldOfView() : 60.0f;
    const float distance =
        units * height / (2.0f * std::tan(0.5f * fieldOfView * engine::c_DegToRad));
    const float freeMiddleX = free.x + 0.5f * free.width - 0.5f * width;
    const float freeMiddleY = free.y + 0.5f * free.height - 0.5f * height;
    placement.eye = {x - freeMiddleX * units, y - freeMiddleY * units, -distance};
    return placement;
}

void PlayFraming::Apply(const Placement& placement, float blend) {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    m_ScreenWidth = screen.GetWidth();
    m_ScreenHeight = screen.GetHeight();
    m_FreeArea = placement.free;
    engine::Transform& transform = GetTransform();
    const engine::Vec3 now = transform.GetLocalPosition();
    const engine::Vec3 eye = now + (placement.eye - now) * blend;
    transform.SetLocalPosition(eye);
    // The scale that goes with where the eye now is, not where it is heading.
    const float fieldOfView = m_Camera ? m_Camera->GetFieldOfView() : 60.0f;
    const float height = static_cast<float>(m_ScreenHeight);
    m_UnitsPerPixel = -eye.z * 2.0f * std::tan(0.5f * fieldOfView * engine::c_DegToRad) / height;

    // The band covers the screen from the top of the free part up, on the level's plane.
    if (engine::ShapeRenderer* band = m_Band.Get()) {
        if (m_Camera) {
            band->SetColor(m_Camera->GetBackgroundColor());
        }
        const float units = m_UnitsPerPixel;
        const float freeTop = placement.free.y + placement.free.height - 0.5f * height;
        const float above = 0.5f * height - freeTop;
        const float width = static_cast<float>(m_ScreenWidth) * units + 2.0f;
        band->SetBox({width, above * units + 2.0f});
        band->GetTransform().SetLocalPosition(
            {0.0f, (freeTop + 0.5f * above) * units + 1.0f, -eye.z});
    }
}
