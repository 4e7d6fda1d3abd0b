#pragma once

#include "game/core/SingletonMB.h"
#include "game/level/DeviceRank.h"
#include "game/level/QualityConfig.h"
#include "game/level/QualityTiers.h"

// Scene singleton that hands out the tuning of the device's tier (AutoQuality). The game never
// rates the device, so in play the tier stays VERY_LOW_END and the low configuration is used.
class QualityController : public SingletonMB<QualityController> {
public:
    ::QualityConfig m_Quality_Low;
    ::QualityConfig m_Quality_Mid;
    ::QualityConfig m_Quality_High;

    // Takes the tiers, and hands the current tier's MaxPixelRatio to the engine's screen.
    void SetTiers(const QualityTiers& tiers);

    // The configuration of the current tier, AutoQuality::DeviceQuality(). Consumers read it
    // when they wake or are initialised; a later tier change reaches only later objects.
    const ::QualityConfig& QualityConfig() const;
    // VERY_LOW_END and LOW_END: m_Quality_Low; MID_END: m_Quality_Mid; HIGH_END: m_Quality_High.
    const ::QualityConfig& ConfigFor(DeviceRank rank) const;
};
