#pragma once

#include "game/core/SingletonMB.h"
#include "services/HapticService.h"

// Sends haptic pulses to the device's haptic feedback (services::Services::Haptics) when
// vibration is switched on, at least m_HapticFrequency apart so that a shower of balls does
// not become a continuous buzz. Pulses that come too soon are dropped, not queued.
//
// The switch and the spacing are class-wide: the pulse operations work with or without an
// instance in the scene. Times are game time (engine Time::GetTime), in seconds.
class HapticManager : public SingletonMB<HapticManager> {
public:
    // The vibration switch; mirrors the stored "switchVibrate". Reloaded on the first frame
    // of every HapticManager; tests set it directly.
    static inline bool canVibrate = false;
    // Game time of the last pulse sent. It starts at 0, so nothing is sent in the first
    // m_HapticFrequency seconds after launch. Tests set it to suit the engine they run.
    static inline float m_LastHaptic = 0.0f;
    // Shortest spacing between two pulses.
    static inline float m_HapticFrequency = 0.6f;

    // Medium beats still queued, and the game time at which the next may go.
    int m_NbrMediumHaptic = 0;
    float m_TimingBeat = 0.0f;

    // Flips the switch and stores it (1 on, 0 off); the settings screen's vibration button.
    static void SwitchOnOff();
    // Reloads the switch: on when the stored "switchVibrate" is 1, off for any other value.
    void refreshIsMute();

    // True once m_HapticFrequency has passed since the last pulse.
    static bool IsHapticReady();

    // One pulse each, sent only when vibration is on and the last pulse is far enough back.
    static void Soft();        // LightImpact
    static void ImpactLight(); // LightImpact
    static void ImpactMedium();
    static void ImpactHeavy();
    static void Success();
    static void Failure();

    // Queues one medium beat when vibration is on. Queued beats go one per 0.02 s, each
    // through ImpactMedium, so those inside the spacing window are used up without a pulse.
    void ImpactMediumBeat();

protected:
    // Writes "switchVibrate" = 0 when it is missing (vibration is off by default).
    void OnWake() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    static constexpr float c_BeatInterval = 0.02f;

    static void Pulse(services::HapticTypes type);
};
