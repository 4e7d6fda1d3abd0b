/*
 * Stores one configuration per device tier and picks among them by the current rank.
 */
#include "game/level/QualityController.h"

#include "engine/runtime/Engine.h"
#include "game/level/AutoQuality.h"

void QualityController::SetTiers(const QualityTiers& tiers) {
    m_Quality_Low = tiers.m_Quality_Low;
    m_Quality_Mid = tiers.m_Quality_Mid;
    m_Quality_High = tiers.m_Quality_High;
    // Must follow the three copies, because QualityConfig() here is the method, which returns one
    // of the members just assigned.
    engine::Engine::Get().GetScreen().SetMaxPixelRatio(QualityConfig().MaxPixelRatio);
}

const QualityConfig& QualityController::QualityConfig() const {
    return ConfigFor(AutoQuality::DeviceQuality());
}

const QualityConfig& QualityController::ConfigFor(DeviceRank rank) const {
    switch (rank) {
    case DeviceRank::MID_END:
        return m_Quality_Mid;
    case DeviceRank::HIGH_END:
        return m_Quality_High;
    case DeviceRank::VERY_LOW_END:
    // Both low ranks leave the switch for the shared return below.
    case DeviceRank::LOW_END:
        break;
    }
    return m_Quality_Low;
}
