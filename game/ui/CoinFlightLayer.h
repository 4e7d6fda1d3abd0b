#pragma once

namespace engine {
class Transform;
} // namespace engine

// The layer the reward icons fly over: the flying-icon view on a widget covering the whole
// screen-space canvas, and its icon template.
namespace CoinFlightLayer {

// Adds the layer under `canvas`; call it once, from GameUI, just after the HUD so that the
// icons pass over it.
void Build(engine::Transform& canvas);

} // namespace CoinFlightLayer
