/*
 * Plays the publisher's part on the local machine. Ad requests go to a screens object while test
 * ads are on; while they are off, the callbacks run at once with nothing shown. Analytics events
 * are appended to a file as one JSON line each. The chosen test cohort and the mark that the
 * consent notice was shown live in the engine's settings store.
 */
#include "services/LocalPublisher.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/runtime/Engine.h"
#include "services/DebugOptions.h"
#include "services/Services.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace services {

// The path is built from m_Options because the parameter has been moved from by then; this needs
// m_Options declared before m_AnalyticsFile.
LocalPublisher::LocalPublisher(Options options)
    : m_Options(std::move(options))
    , m_AnalyticsFile(m_Options.dataDirectory / "analytics.jsonl") {
    // Later calls use screens without a null check, so a null one is replaced here.
    if (!m_Options.screens) {
        m_Options.screens = std::make_unique<ImmediateScreens>();
    }
}

void LocalPublisher::RegisterDebugOptions() {
    // The publisher is looked up at each use: the installed one can be replaced (tests do).
    const auto installed = [] { return dynamic_cast<LocalPublisher*>(&Services::Publisher()); };
    DebugOption testAds{
        .name = "TestAds", .category = c_DebugCategory, .kind = DebugOption::Kind::Switch};
    testAds.getSwitch = [installed] {
        // With another kind of publisher installed the cast gives null: the switch reads off and
        // setting it does nothing.
        const LocalPublisher* publisher = installed();
        return publisher && publisher->GetTestAds();
    };
    testAds.setSwitch = [installed](bool on) {
        if (LocalPublisher* publisher = installed()) {
            publisher->SetTestAds(on);
        }
    };
    DebugOptions::Register("LocalPublisher", {std::move(testAds)});
}

void LocalPublisher::SetTestAds(bool on) {
    // Only a change reaches the screens, so repeating a value does not show or hide the banner
    // again.
    if (on == m_Options.testAds) {
        return;
    }
    m_Options.testAds = on;
    if (on) {
        m_Options.screens->ShowBanner();
    } else {
        m_Options.screens->HideBanner();
    }
}

void LocalPublisher::ShowInterstitial(std::function<void()> onClosed) {
    // The game relies on the callback also when nothing is shown.
    if (!m_Options.testAds) {
        onClosed();
        return;
    }
    m_Options.screens->ShowInterstitial(std::move(onClosed));
}

bool LocalPublisher::IsRewardedVideoAvailable() {
    return m_Options.testAds;
}

void LocalPublisher::ShowRewardedVideo(std::function<void(bool watched)> onDone) {
    if (!m_Options.testAds) {
        onDone(false);
        return;
    }
    m_Options.screens->ShowRewardedVideo(std::move(onDone));
}

void LocalPublisher::ShowBanner(std::function<void(float height)> onShown) {
    // With test ads off the height is 0 and the callback still runs. Unlike the other ad
    // callbacks, this one may be empty.
    const float height = m_Options.testAds ? m_Options.screens->ShowBanner() : 0.0f;
    if (onShown) {
        onShown(height);
    }
}

void LocalPublisher::AppendEvent(const nlohmann::json& event) {
    // The error is not checked: if the folder cannot be made, opening the file fails below and is
    // reported there.
    std::error_code error;
    std::filesystem::create_directories(m_AnalyticsFile.parent_path(), error);
    // A symlink in its place is refused: the log would grow whatever file it points to.
    std::string reason;
    engine::OutputFile file =
        engine::OutputFile::Open(m_AnalyticsFile, engine::OutputFile::Mode::Append, reason,
                                 engine::OutputFile::Links::Refuse);
    // Text that is not UTF-8 (a level name from elsewhere) is written with U+FFFD in its place.
    const std::string line =
        event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // The chain stops at the first step that fails, so the reason belongs to that step. The
    // warning is logged once per publisher, while later events are still tried.
    if ((!file.IsOpen() || !file.Write(line, reason) || !file.Close(reason)) &&
        !m_AnalyticsWarned) {
        m_AnalyticsWarned = true;
        engine::Log::Warning("Analytics events not written to " + m_AnalyticsFile.string() +
                             ": it " + reason);
    }
}

void LocalPublisher::GameStarted(const std::string& level) {
    AppendEvent(nlohmann::json{{"event", "game_started"}, {"level", level}});
}

void LocalPublisher::GameFinished(bool levelComplete, float score, const std::string& level) {
    AppendEvent(nlohmann::json{{"event", "game_finished"},
                               {"level", level},
                               {"levelComplete", levelComplete},
                               {"score", score}});
}

std::string LocalPublisher::GetCohort() {
    // The override wins, then a name set for this run, then the stored test cohort.
    if (!m_Options.cohortOverride.empty()) {
        return m_Options.cohortOverride;
    }
    if (!m_SessionCohort.empty()) {
        return m_SessionCohort;
    }
    // The store holds an index into testCohorts, not a name. With three cohorts a stored 2 gives
    // the last one, while 3, or the -1 read when nothing is stored, gives an empty string.
    const int index = engine::Engine::Get().GetStore().GetInt(c_CohortKey, -1);
    const auto& cohorts = m_Options.testCohorts;
    return index >= 0 && index < static_cast<int>(cohorts.size()) ? cohorts[index] : std::string();
}

std::vector<std::string> LocalPublisher::GetTestCohorts() {
    return m_Options.testCohorts;
}

void LocalPublisher::SetCohort(const std::string& cohort) {
    // GetCohort looks at the override first, so it must go for the new choice to take effect.
    m_Options.cohortOverride.clear();
    const auto& cohorts = m_Options.testCohorts;
    const auto found = std::find(cohorts.begin(), cohorts.end(), cohort);
    if (found == cohorts.end()) {
        // Only test cohorts can be kept; another name holds for this run.
        m_SessionCohort = cohort;
        // Without this the next run would return to the test cohort stored earlier.
        engine::Engine::Get().GetStore().DeleteKey(c_CohortKey);
        return;
    }
    // A leftover session name would hide the stored index in GetCohort.
    m_SessionCohort.clear();
    engine::Engine::Get().GetStore().SetInt(c_CohortKey, static_cast<int>(found - cohorts.begin()));
}

void LocalPublisher::ShowConsentBanner() {
    // A notice, not a question: shown on the first menu of an install and never again.
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    if (store.GetInt(c_ConsentNoticeKey, 0) == 1) {
        return;
    }
    // Marked before the screen is called, so a second call made while the notice is up returns
    // early.
    store.SetInt(c_ConsentNoticeKey, 1);
    m_Options.screens->ShowConsentBanner();
}

void LocalPublisher::IsConsentApplicable(std::function<void(bool applicable)> onAnswer) {
    if (onAnswer) {
        onAnswer(m_Options.consentApplies);
    }
}

void LocalPublisher::ShowConsentSettings() {
    m_Options.screens->ShowConsentSettings();
}

} // namespace services
