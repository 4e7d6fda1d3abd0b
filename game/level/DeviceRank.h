#pragma once

// The device tier, from weakest to strongest; the number is the tier's quality level.
enum class DeviceRank { VERY_LOW_END = 0, LOW_END = 1, MID_END = 2, HIGH_END = 3 };

// The tier's name as the device-quality readout shows it ("MID_END").
constexpr const char* DeviceRankName(DeviceRank rank) {
    switch (rank) {
    case DeviceRank::VERY_LOW_END:
        return "VERY_LOW_END";
    case DeviceRank::LOW_END:
        return "LOW_END";
    case DeviceRank::MID_END:
        return "MID_END";
    case DeviceRank::HIGH_END:
        return "HIGH_END";
    }
    return "";
}
