#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <optional>

namespace engine {

// A picture or a plain colour filling its object's rect: panels, icons, gauges.
//
// Without a sprite it is a rectangle of its colour; with one, the sprite tinted by the colour.
// How the rect is filled:
//   Simple  the sprite stretched over the rect (or fitted inside, with preserve aspect);
//   Sliced  nine pieces whose corners keep the sprite's border (times the corner scale, in
//           reference units): panels and buttons of the "rounded" sprite;
//   Filled  only a part, the fill amount: from the left (Horizontal), from the bottom
//           (Vertical), or a wedge from the top, clockwise, about the centre (Radial360).
// The whole rect takes raycasts either way; an image is a raycast target unless told not to.
// GetFillAmount/SetFillAmount make it tweenable with tween::Fill.
class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    UIImage()
        : Graphic(true) {}

    const std::optional<Sprite>& GetSprite() const { return m_Sprite; }
    // Empty: a plain colour.
    void SetSprite(std::optional<Sprite> sprite) {
        m_Sprite = sprite;
        MarkValueChanged();
    }

    Type GetType() const { return m_Type; }
    void SetType(Type type) { SetDrawn(m_Type, type); }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { SetDrawn(m_FillMethod, method); }
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1]; used by the Filled type.
    void SetFillAmount(float amount);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    // Simple and Filled: the sprite keeps its proportions, as large as fits, centred.
    void SetPreserveAspect(bool preserve) { SetDrawn(m_PreserveAspect, preserve); }
    float GetCornerScale() const { return m_CornerScale; }
    // Sliced: reference units per sprite border pixel (1 by default).
    void SetCornerScale(float scale) { SetDrawn(m_CornerScale, scale); }

protected:
    void Draw(DrawList& list, const UIRect& rect, Color tint) const override;

private:
    UIRect FittedRect(const UIRect& rect) const;
    void DrawRadial(DrawList& list, const UIRect& rect, const Sprite& sprite, Color color) const;

    std::optional<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    bool m_PreserveAspect = false;
    float m_CornerScale = 1.0f;
};

} // namespace engine
