#pragma once

namespace engine {
class Scene;
} // namespace engine

// The game scene's user interface, composed in code as an editor would lay it out.
namespace GameUI {

// Creates the canvas (1080 × 1920 reference units, portrait), the pointer router and every
// screen: HUD, in-play settings gear (which makes the settings popup), flying reward icons,
// main menu, world progress view, extra-balls offer, settings button, tutorial hint, lose,
// win and settings screens, the tutorial manager and the menu router. Call it from the game
// scene's recipe, once.
void Build(engine::Scene& scene);

} // namespace GameUI
