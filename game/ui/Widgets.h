#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Toggle;
class Transform;
class RectTransform;
class UIImage;
class UIText;
} // namespace engine

// Builders for the widgets the screens are made of, in reference units (1080 × 1920 portrait),
// with the game's look: rounded panels and buttons, DejaVu text, a bright palette.
namespace Widgets {

// The palette every screen draws from.
namespace Palette {
inline constexpr engine::Color c_Ink = engine::Color::Hex(0x22303C);
inline constexpr engine::Color c_Muted = engine::Color::Hex(0x7A8896);
inline constexpr engine::Color c_White = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color c_Card = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color c_Play = engine::Color::Hex(0xFF7A3D);
inline constexpr engine::Color c_Go = engine::Color::Hex(0x22B573);
inline constexpr engine::Color c_Video = engine::Color::Hex(0x7C4DFF);
inline constexpr engine::Color c_Alert = engine::Color::Hex(0xE5484D);
inline constexpr engine::Color c_Gold = engine::Color::Hex(0xFFC22E);
inline constexpr engine::Color c_StarOff = engine::Color::Hex(0xD9E0E7);
inline constexpr engine::Color c_Backdrop{0.08f, 0.11f, 0.15f, 0.72f};
// Dark enough that white text on it reads at 4.5:1 over the lightest theme.
inline constexpr engine::Color c_Glass{0.08f, 0.11f, 0.15f, 0.62f};
inline constexpr engine::Color c_Shadow{0.0f, 0.0f, 0.0f, 0.22f};
// A switch's track while off: 3:1 against the pale rows it sits on.
inline constexpr engine::Color c_SwitchOff = engine::Color::Hex(0x8794A1);
} // namespace Palette

// Anchors: fractions of the parent rect, from its bottom left.
inline constexpr engine::Vec2 c_Centre{0.5f, 0.5f};
inline constexpr engine::Vec2 c_Top{0.5f, 1.0f};
inline constexpr engine::Vec2 c_TopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 c_TopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 c_Bottom{0.5f, 0.0f};
inline constexpr engine::Vec2 c_BottomLeft{0.0f, 0.0f};

// A UI node pinned at `anchor` (fractions of the parent rect), `position` from there, of
// `size`, pivoted at its centre.
engine::RectTransform& Node(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);
// A UI node stretched over its whole parent.
engine::RectTransform& Fill(std::string name, engine::Transform& parent);

// A decorative image (the pointer goes through it); `sprite` from the SpriteLibrary, empty
// for a plain colour. "rounded" draws 9-sliced with corners of `corner` units.
engine::UIImage& Image(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color,
                       std::string_view sprite = "", float corner = 48.0f);
// A text; bold for titles and numbers.
engine::UIText& Text(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size, std::string text, float fontSize,
                     engine::Color color, bool bold = false);
// A big rounded button with a soft shadow and a centred label; its object is `name`.
engine::Button& RoundedButton(std::string name, engine::Transform& parent, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, engine::Color color,
                              std::string label, float fontSize,
                              engine::Color labelColor = Palette::c_White);

// A sliding switch for `toggle`, centred at `position` under `parent`: a grey track, its lit
// face in `litColor` (shown while on) and a white knob that sits at the left end while off
// and at the right end while on. Returns the lit face (for a theme tint).
engine::UIImage& Switch(engine::Toggle& toggle, engine::Transform& parent, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Color litColor = Palette::c_Go);

} // namespace Widgets
