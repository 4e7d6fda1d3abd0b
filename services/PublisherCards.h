#pragma once

#include "engine/core/Object.h"
#include "services/PublisherScreens.h"

namespace engine {
class Canvas;
}

namespace services {

// The local publisher's cards, drawn with the engine's UI on top of the game: a full-screen
// interstitial with a short countdown and a close button, a rewarded video that can be watched
// to the end or skipped, the banner bar, and the consent screens. Cards are kept across scene
// loads and count down on real time, so a reload or a paused game does not cut them short.
// Needs a RenderSystem and a UIInput (windowed runs have both).
class PublisherCards final : public PublisherScreens {
public:
    struct Timing {
        float interstitialSeconds = 3.0f; // before the close button shows
        float rewardedSeconds = 5.0f;     // before the reward can be collected
    };

    PublisherCards() = default;
    explicit PublisherCards(Timing timing)
        : m_Timing(timing) {}

    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewardedVideo(std::function<void(bool watched)> onDone) override;
    float ShowBanner() override;
    void HideBanner() override;
    void ShowConsentBanner() override;
    void ShowConsentSettings() override;

    // Height of the banner bar in canvas reference units (1080×1920 portrait).
    static constexpr float c_BannerHeight = 140.0f;

private:
    Timing m_Timing;
    // The banner bar, once shown: showing it again (each game scene asks) reuses it.
    engine::Handle<engine::Canvas> m_Banner;
};

} // namespace services
