#pragma once

#include "engine/core/Template.h"

#include <memory>

namespace engine {
class Material;
}

// The editor-made pieces of the level built in code. Colours come from the theme's shared
// materials, so that applying a theme recolours the whole level at once; the materials must
// outlive every object built (the theme manager holds them for the scene).
class LevelTemplates {
public:
    // The physics layer of the click mask, which only the touch ray looks at.
    static constexpr int c_ClickMaskLayer = 8;
    static constexpr float c_WallThickness = 0.3f;
    static constexpr float c_GlissiereThickness = 0.3f;

    // Side wall: pivot at its bottom, spans one unit up; a 0.3-thick box collider.
    static engine::Template Wall(std::shared_ptr<engine::Material> decor);
    // Chute: pivot at its lower end, one unit long along local up; a 0.3-thick box collider.
    static engine::Template Glissiere(std::shared_ptr<engine::Material> decor);
    // Input surface: a unit 3D box on c_ClickMaskLayer, centred on its pivot (the builder
    // scales it over the whole level).
    static engine::Template ClickMask();
    // Background plane: a unit square with its pivot at the middle of its bottom edge, so
    // that placed at the level's lowest point and scaled by (W, depth) it covers the level.
    static engine::Template Fond(std::shared_ptr<engine::Material> background);
    // One step, carrying a LevelStep.
    static engine::Template LevelStepObject();
    // A wall of a wall pattern (PatternWall): a body one unit long along local up from its
    // pivot and a round cap at each end, all static colliders, in the theme's decor colour
    // (taken when the copy is made, so that gates made before any scene can use it too).
    static engine::Template PatternWall();
};
