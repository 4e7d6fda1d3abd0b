#pragma once

#include "services/PublisherServices.h"

#include <string>
#include <vector>

namespace services {

// Publisher services that show nothing and remember every call, for tests and headless runs.
// Every callback completes at once; whether a rewarded video is available and whether it is
// watched are settings.
class RecordingPublisher final : public PublisherServices {
public:
    struct Call {
        std::string name;  // "ShowInterstitial", "GameStarted", ...
        std::string level; // analytics calls only
        bool levelComplete = false;
        float score = 0.0f;
    };

    void ShowInterstitial(std::function<void()> onClosed) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool watched)> onDone) override;
    void ShowBanner(std::function<void(float height)> onShown) override;
    void GameStarted(const std::string& level) override;
    void GameFinished(bool levelComplete, float score, const std::string& level) override;
    std::string GetCohort() override;
    std::vector<std::string> GetTestCohorts() override;
    void SetCohort(const std::string& cohort) override;
    void ShowConsentBanner() override;
    void IsConsentApplicable(std::function<void(bool applicable)> onAnswer) override;
    void ShowConsentSettings() override;

    const std::vector<Call>& GetCalls() const { return m_Calls; }
    // The calls of one name, in order.
    std::vector<Call> GetCalls(const std::string& name) const;
    void ClearCalls() { m_Calls.clear(); }

    std::string m_Cohort;
    std::vector<std::string> m_TestCohorts;
    bool m_RewardedAvailable = true;
    bool m_RewardedWatched = true;
    bool m_ConsentApplicable = false;
    float m_BannerHeight = 0.0f;
    // Keeps interstitials open (their callbacks waiting) until CloseInterstitials, as a player
    // watching one would.
    bool m_HoldInterstitials = false;

    // Closes the interstitials held open, oldest first; answers how many.
    int CloseInterstitials();

private:
    void Record(std::string name) {
        Call call;
        call.name = std::move(name);
        m_Calls.push_back(std::move(call));
    }

    std::vector<Call> m_Calls;
    std::vector<std::function<void()>> m_OpenInterstitials;
};

} // namespace services
