#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/PlaneFrame.h"

#include <memory>
#include <span>

namespace engine {
class DrawList;
}

// The look the buckets share: the theme's decor materials when a ThemeManager is in the scene
// (so that a theme recolours every bucket at once), else fixed stand-ins; and the pieces a cup
// is drawn with, in the cup's own frame (world units, before any tilt).
namespace BucketLook {

// The theme's decor colour, for walls and rims.
std::shared_ptr<engine::Material> Decor();
// Its darker shade, for outlines.
std::shared_ptr<engine::Material> DecorDark();
// The inside of a cup: a see-through wash of the wall colour over the background, so that
// the pile inside shows.
inline constexpr float c_InsideAlpha = 0.22f;
// The balls drawn in a cup: the balls' own coral, a shade deeper, so that a pile reads as
// the balls that fell in, behind the ones still moving.
inline constexpr engine::Color c_PileBall{0.90f, 0.27f, 0.43f, 1.0f};

// `color` moved towards white by `amount` (0 to 1), alpha kept.
engine::Color Lighter(engine::Color color, float amount);
// `color` moved towards black by `amount` (0 to 1), alpha kept.
engine::Color Darker(engine::Color color, float amount);

// A bar with round ends from `a` to `b` (frame units), `thickness` across.
void Bar(engine::DrawList& list, const engine::PlaneFrame& frame, engine::Vec2 a, engine::Vec2 b,
         float thickness, engine::Color color);
// A convex polygon, corners counter-clockwise (frame units).
void Polygon(engine::DrawList& list, const engine::PlaneFrame& frame,
             std::span<const engine::Vec2> corners, engine::Color color);
// Balls of `radius` at `centres` (frame units), outlined as the free balls are, each with a
// small highlight.
void Pile(engine::DrawList& list, const engine::PlaneFrame& frame,
          std::span<const engine::Vec2> centres, float radius);

} // namespace BucketLook
