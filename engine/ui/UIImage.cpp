/*
 * Turns an image into triangles over its rect. Draw picks one of three routes: a sliced sprite
 * over the whole rect, a plain or partly filled rectangle, or a radial fan. The last two first
 * pass the rect through FittedRect, which may shrink it to the sprite's proportions. Partial fills
 * cut positions and texture coordinates by the same share, so the picture is uncovered rather than
 * squeezed.
 */
#include "engine/ui/UIImage.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// A plain colour samples the atlas's white, so that it shares a batch with the sprites.
Sprite PlainSprite() {
    Sprite plain;
    plain.texture = SpriteLibrary::GetAtlas();
    plain.uvMin = SpriteLibrary::GetWhiteUv();
    // Equal corners make every point of the rectangle sample the same white spot.
    plain.uvMax = plain.uvMin;
    return plain;
}

} // namespace

void UIImage::SetFillAmount(float amount) {
    SetDrawn(m_FillAmount, Clamp01(amount));
}

void UIImage::Draw(DrawList& list, const UIRect& rect, Color tint) const {
    const Color color = Modulate(GetColor(), tint);
    const Sprite sprite = m_Sprite.value_or(PlainSprite());
    // Sliced without a sprite has no border to slice, so it falls through to the plain rectangle.
    // Slicing also ignores the aspect and fill settings.
    if (m_Type == Type::Sliced && m_Sprite) {
        AddSlicedSprite(list, DrawSpace::Screen, sprite, rect.Min(), rect.Max(), 0.0f, color,
                        sprite.border * m_CornerScale);
        return;
    }
    const UIRect shown = FittedRect(rect);
    if (m_Type != Type::Filled || m_FillAmount >= 1.0f) {
        list.AddRect(DrawSpace::Screen, shown.Min(), shown.Max(), 0.0f, color, sprite.texture,
                     sprite.uvMin, sprite.uvMax);
        return;
    }
    if (m_FillAmount <= 0.0f) {
        return;
    }
    Vec2 max = shown.Max();
    Vec2 uvMax = sprite.uvMax;
    switch (m_FillMethod) {
    case FillMethod::Horizontal:
        // At a fill of 0.25, a 200 wide rect is drawn 50 wide, with the left quarter of the sprite
        // on it.
        max.x = shown.x + shown.width * m_FillAmount;
        uvMax.x = Lerp(sprite.uvMin.x, sprite.uvMax.x, m_FillAmount);
        break;
    case FillMethod::Vertical:
        max.y = shown.y + shown.height * m_FillAmount;
        uvMax.y = Lerp(sprite.uvMin.y, sprite.uvMax.y, m_FillAmount);
        break;
    case FillMethod::Radial360:
        DrawRadial(list, shown, sprite, color);
        return;
    }
    list.AddRect(DrawSpace::Screen, shown.Min(), max, 0.0f, color, sprite.texture, sprite.uvMin,
                 uvMax);
}

UIRect UIImage::FittedRect(const UIRect& rect) const {
    // The size checks also keep the divisions below from dividing by zero.
    if (!m_PreserveAspect || !m_Sprite || m_Sprite->pixelSize.x <= 0.0f ||
        m_Sprite->pixelSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const float aspect = m_Sprite->pixelSize.x / m_Sprite->pixelSize.y;
    Vec2 size = rect.Size();
    // A rect wider than the sprite loses width, otherwise height: a square sprite in a 200 by 100
    // rect becomes 100 by 100, with 50 free on either side.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const Vec2 centre = rect.Center();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// A fan about the centre. Points are worked out on the square [-1, 1]² and then stretched over
// the rect, so that the angle swept is a share of the turn whatever the rect's proportions.
void UIImage::DrawRadial(DrawList& list, const UIRect& rect, const Sprite& sprite,
                         Color color) const {
    // Draw has already dealt with fills of 0 or less and 1 or more, so the sweep lies strictly
    // between no turn and a whole one.
    const float sweep = 360.0f * m_FillAmount;
    std::vector<Vec2> rim{{0.0f, 1.0f}};
    // The square's corners, clockwise from the top right, at their angles from the top.
    const Vec2 corners[4] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        // Only corners the sweep has passed join the rim. A fill of 0.5 sweeps 180 degrees,
        // passing the corners at 45 and 135, and the end point then falls at the bottom centre.
        if (45.0f + 90.0f * static_cast<float>(i) < sweep) {
            rim.push_back(corners[i]);
        }
    }
    const float radians = sweep * c_DegToRad;
    const Vec2 direction{std::sin(radians), std::cos(radians)};
    // Dividing by the larger component pushes the direction out to the square's edge: at 30
    // degrees (0.5, 0.866) becomes about (0.577, 1). Sine and cosine are never both zero, so the
    // divisor is not either.
    rim.push_back(direction * (1.0f / std::max(std::fabs(direction.x), std::fabs(direction.y))));

    auto vertex = [&](Vec2 n) {
        const Vec2 f{(n.x + 1.0f) * 0.5f, (n.y + 1.0f) * 0.5f};
        const Vec2 at = rect.PointAt(f);
        const Vec2 uv{Lerp(sprite.uvMin.x, sprite.uvMax.x, f.x),
                      Lerp(sprite.uvMin.y, sprite.uvMax.y, f.y)};
        return DrawVertex{{at.x, at.y, 0.0f}, uv, color};
    };
    // Vertex 0 is the centre that all triangles share. The rim has at least its start and end
    // points, so there is at least one triangle.
    std::vector<DrawVertex> vertices{vertex({0.0f, 0.0f})};
    std::vector<std::uint32_t> indices;
    for (const Vec2 point : rim) {
        vertices.push_back(vertex(point));
    }
    // The rim runs clockwise; each triangle is given counter-clockwise.
    for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0u, i + 1, i});
    }
    list.AddTriangles(DrawSpace::Screen, sprite.texture, vertices, indices);
}

} // namespace engine
