#pragma once

#include <functional>

namespace services {

// How the local publisher services show their cards: full-screen interstitials and rewarded
// videos, the banner and the consent screens. Windowed runs draw real screens; headless runs
// answer at once (ImmediateScreens). Each callback runs exactly once.
class PublisherScreens {
public:
    virtual ~PublisherScreens() = default;

    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    virtual void ShowRewardedVideo(std::function<void(bool watched)> onDone) = 0;
    // Shows the banner bar and answers its height in pixels.
    virtual float ShowBanner() = 0;
    // Takes the banner bar down, if it is shown.
    virtual void HideBanner() = 0;
    virtual void ShowConsentBanner() = 0;
    virtual void ShowConsentSettings() = 0;
};

// Screens that show nothing and complete every request at once, as configured.
class ImmediateScreens final : public PublisherScreens {
public:
    explicit ImmediateScreens(bool rewardedWatched = false)
        : m_RewardedWatched(rewardedWatched) {}

    void ShowInterstitial(std::function<void()> onClosed) override { onClosed(); }
    void ShowRewardedVideo(std::function<void(bool watched)> onDone) override {
        onDone(m_RewardedWatched);
    }
    float ShowBanner() override { return 0.0f; }
    void HideBanner() override {}
    void ShowConsentBanner() override {}
    void ShowConsentSettings() override {}

private:
    bool m_RewardedWatched;
};

} // namespace services
