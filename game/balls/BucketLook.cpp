/*
 * Picks the buckets' materials and turns the pieces of a cup into vertices in a DrawList. Shapes
 * come in the cup's plane and pass through its PlaneFrame, so position and tilt enter only there.
 * Nothing is kept between calls: the theme is looked up each time, and pieces are appended in the
 * order the caller asks for them, which BucketCup::Submit uses to lay the pile over the inside and
 * the walls over the pile.
 */
#include "game/balls/BucketLook.h"

#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "game/balls/BallLook.h"
#include "game/balls/CapsuleRenderer.h"
#include "game/level/ThemeManager.h"

#include <cmath>

namespace BucketLook {

namespace {

// Makes a new material on each call, so two buckets without a theme do not share one.
std::shared_ptr<engine::Material> Fallback(engine::Color color) {
    return std::make_shared<engine::Material>(color);
}

// Moves each channel the given share of the way to the target: 0.5 towards white by 0.3 gives
// 0.65, towards black 0.35. The target's alpha is ignored, and an amount outside 0 to 1 is not
// clamped.
engine::Color Mix(engine::Color color, engine::Color target, float amount) {
    return {color.r + (target.r - color.r) * amount, color.g + (target.g - color.g) * amount,
            color.b + (target.b - color.b) * amount, color.a};
}

// Where a highlight sits on a ball, as a share of its radius, and its size and colour.
constexpr engine::Vec2 c_ShineOffset{-0.3f, 0.3f};
// A share of the body's radius for the full width, which is why Pile halves it.
constexpr float c_ShineSize = 0.9f;
constexpr engine::Color c_Shine{1.0f, 1.0f, 1.0f, 0.55f};

// Writes one square per centre, four vertices each, counter-clockwise from the lower left. The
// offset is in the cup's axes, so it turns with a tipped cup.
void Sprites(engine::DrawList& list, const engine::PlaneFrame& frame,
             std::span<const engine::Vec2> centres, engine::Vec2 offset, float half,
             const engine::Sprite& sprite, engine::Color color) {
    const std::span<engine::DrawVertex> quads =
        list.AppendQuads(engine::DrawSpace::World, sprite.texture, centres.size());
    std::size_t n = 0;
    for (const engine::Vec2 centre : centres) {
        const engine::Vec2 c{centre.x + offset.x, centre.y + offset.y};
        quads[n++] = {frame({c.x - half, c.y - half}), sprite.uvMin, color};
        quads[n++] = {frame({c.x + half, c.y - half}), {sprite.uvMax.x, sprite.uvMin.y}, color};
        quads[n++] = {frame({c.x + half, c.y + half}), sprite.uvMax, color};
        quads[n++] = {frame({c.x - half, c.y + half}), {sprite.uvMin.x, sprite.uvMax.y}, color};
    }
}

} // namespace

std::shared_ptr<engine::Material> Decor() {
    const ThemeManager* theme = ThemeManager::Instance();
    // A theme whose material is not set falls through to the fixed colour as well.
    if (theme && theme->m_MatDecor1) {
        return theme->m_MatDecor1;
    }
    return Fallback(engine::Color::Hex(0x8F75DB));
}

std::shared_ptr<engine::Material> DecorDark() {
    const ThemeManager* theme = ThemeManager::Instance();
    if (theme && theme->m_MatDecor2) {
        return theme->m_MatDecor2;
    }
    return Fallback(engine::Color::Hex(0x483B6E));
}

engine::Color Lighter(engine::Color color, float amount) {
    return Mix(color, {1.0f, 1.0f, 1.0f, 1.0f}, amount);
}

engine::Color Darker(engine::Color color, float amount) {
    return Mix(color, {0.0f, 0.0f, 0.0f, 1.0f}, amount);
}

void Bar(engine::DrawList& list, const engine::PlaneFrame& frame, engine::Vec2 a, engine::Vec2 b,
         float thickness, engine::Color color) {
    const engine::Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal ends have no direction; the x axis stands in, which avoids a division by zero and
    // leaves a round dot as wide as the bar.
    const engine::Vec2 along =
        length > 0.0f ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{1.0f, 0.0f};
    engine::PlaneFrame bar;
    bar.origin = frame({0.5f * (a.x + b.x), 0.5f * (a.y + b.y)});
    // The frame's axes turned to run along the bar and across it. They are combined as directions,
    // without the origin, which only the midpoint above needs.
    bar.xAxis = frame.xAxis * along.x + frame.yAxis * along.y;
    bar.yAxis = frame.xAxis * -along.y + frame.yAxis * along.x;
    // The round ends reach half a thickness past each point: from x = 0 to x = 3 at 0.3 thick, the
    // bar is 3.3 long and spans -0.15 to 3.15.
    CapsuleRenderer::Draw(list, bar, {length + thickness, thickness}, color);
}

void Polygon(engine::DrawList& list, const engine::PlaneFrame& frame,
             std::span<const engine::Vec2> corners, engine::Color color) {
    const std::span<engine::DrawVertex> fan =
        list.AppendFan(engine::DrawSpace::World, engine::SpriteLibrary::GetAtlas(), corners.size());
    // A single white texel for every corner leaves the vertex colour as the flat fill.
    const engine::Vec2 uv = engine::SpriteLibrary::GetWhiteUv();
    for (std::size_t i = 0; i < fan.size(); ++i) {
        fan[i] = {frame(corners[i]), uv, color};
    }
}

void Pile(engine::DrawList& list, const engine::PlaneFrame& frame,
          std::span<const engine::Vec2> centres, float radius) {
    if (centres.empty()) {
        return;
    }
    // The free balls' outline in the theme's ink, the body inside it.
    const ThemeManager* theme = ThemeManager::Instance();
    const engine::Color rim =
        theme ? theme->m_MatBallRim->GetColor() : ThemeManager::c_BallRimFallback;
    // The given radius is the outline's outer edge. Dividing by c_RimOuter keeps the body in the
    // same proportion to it as on the balls BallTemplate builds.
    const float body = radius * BallLook::c_BodyInner / BallLook::c_RimOuter;
    const engine::Sprite& circle = engine::SpriteLibrary::Get("circle");
    // Drawn in three passes over all the balls, so that no ball's outline covers a neighbour's
    // body and no body covers a highlight.
    Sprites(list, frame, centres, {}, radius, circle, rim);
    Sprites(list, frame, centres, {}, body, circle, c_PileBall);
    Sprites(list, frame, centres, {c_ShineOffset.x * body, c_ShineOffset.y * body},
            0.5f * c_ShineSize * body, engine::SpriteLibrary::Get("soft"), c_Shine);
}

} // namespace BucketLook
