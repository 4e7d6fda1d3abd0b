#include "game/level/AutoQuality.h"

#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "game/level/DeviceRating.h"

void AutoQuality::AssessQuality(const engine::DeviceInfo& device) {
    m_DeviceQuality = DeviceRating::Rate(device).rank;
    Apply();
}

void AutoQuality::IncreaseQuality() {
    if (m_DeviceQuality == DeviceRank::HIGH_END) {
        return;
    }
    m_DeviceQuality = static_cast<DeviceRank>(static_cast<int>(m_DeviceQuality) + 1);
    Apply();
}

void AutoQuality::DecreaseQuality() {
    if (m_DeviceQuality == DeviceRank::VERY_LOW_END) {
        return;
    }
    m_DeviceQuality = static_cast<DeviceRank>(static_cast<int>(m_DeviceQuality) - 1);
    Apply();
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

void AutoQuality::Apply() {
    if (engine::Engine::Exists()) {
        OnSceneLoaded(engine::Engine::Get().GetScenes().GetActiveScene());
    }
}
