/*
 * Answers each publisher request from settings a test fills in beforehand, calling any callback
 * before it returns. Held interstitials are the exception: their callbacks wait in a list until
 * CloseInterstitials runs them. Requests are logged by name in m_Calls, except for the two cohort
 * getters, which leave no entry.
 */
#include "services/RecordingPublisher.h"

namespace services {

void RecordingPublisher::ShowInterstitial(std::function<void()> onClosed) {
    Record("ShowInterstitial");
    if (m_HoldInterstitials) {
        // An empty callback is kept too, so that it counts when the interstitials are closed.
        m_OpenInterstitials.push_back(std::move(onClosed));
    } else if (onClosed) {
        onClosed();
    }
}

int RecordingPublisher::CloseInterstitials() {
    // The list is taken over before any callback runs, so an interstitial held from inside a
    // callback waits for the next call instead of growing the vector this loop walks.
    std::vector<std::function<void()>> open = std::move(m_OpenInterstitials);
    m_OpenInterstitials.clear();
    for (const auto& onClosed : open) {
        if (onClosed) {
            onClosed();
        }
    }
    return static_cast<int>(open.size());
}

bool RecordingPublisher::IsRewardedVideoAvailable() {
    Record("IsRewardedVideoAvailable");
    return m_RewardedAvailable;
}

void RecordingPublisher::ShowRewardedVideo(std::function<void(bool watched)> onDone) {
    Record("ShowRewardedVideo");
    if (onDone) {
        // Unavailable wins over watched: with m_RewardedAvailable false and m_RewardedWatched
        // true, the callback gets false.
        onDone(m_RewardedAvailable && m_RewardedWatched);
    }
}

void RecordingPublisher::ShowBanner(std::function<void(float height)> onShown) {
    Record("ShowBanner");
    if (onShown) {
        onShown(m_BannerHeight);
    }
}

void RecordingPublisher::GameStarted(const std::string& level) {
    m_Calls.push_back({"GameStarted", level, false, 0.0f});
}

void RecordingPublisher::GameFinished(bool levelComplete, float score, const std::string& level) {
    m_Calls.push_back({"GameFinished", level, levelComplete, score});
}

std::string RecordingPublisher::GetCohort() {
    return m_Cohort;
}

std::vector<std::string> RecordingPublisher::GetTestCohorts() {
    return m_TestCohorts;
}

void RecordingPublisher::SetCohort(const std::string& cohort) {
    Record("SetCohort");
    m_Cohort = cohort;
}

void RecordingPublisher::ShowConsentBanner() {
    Record("ShowConsentBanner");
}

void RecordingPublisher::IsConsentApplicable(std::function<void(bool applicable)> onAnswer) {
    Record("IsConsentApplicable");
    if (onAnswer) {
        onAnswer(m_ConsentApplicable);
    }
}

void RecordingPublisher::ShowConsentSettings() {
    Record("ShowConsentSettings");
}

std::vector<RecordingPublisher::Call> RecordingPublisher::GetCalls(const std::string& name) const {
    std::vector<Call> calls;
    for (const Call& call : m_Calls) {
        if (call.name == name) {
            calls.push_back(call);
        }
    }
    return calls;
}

} // namespace services
