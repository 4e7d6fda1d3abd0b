/*
 * Builds UI widgets in layers. Node and Fill create the bare rects; Image and Text put one graphic
 * on a Node; RoundedButton and Switch assemble several of these under one root. Nothing is kept
 * here: each builder returns a reference to a part it has just added under `parent`, so callers
 * can go on adjusting it.
 */
#include "game/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Widgets {

engine::RectTransform& Node(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), parent);
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its full size.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::RectTransform& Fill(std::string name, engine::Transform& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), parent);
    rect.FillParent();
    return rect;
}

engine::UIImage& Image(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color,
                       std::string_view sprite, float corner) {
    engine::RectTransform& rect = Node(std::move(name), parent, anchor, position, size);
    auto& image = rect.GetGameObject().AddComponent<engine::UIImage>();
    image.SetColor(color);
    // Off by default so that decoration does not take taps meant for what lies behind it; a caller
    // that needs hits turns it back on, as RoundedButton does for its face.
    image.SetRaycastTarget(false);
    if (!sprite.empty()) {
        image.SetSprite(engine::SpriteLibrary::Get(sprite));
        if (sprite == "rounded") {
            image.SetType(engine::UIImage::Type::Sliced);
            // Scales the sprite's own border to the corner asked for: a corner of 48 on a border
            // of 96 gives 0.5. The border must not be zero.
            image.SetCornerScale(corner / image.GetSprite()->border);
        } else {
            image.SetPreserveAspect(true);
        }
    }
    return image;
}

engine::UIText& Text(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size, std::string text, float fontSize,
                     engine::Color color, bool bold) {
    engine::RectTransform& rect = Node(std::move(name), parent, anchor, position, size);
    auto& label = rect.GetGameObject().AddComponent<engine::UIText>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    if (bold) {
        label.SetFont(engine::Font::Bold());
    }
    return label;
}

engine::Button& RoundedButton(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, engine::Color color,
                              std::string label, float fontSize, engine::Color labelColor) {
    // Half the height makes the ends fully round, capped at 60: a height of 100 gives 50, a height
    // of 160 gives 60.
    const float corner = size.y * 0.5f < 60.0f ? size.y * 0.5f : 60.0f;
    engine::RectTransform& rect = Node(std::move(name), parent, anchor, position, size);
    engine::Transform& root = rect.GetTransform();
    // The shadow sits under the face, a little lower, and presses with it.
    Image("Shadow", root, {0.5f, 0.5f}, {0, -10}, size, Palette::c_Shadow, "rounded", corner);
    engine::UIImage& face =
        Image("Face", root, {0.5f, 0.5f}, {0, 0}, size, color, "rounded", corner);
    // The root has no image of its own and the shadow ignores the pointer, so the face takes the
    // taps for the button.
    face.SetRaycastTarget(true);
    Text("Label", root, {0.5f, 0.5f}, {0, 2}, size, std::move(label), fontSize, labelColor, true);
    return rect.GetGameObject().AddComponent<engine::Button>();
}

engine::UIImage& Switch(engine::Toggle& toggle, engine::Transform& parent, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Color litColor) {
    constexpr engine::Vec2 c_Track{200, 104};
    constexpr float c_Knob = 80.0f;
    // How far the knob's centre moves from the middle: (200 - 104) / 2 = 48. At that point its
    // edge is at 48 + 40 = 88, which leaves 12 units to the track's end, the same gap as above and
    // below it.
    constexpr float c_Travel = (c_Track.x - c_Track.y) / 2;
    engine::Transform& root = Node("Switch", parent, anchor, position, c_Track).GetTransform();
    Image("Track", root, c_Centre, {}, c_Track, Palette::c_SwitchOff, "rounded", c_Track.y / 2);
    engine::UIImage& lit =
        Image("Lit", root, c_Centre, {}, c_Track, litColor, "rounded", c_Track.y / 2);
    engine::RectTransform& knob = Node("Knob", root, c_Centre, {}, {c_Knob, c_Knob});
    Image("Shadow", knob.GetTransform(), c_Centre, {0, -4}, {c_Knob, c_Knob}, Palette::c_Shadow,
          "circle");
    Image("Face", knob.GetTransform(), c_Centre, {}, {c_Knob, c_Knob}, Palette::c_White, "circle");
    toggle.SetGraphic(&lit);
    // The knob node carries both its shadow and its face, so moving this one rect moves the two
    // together.
    toggle.SetHandle(&knob, {-c_Travel, 0}, {c_Travel, 0});
    return lit;
}

} // namespace Widgets
