/*
 * Sends each kind of pulse through one gate, Pulse, which checks the switch and a single shared
 * timestamp. A heavy impact right after a light one is therefore dropped too. Medium beats are
 * counted per instance and fed to the same gate from OnUpdate.
 */
#include "game/feedback/HapticManager.h"

#include "game/core/StoreKeys.h"
#include "services/Services.h"

namespace {

float Now() {
    return engine::Engine::Get().GetTime().GetTime();
}

} // namespace

void HapticManager::OnWake() {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    if (!store.HasKey(StoreKeys::c_SwitchVibrate)) {
        store.SetInt(StoreKeys::c_SwitchVibrate, 0);
    }
}

// Runs after OnWake has filled in a missing setting, and copies the stored value into the
// class-wide switch.
void HapticManager::OnFirstFrame() {
    refreshIsMute();
}

void HapticManager::OnUpdate() {
    // While vibration is off, beats already queued stay queued and resume once it is on again.
    if (!canVibrate || m_NbrMediumHaptic <= 0 || Now() < m_TimingBeat) {
        return;
    }
    // The beat is used up before the gate decides, and at most one goes per frame.
    --m_NbrMediumHaptic;
    m_TimingBeat = Now() + c_BeatInterval;
    ImpactMedium();
}

void HapticManager::SwitchOnOff() {
    canVibrate = !canVibrate;
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_SwitchVibrate, canVibrate ? 1 : 0);
}

void HapticManager::refreshIsMute() {
    canVibrate = engine::Engine::Get().GetStore().GetInt(StoreKeys::c_SwitchVibrate, 0) == 1;
}

bool HapticManager::IsHapticReady() {
    // The comparison is strict, so a pulse exactly at the spacing limit still waits.
    return m_LastHaptic + m_HapticFrequency < Now();
}

void HapticManager::Soft() {
    Pulse(services::HapticTypes::LightImpact);
}
void HapticManager::ImpactLight() {
    Pulse(services::HapticTypes::LightImpact);
}
void HapticManager::ImpactMedium() {
    Pulse(services::HapticTypes::MediumImpact);
}
void HapticManager::ImpactHeavy() {
    Pulse(services::HapticTypes::HeavyImpact);
}
void HapticManager::Success() {
    Pulse(services::HapticTypes::Success);
}
void HapticManager::Failure() {
    Pulse(services::HapticTypes::Failure);
}

void HapticManager::ImpactMediumBeat() {
    if (canVibrate) {
        ++m_NbrMediumHaptic;
    }
}

void HapticManager::Pulse(services::HapticTypes type) {
    if (!canVibrate || !IsHapticReady()) {
        return;
    }
    // Recorded only for pulses that are sent, so dropped ones do not lengthen the wait.
    m_LastHaptic = Now();
    services::Services::Haptics().Haptic(type, false);
}
