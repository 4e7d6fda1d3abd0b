/*
 * Converts the screen's safe area into anchor fractions on a UI panel. Waking finds the panel,
 * then every frame compares area and screen size with the last ones applied, so the anchors are
 * rewritten only after a change.
 */
#include "game/feedback/SafeArea.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"

#include <cassert>

void SafeArea::OnWake() {
    Panel = GetComponent<engine::RectTransform>();
    assert(Panel && "SafeArea fits a UI panel: put it on an object with a RectTransform");
    Refresh();
}

void SafeArea::Refresh() {
    const engine::PixelRect r = GetSafeArea();
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    if (!(r == LastSafeArea) || screen.GetWidth() != m_LastWidth ||
        screen.GetHeight() != m_LastHeight) {
        ApplySafeArea(r);
    }
}

engine::PixelRect SafeArea::GetSafeArea() const {
    return engine::Engine::Get().GetScreen().GetSafeArea();
}

void SafeArea::ApplySafeArea(engine::PixelRect r) {
    LastSafeArea = r;
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    m_LastWidth = screen.GetWidth();
    m_LastHeight = screen.GetHeight();
    const float width = static_cast<float>(screen.GetWidth());
    const float height = static_cast<float>(screen.GetHeight());
    // On a 1000 by 2000 screen, a safe area with y 100 and height 1800 gives vertical anchors 0.05
    // and 0.95.
    Panel->SetAnchorMin({r.x / width, r.y / height});
    Panel->SetAnchorMax({(r.x + r.width) / width, (r.y + r.height) / height});
}
