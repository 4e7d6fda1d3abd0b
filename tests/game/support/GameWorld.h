/*
 * Installs recording publisher and haptics services in the global Services for the lifetime of a
 * test world, so that a test can read back what game code sent to them.
 */
#pragma once

#include "services/RecordingHaptics.h"
#include "services/RecordingPublisher.h"
#include "services/Services.h"
#include "support/TestWorld.h"

// A test world for game classes: the headless engine plus recording publisher services and
// haptics, reachable for assertions and settings.
class GameWorld : public test::TestWorld {
public:
    GameWorld() {
        auto publisher = std::make_unique<services::RecordingPublisher>();
        // Kept before ownership moves to Services, which needs the pointer's owner handed over.
        m_Publisher = publisher.get();
        services::Services::SetPublisher(std::move(publisher));
        auto haptics = std::make_unique<services::RecordingHaptics>();
        m_Haptics = haptics.get();
        services::Services::SetHaptics(std::move(haptics));
    }
    // Runs before the base class is destroyed; the raw pointers must not be used afterwards.
    ~GameWorld() {
        services::Services::SetPublisher(nullptr);
        services::Services::SetHaptics(nullptr);
    }

    services::RecordingPublisher& GetPublisher() { return *m_Publisher; }
    services::RecordingHaptics& GetHaptics() { return *m_Haptics; }
    engine::SettingsStore& GetStore() { return GetEngine().GetStore(); }

private:
    services::RecordingPublisher* m_Publisher;
    services::RecordingHaptics* m_Haptics;
};
