/*
 * Applies the current level's theme by recolouring shared materials and the main camera. Init
 * copies the chosen theme into static state, then pushes its colours out.
 */
#include "game/level/ThemeManager.h"

#include "engine/render/Camera.h"
#include "game/core/Progression.h"

#include <cassert>

void ThemeManager::Init() {
    assert(!m_ThemeList.empty() && "ThemeManager needs m_ThemeList: load it with ThemeFile");
    assert(m_MatDecor1 && m_MatDecor2 &&
           "ThemeManager needs m_MatDecor1 and m_MatDecor2: the scene shares them with the decor");
    m_CurrentTheme = m_ThemeList[ThemeIndex(Progression::Level(), m_ThemeList.size())];
    if (engine::Camera* camera = engine::Camera::GetMain()) {
        camera->SetBackgroundColor(m_CurrentTheme.m_ColorBackground);
    }
    m_MatDecor1->SetColor(m_CurrentTheme.m_ColorDecorLevel);
    // Derived from the first material's colour, so it must come after that SetColor.
    m_MatDecor2->SetColor(DarkerDecor(m_MatDecor1->GetColor()));
    m_MatBallRim->SetColor(m_CurrentTheme.m_ColorBallRim.value_or(c_BallRimFallback));
}

std::size_t ThemeManager::ThemeIndex(int level, std::size_t themeCount) {
    assert(themeCount > 0 && "ThemeManager::ThemeIndex needs at least one theme");
    const auto count = static_cast<long long>(themeCount);
    // C++ keeps the sign in %: level -1 of 5 themes gives -1, then -1 + 5 = 4, the last theme.
    const long long index = ((level % count) + count) % count;
    return static_cast<std::size_t>(index);
}

engine::Color ThemeManager::DarkerDecor(engine::Color decor) {
    return engine::Color::Lerp(decor, engine::Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
}
