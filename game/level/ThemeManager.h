#pragma once

#include "engine/render/Material.h"
#include "game/core/SingletonMB.h"
#include "game/level/ThemeData.h"

#include <cstddef>
#include <memory>
#include <vector>

// Scene singleton that gives each level its colour theme: the level number cycles through
// m_ThemeList, and the theme recolours the camera background and the shared decor materials
// (every object drawn with them changes at once).
class ThemeManager : public SingletonMB<ThemeManager> {
public:
    // The balls' outline on a theme that names none: a near-black ink.
    static constexpr engine::Color c_BallRimFallback{0.09f, 0.07f, 0.15f, 1.0f};
    // The themes in the order the level number cycles through; at least one.
    std::vector<ThemeData> m_ThemeList;
    // Shared with the decor renderers; set by the scene before Init.
    std::shared_ptr<engine::Material> m_MatDecor1;
    std::shared_ptr<engine::Material> m_MatDecor2;
    // Shared with every ball's outline: Init gives it the theme's m_ColorBallRim.
    std::shared_ptr<engine::Material> m_MatBallRim =
        std::make_shared<engine::Material>(c_BallRimFallback);
    // Carried; no code uses it.
    std::shared_ptr<engine::Material> m_MatSolFinalBucket;

    // Picks the theme of the current level (Progression::Level) and applies it: the main
    // camera's background (when there is a camera), m_MatDecor1 to the decor colour,
    // m_MatDecor2 to its darker shade and m_MatBallRim to the balls' outline. Called by the game
    // controller on entering the menu, before the level is built.
    void Init();

    // The theme last applied by Init; it stays across scene loads until the next Init.
    static const ThemeData& CurrentTheme() { return m_CurrentTheme; }

    // The level number modulo the theme count (a level below 0 counts on from the end).
    static std::size_t ThemeIndex(int level, std::size_t themeCount);
    // Halfway between `decor` and opaque black, alpha included: (r/2, g/2, b/2, (a + 1)/2).
    static engine::Color DarkerDecor(engine::Color decor);

private:
    static inline ThemeData m_CurrentTheme;
};
