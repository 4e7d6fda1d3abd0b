/*
 * Implements the haptic call as a no-op, ignoring both arguments.
 */
#include "services/DesktopHaptics.h"

namespace services {

void DesktopHaptics::Haptic(HapticTypes, bool) {}

} // namespace services
