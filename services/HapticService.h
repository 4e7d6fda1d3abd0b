#pragma once

namespace services {

// The kinds of haptic pulse the game asks for. The values are fixed: they are the ones the
// platforms' haptic engines are given.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// The device's haptic feedback. What each type feels like, and what a device without a
// haptic engine does, is up to the backend. Main thread only.
class HapticService {
public:
    virtual ~HapticService() = default;

    // One pulse of `type`. With `fallbackToVibration`, a device that has no haptic engine
    // vibrates plainly instead; otherwise it does nothing.
    virtual void Haptic(HapticTypes type, bool fallbackToVibration) = 0;
};

} // namespace services
