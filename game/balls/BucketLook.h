#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <memory>

// The colours the bucket templates share: the theme's decor materials when a ThemeManager is
// in the scene (so that a theme recolours every bucket at once), else fixed stand-ins.
namespace BucketLook {

// The theme's decor colour, for walls and rims.
std::shared_ptr<engine::Material> Decor();
// Its darker shade, for counts and outlines.
std::shared_ptr<engine::Material> DecorDark();
// The inside of a cup: a light, see-through wash over the background.
inline constexpr engine::Color c_CupInside{1.0f, 1.0f, 1.0f, 0.28f};

} // namespace BucketLook
