/*
 * Holds one process-wide device tier and pushes it into the engine as a quality level and a camera
 * far clip distance. Assessing sets the tier from the device rating and leaves cameras to the next
 * scene load, while stepping up or down updates the active scene at once.
 */
#include "game/level/AutoQuality.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/level/DeviceRating.h"

void AutoQuality::AssessQuality() {
    engine::Engine& engine = engine::Engine::Get();
    engine::Event<engine::Scene&>& loaded = engine.GetScenes().sceneLoaded;
    // The token is static, so asking this engine's event whether it knows the token prevents a
    // second subscription.
    if (!loaded.Contains(m_SceneLoadedToken)) {
        m_SceneLoadedToken = loaded.Add([](engine::Scene& scene) { OnSceneLoaded(scene); });
    }
    m_DeviceQuality = DeviceRating::Current().rank;
    engine.SetQualityLevel(static_cast<int>(m_DeviceQuality));
}

void AutoQuality::IncreaseQuality() {
    if (m_DeviceQuality != DeviceRank::HIGH_END) {
        Step(1);
    }
}

void AutoQuality::DecreaseQuality() {
    if (m_DeviceQuality != DeviceRank::VERY_LOW_END) {
        Step(-1);
    }
}

void AutoQuality::Step(int by) {
    // Relies on consecutive rank numbers: MID_END (2) plus 1 is HIGH_END (3). The callers' end
    // checks keep the result in range, and the tier changes even when no engine exists.
    m_DeviceQuality = static_cast<DeviceRank>(static_cast<int>(m_DeviceQuality) + by);
    if (engine::Engine::Exists()) {
        engine::Engine& engine = engine::Engine::Get();
        engine.SetQualityLevel(static_cast<int>(m_DeviceQuality));
        OnSceneLoaded(engine.GetScenes().GetActiveScene());
    }
}

void AutoQuality::OnSceneLoaded(engine::Scene& scene) {
    const float distance = FarClipDistance(m_DeviceQuality);
    for (engine::GameObject* root : scene.GetRootObjects()) {
        for (engine::Camera* camera : root->GetComponentsInChildren<engine::Camera>()) {
            camera->SetFarClipPlane(distance);
        }
    }
}

float AutoQuality::FarClipDistance(DeviceRank rank) {
    switch (rank) {
    case DeviceRank::LOW_END:
        return LowDistance;
    case DeviceRank::MID_END:
        return MidDistance;
    case DeviceRank::HIGH_END:
        return HighDistance;
    case DeviceRank::VERY_LOW_END:
        break;
    }
    return VeryLowDistance;
}
