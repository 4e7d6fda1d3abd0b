/*
 * Owns the publisher and the haptic backend in function-local statics, each built with its default
 * on first use, so neither depends on the initialisation order of other files. A setter destroys
 * the object it replaces, so references obtained earlier must not be used afterwards.
 */
#include "services/Services.h"

#include "services/DesktopHaptics.h"
#include "services/RecordingPublisher.h"

namespace services {

namespace {

std::unique_ptr<PublisherServices>& publisher() {
    static std::unique_ptr<PublisherServices> installed = std::make_unique<RecordingPublisher>();
    return installed;
}

std::unique_ptr<HapticService>& haptics() {
    static std::unique_ptr<HapticService> installed = std::make_unique<DesktopHaptics>();
    return installed;
}

} // namespace

PublisherServices& Services::Publisher() {
    return *publisher();
}

void Services::SetPublisher(std::unique_ptr<PublisherServices> installed) {
    // Null is swapped for a default here, which keeps the dereference in Publisher valid.
    publisher() = installed ? std::move(installed) : std::make_unique<RecordingPublisher>();
}

HapticService& Services::Haptics() {
    return *haptics();
}

void Services::SetHaptics(std::unique_ptr<HapticService> installed) {
    haptics() = installed ? std::move(installed) : std::make_unique<DesktopHaptics>();
}

} // namespace services
