#pragma once

#include "services/HapticService.h"

#include <functional>
#include <span>

namespace services {

// The web's haptics: each pulse is a short vibration pattern (milliseconds, vibration first,
// then pause, vibration...), given to the browser's vibration API, the only haptic engine a page
// has; so `fallbackToVibration` changes nothing.
//
//   Selection     8                  LightImpact   10
//   Success       15, 60, 25         MediumImpact  20
//   Warning       30, 80, 30         HeavyImpact   35
//   Failure       35, 50, 35, 50, 35 None          no vibration
//
// Every pattern ends well within the 0.6 s the game leaves between two pulses.
class WebHaptics final : public HapticService {
public:
    using Vibrator = std::function<void(std::span<const int> pattern)>;

    // Vibrates through `vibrate` (not null); on the web, engine::Vibrate
    // (engine/platform/Vibration.h).
    explicit WebHaptics(Vibrator vibrate);

    void Haptic(HapticTypes type, bool fallbackToVibration) override;

private:
    Vibrator m_Vibrate;
};

} // namespace services
