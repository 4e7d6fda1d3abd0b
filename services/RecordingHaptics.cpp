/*
 * Keeps each requested pulse in a list, with its fallback flag, and hands back the types alone in
 * call order, repeats included.
 */
#include "services/RecordingHaptics.h"

namespace services {

void RecordingHaptics::Haptic(HapticTypes type, bool fallbackToVibration) {
    m_Calls.push_back({type, fallbackToVibration});
}

std::vector<HapticTypes> RecordingHaptics::GetTypes() const {
    std::vector<HapticTypes> types;
    types.reserve(m_Calls.size());
    for (const Call& call : m_Calls) {
        types.push_back(call.type);
    }
    return types;
}

} // namespace services
