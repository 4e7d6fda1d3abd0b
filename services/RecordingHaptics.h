#pragma once

#include "services/HapticService.h"

#include <vector>

namespace services {

// Haptics that do nothing and remember every pulse asked for, for tests.
class RecordingHaptics final : public HapticService {
public:
    struct Call {
        HapticTypes type = HapticTypes::None;
        bool fallbackToVibration = false;
    };

    void Haptic(HapticTypes type, bool fallbackToVibration) override;

    const std::vector<Call>& GetCalls() const { return m_Calls; }
    // The types asked for, in order.
    std::vector<HapticTypes> GetTypes() const;
    void ClearCalls() { m_Calls.clear(); }

private:
    std::vector<Call> m_Calls;
};

} // namespace services
