#pragma once

#include "services/PublisherScreens.h"
#include "services/PublisherServices.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace services {

// The publisher services as this game runs them offline, on the player's own device:
// - there is no ad network: no interstitial, rewarded video or banner is ever ready, and every
//   callback still runs at once; for testers, stand-in ads (the local cards of
//   PublisherScreens, and the banner bar) can be switched on from the start or at run time;
// - game-started and game-finished events are appended as JSON lines to analytics.jsonl in the
//   data directory;
// - the player's cohort is one of the test cohorts, kept in the settings store under the
//   services' own key as its index in that list (the store holds numbers only); a cohort
//   given on the command line overrides it for the run;
// - consent: the game runs no tracking of its own, so consent does not apply, unless the
//   options say it does (to try the consent screens and buttons); the consent banner is a
//   notice, shown once per install.
class LocalPublisher final : public PublisherServices {
public:
    struct Options {
        std::filesystem::path dataDirectory;
        std::vector<std::string> testCohorts;
        std::string cohortOverride; // from the command line; empty: the stored cohort
        bool testAds = false;       // the stand-in ads, for testers
        std::unique_ptr<PublisherScreens> screens; // null: ImmediateScreens
        // The answer to IsConsentApplicable.
        bool consentApplies = false;
    };

    static constexpr const char* c_CohortKey = "publisher.cohortIndex";
    // Set once the consent notice has been shown: it shows once per install.
    static constexpr const char* c_ConsentNoticeKey = "publisher.consentNoticeShown";
    // The debug panel's category of the stand-in ads' switch, beside the game's other tools.
    static constexpr const char* c_DebugCategory = "UTILITIES";

    explicit LocalPublisher(Options options);

    // Registers the debug panel's switch of the stand-in ads ("TestAds", c_DebugCategory); it
    // acts on the installed publisher (services::Services) when that is a LocalPublisher.
    static void RegisterDebugOptions();

    bool GetTestAds() const { return m_Options.testAds; }
    // Switches the stand-in ads on or off for the rest of the run: on shows the banner at once,
    // off takes it down. A card already on screen finishes as it would have.
    void SetTestAds(bool on);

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

    const std::filesystem::path& GetAnalyticsFile() const { return m_AnalyticsFile; }

private:
    // Appends one JSON line to the analytics log; the first failure is warned about, once.
    void AppendEvent(const nlohmann::json& event);

    Options m_Options;
    std::filesystem::path m_AnalyticsFile;
    bool m_AnalyticsWarned = false;
    std::string m_SessionCohort; // a cohort set this run that is not in the test list
};

} // namespace services
