#include "services/Services.h"

#include "services/RecordingPublisher.h"

namespace services {

namespace {

std::unique_ptr<PublisherServices>& publisher() {
    static std::unique_ptr<PublisherServices> installed = std::make_unique<RecordingPublisher>();
    return installed;
}

} // namespace

PublisherServices& Services::Publisher() {
    return *publisher();
}

void Services::SetPublisher(std::unique_ptr<PublisherServices> installed) {
    publisher() = installed ? std::move(installed) : std::make_unique<RecordingPublisher>();
}

} // namespace services
