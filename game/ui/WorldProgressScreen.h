#pragma once

namespace engine {
class Transform;
} // namespace engine

// The world progress view, composed in code: "World N" over the row of level slots between
// the menu's title card and its Play button, and the compact label shown below the HUD's top
// bar once the game starts.
namespace WorldProgressScreen {

// Adds the view's layer under `canvas`; call it once, from GameUI.
void Build(engine::Transform& canvas);

} // namespace WorldProgressScreen
