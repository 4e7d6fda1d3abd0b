#pragma once

#include "services/HapticService.h"

namespace services {

// The desktop's haptics: a computer has no haptic engine and nothing to vibrate, so every
// pulse is quietly dropped (nothing is written either: the game asks for hundreds a level).
class DesktopHaptics final : public HapticService {
public:
    void Haptic(HapticTypes type, bool fallbackToVibration) override;
};

} // namespace services
