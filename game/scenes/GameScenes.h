#pragma once

namespace engine {
class SceneManager;
class Scene;
} // namespace engine

// The game's two scenes, composed in code.
namespace GameScenes {

// Registers "launcher_01" and "game_01" with the scene manager.
void Register(engine::SceneManager& scenes);

void BuildLauncher(engine::Scene& scene);
void BuildGame(engine::Scene& scene);

} // namespace GameScenes
