#pragma once

#include "game/level/DeviceRank.h"

namespace engine {
struct DeviceInfo;
class Scene;
} // namespace engine

// The device tier and what it changes in the engine: the far clip distance of the cameras.
//
// The tier is process-wide (it outlives scene loads). It starts at VERY_LOW_END and changes
// only through AssessQuality, IncreaseQuality and DecreaseQuality, none of which the game
// calls: in play the tier stays VERY_LOW_END and the cameras keep the distance their scene
// gives them.
class AutoQuality {
public:
    // Far clip distances of the tiers, world units.
    static constexpr float HighDistance = 500.0f;
    static constexpr float MidDistance = 250.0f;
    static constexpr float LowDistance = 100.0f;
    static constexpr float VeryLowDistance = 50.0f;

    static DeviceRank DeviceQuality() { return m_DeviceQuality; }

    // Rates `device` (the platform reads it: engine::ReadDeviceInfo), makes its rank the tier
    // and applies it to the active scene, if an engine runs.
    static void AssessQuality(const engine::DeviceInfo& device);
    // One tier up (down) and applied to the active scene; nothing at all at HIGH_END
    // (VERY_LOW_END).
    static void IncreaseQuality();
    static void DecreaseQuality();

    // Gives every active camera under the scene's root objects the tier's far clip distance.
    // The engine has no scene-loaded notification: a scene that follows the tier calls this
    // once its recipe has built it.
    static void OnSceneLoaded(engine::Scene& scene);
    static float FarClipDistance(DeviceRank rank);

private:
    static void Apply();

    static inline DeviceRank m_DeviceQuality = DeviceRank::VERY_LOW_END;
};
