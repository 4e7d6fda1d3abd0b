#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneManager;
} // namespace engine

// The engine demo scenes that `--demo NAME` runs instead of the game.
namespace Demos {

std::vector<std::string> Names();
// Registers the demo's scene and answers its scene name; empty for an unknown demo.
std::string Register(engine::SceneManager& scenes, const std::string& name);

} // namespace Demos
