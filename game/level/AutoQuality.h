#pragma once

#include "engine/core/Event.h"
#include "game/level/DeviceRank.h"

namespace engine {
class Scene;
} // namespace engine

// The device tier and what it changes in the engine: its quality level and the far clip
// distance of the cameras.
//
// The tier is process-wide (it outlives scene loads). It starts at VERY_LOW_END and changes
// only through AssessQuality, IncreaseQuality and DecreaseQuality, none of which the game
// calls: in play the tier stays VERY_LOW_END, and the engine's quality level and the cameras'
// far clip distances stay as the scenes set them. The debug panel shows what the device would
// rate as (DeviceRating::Current) beside it.
class AutoQuality {
public:
    // Far clip distances of the tiers, world units.
    static constexpr float HighDistance = 500.0f;
    static constexpr float MidDistance = 250.0f;
    static constexpr float LowDistance = 100.0f;
    static constexpr float VeryLowDistance = 50.0f;

    static DeviceRank DeviceQuality() { return m_DeviceQuality; }

    // Rates the running device (DeviceRating::Current) and makes its rank the tier: the
    // engine's quality level becomes the tier number, and from the next scene load on every
    // loaded scene's cameras get the tier's far clip distance (OnSceneLoaded follows the
    // engine's scene-loaded notification; subscribed once per engine however often this runs).
    // Needs a running engine.
    static void AssessQuality();
    // One tier up (down): the engine's quality level follows and the active scene's cameras
    // get the new distance. Nothing at all at HIGH_END (VERY_LOW_END).
    static void IncreaseQuality();
    static void DecreaseQuality();

    // Gives every active camera under the scene's root objects the tier's far clip distance.
    static void OnSceneLoaded(engine::Scene& scene);
    static float FarClipDistance(DeviceRank rank);

private:
    static void Step(int by);

    static inline DeviceRank m_DeviceQuality = DeviceRank::VERY_LOW_END;
    static inline engine::Event<engine::Scene&>::Token m_SceneLoadedToken = 0;
};
