#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// What the game asks of the publisher's outside services: ads, analytics events, the
// player's A/B cohort and consent. Every callback runs on the main thread, exactly once per
// request, also when nothing was shown (no ad ready, no consent needed).
class PublisherServices {
public:
    virtual ~PublisherServices() = default;

    // A full-screen interstitial; `onClosed` runs once it has closed or when none is shown.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // A rewarded video; `onDone` says whether it was watched to the end.
    virtual void ShowRewardedVideo(std::function<void(bool watched)> onDone) = 0;
    // Shows the banner; `onShown` receives its height in pixels once displayed, 0 when there
    // is no banner to show.
    virtual void ShowBanner(std::function<void(float height)> onShown) = 0;

    // Analytics: a game started at `level` (decimal text), and a game finished.
    virtual void GameStarted(const std::string& level) = 0;
    virtual void GameFinished(bool levelComplete, float score, const std::string& level) = 0;

    // The player's A/B cohort name (empty: none), the names testers can pick from, and
    // setting it (later queries answer the new name).
    virtual std::string GetCohort() = 0;
    virtual std::vector<std::string> GetTestCohorts() = 0;
    virtual void SetCohort(const std::string& cohort) = 0;

    virtual void ShowConsentBanner() = 0;
    virtual void IsConsentApplicable(std::function<void(bool applicable)> onAnswer) = 0;
    virtual void ShowConsentSettings() = 0;
};

} // namespace services
