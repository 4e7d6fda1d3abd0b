#pragma once

namespace SceneNames {
inline constexpr const char* c_Launcher = "launcher_01"; // the boot scene
inline constexpr const char* c_Game = "game_01";         // one load per level played
} // namespace SceneNames
