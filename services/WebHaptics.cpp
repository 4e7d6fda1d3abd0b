/*
 * Looks up the vibration pattern for a pulse type in constant arrays and passes it as a view to
 * the function given at construction. The arrays live as long as the program, so the span stays
 * valid even if that function keeps it.
 */
#include "services/WebHaptics.h"

#include <cassert>

namespace services {

namespace {

constexpr int c_Selection[] = {8};
constexpr int c_Success[] = {15, 60, 25};
constexpr int c_Warning[] = {30, 80, 30};
constexpr int c_Failure[] = {35, 50, 35, 50, 35};
constexpr int c_Light[] = {10};
constexpr int c_Medium[] = {20};
constexpr int c_Heavy[] = {35};

std::span<const int> PatternOf(HapticTypes type) {
    switch (type) {
    case HapticTypes::Selection:
        return c_Selection;
    case HapticTypes::Success:
        return c_Success;
    case HapticTypes::Warning:
        return c_Warning;
    case HapticTypes::Failure:
        return c_Failure;
    case HapticTypes::LightImpact:
        return c_Light;
    case HapticTypes::MediumImpact:
        return c_Medium;
    case HapticTypes::HeavyImpact:
        return c_Heavy;
    case HapticTypes::None:
        break;
    }
    // None ends here, as would a value outside the enum; the empty span makes Haptic skip the
    // vibrator.
    return {};
}

} // namespace

WebHaptics::WebHaptics(Vibrator vibrate)
    : m_Vibrate(std::move(vibrate)) {
    assert(m_Vibrate && "WebHaptics needs a vibrator: pass engine::Vibrate");
}

void WebHaptics::Haptic(HapticTypes type, bool) {
    const std::span<const int> pattern = PatternOf(type);
    if (!pattern.empty()) {
        m_Vibrate(pattern);
    }
}

} // namespace services
