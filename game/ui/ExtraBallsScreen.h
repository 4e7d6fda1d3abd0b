#pragma once

namespace engine {
class Scene;
class Transform;
} // namespace engine

// The extra-balls offer of the menu, composed in code: the offer button near the bottom of the
// screen (where the tutorial hint shows; the two never show together) and its manager.
namespace ExtraBallsScreen {

// Adds the offer's layer under `canvas` and the manager to `scene`; call it once, from GameUI.
void Build(engine::Scene& scene, engine::Transform& canvas);

} // namespace ExtraBallsScreen
