#pragma once

namespace engine {
class Transform;
} // namespace engine

// The in-play settings gear: a small button at the HUD's top right that opens the settings
// popup (game/ui/settings), shown while a game is being played (SettingsGearView). The popup
// is the level's pause menu (PauseMenu, on the gear's layer).
namespace SettingsGearLayer {

// Adds the gear's layer to the game's canvas, where it stands in the drawing order. Call it
// once, from GameUI::Build.
void Build(engine::Transform& canvas);

} // namespace SettingsGearLayer
