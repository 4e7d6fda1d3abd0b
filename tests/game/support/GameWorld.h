#pragma once

#include "services/RecordingPublisher.h"
#include "services/Services.h"
#include "support/TestWorld.h"

// A test world for game classes: the headless engine plus recording publisher services,
// reachable for assertions and settings.
class GameWorld : public test::TestWorld {
public:
    GameWorld() {
        auto publisher = std::make_unique<services::RecordingPublisher>();
        m_Publisher = publisher.get();
        services::Services::SetPublisher(std::move(publisher));
    }
    ~GameWorld() { services::Services::SetPublisher(nullptr); }

    services::RecordingPublisher& GetPublisher() { return *m_Publisher; }
    engine::SettingsStore& GetStore() { return GetEngine().GetStore(); }

private:
    services::RecordingPublisher* m_Publisher;
};
