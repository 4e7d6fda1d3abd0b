#pragma once

#include "services/HapticService.h"
#include "services/PublisherServices.h"

#include <memory>

namespace services {

// The outside services installed for this run. The application (or a test) installs them at
// start; the game reaches them from class-wide hooks. Until something is installed, a
// recording implementation that completes every callback at once answers.
class Services {
public:
    static PublisherServices& Publisher();
    // Installs `publisher` for the rest of the run (null: back to the recording default).
    static void SetPublisher(std::unique_ptr<PublisherServices> publisher);

    // The device's haptic feedback; the desktop backend, which does nothing, until another is
    // installed.
    static HapticService& Haptics();
    // Installs `haptics` for the rest of the run (null: back to the desktop backend).
    static void SetHaptics(std::unique_ptr<HapticService> haptics);
};

} // namespace services
