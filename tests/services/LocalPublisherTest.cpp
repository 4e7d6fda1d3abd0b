/*
 * Checks what a LocalPublisher remembers between runs, what it writes to its event file and how it
 * answers callbacks. A run is played by constructing a publisher: instances made in one test share
 * the test world's store and one data directory, so a later instance sees what an earlier one left
 * there. Make builds them with three known cohorts and screens that answer at once, and Events
 * reads the event file back. The consent notice is tested with its own counting screens, because
 * there the number of requests that reach the screens matters.
 */
#include "services/LocalPublisher.h"

#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

class LocalPublisherTest : public ::testing::Test {
protected:
    // Each call gives a new publisher over the same folder, so `Make().X()` reads as one short run
    // of the game. The options are moved because they own the screens through a unique_ptr.
    services::LocalPublisher Make(std::string cohortOverride = "", bool adsAvailable = true,
                                  bool rewardedWatched = false) {
        services::LocalPublisher::Options options;
        options.dataDirectory = folder;
        // The order matters: the store keeps the position in this list, so AB_RV_AddMoreBall is
        // saved as 1.
        options.testCohorts = {"AB_FS_OnEachStep", "AB_RV_AddMoreBall", "AB_RefactoLevelSystem"};
        options.cohortOverride = std::move(cohortOverride);
        options.adsAvailable = adsAvailable;
        options.screens = std::make_unique<services::ImmediateScreens>(rewardedWatched);
        return services::LocalPublisher(std::move(options));
    }

    // Parses one JSON value per line. A missing file gives an empty list, while a broken line
    // throws and so fails the test.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream file(folder / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    test::TestWorld world;
    test::ScratchFolder scratch;
    // Declared after scratch because it is built from it, and members are initialised in order of
    // declaration.
    const std::filesystem::path folder = scratch / "data"; // made by the publisher
};

} // namespace

TEST_F(LocalPublisherTest, ChosenCohortIsKeptInTheStoreAcrossRuns) {
    EXPECT_EQ(Make().GetCohort(), "");
    Make().SetCohort("AB_RV_AddMoreBall");
    // The fallback of -1 is no valid position, so a missing key can't be mistaken for a stored
    // cohort.
    EXPECT_EQ(world.GetEngine().GetStore().GetInt(services::LocalPublisher::c_CohortKey, -1), 1);
    EXPECT_EQ(Make().GetCohort(), "AB_RV_AddMoreBall");
}

TEST_F(LocalPublisherTest, CommandLineCohortOverridesTheStoredOneForTheRun) {
    Make().SetCohort("AB_FS_OnEachStep");
    EXPECT_EQ(Make("AB_RefactoLevelSystem").GetCohort(), "AB_RefactoLevelSystem");
    // A run without the override gets the stored cohort back, so the override was not written over
    // it.
    EXPECT_EQ(Make().GetCohort(), "AB_FS_OnEachStep");
}

TEST_F(LocalPublisherTest, ACohortOutsideTheTestListHoldsForTheRunOnly) {
    services::LocalPublisher publisher = Make();
    publisher.SetCohort("AB_FS_OnEachStep");
    // Differs from a listed name only in case, which is enough to put it outside the list. A
    // listed cohort is stored first, so the last check shows that the next run falls back to no
    // cohort and not to that earlier choice.
    publisher.SetCohort("ab_fs_oneachstep");
    EXPECT_EQ(publisher.GetCohort(), "ab_fs_oneachstep");
    EXPECT_EQ(Make().GetCohort(), "");
}

TEST_F(LocalPublisherTest, GameEventsAreAppendedAsJsonLines) {
    services::LocalPublisher publisher = Make();
    publisher.GameStarted("3");
    publisher.GameFinished(true, 140.0f, "3");
    // A second publisher writes while the first still exists. All three events must be there
    // afterwards, so opening the file again may not empty it.
    Make().GameFinished(false, 12.0f, "4");

    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // Compares the whole object, so an extra field in this event would fail too.
    EXPECT_EQ(events[0], (nlohmann::json{{"event", "game_started"}, {"level", "3"}}));
    EXPECT_EQ(events[1]["event"], "game_finished");
    EXPECT_EQ(events[1]["levelComplete"], true);
    EXPECT_EQ(events[1]["score"], 140.0);
    EXPECT_EQ(events[2]["level"], "4");
    EXPECT_EQ(events[2]["levelComplete"], false);
}

TEST_F(LocalPublisherTest, EveryCallbackRunsOnceWhateverIsAvailable) {
    const struct {
        bool adsAvailable;
        bool rewardedWatched;
        bool expectedWatched;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    // In the third case the screens would report a watched video, but no ads are available, so the
    // answer must be false. The interstitial's callback still has to run there, or a game waiting
    // for it would hang.
    for (const auto& c : cases) {
        services::LocalPublisher publisher = Make("", c.adsAvailable, c.rewardedWatched);
        EXPECT_EQ(publisher.IsRewardedVideoAvailable(), c.adsAvailable);
        int closed = 0;
        publisher.ShowInterstitial([&closed] { ++closed; });
        // Read straight after the call, so the callback must have run before ShowInterstitial
        // returned. The other two counters rely on the same.
        EXPECT_EQ(closed, 1);
        int answers = 0;
        publisher.ShowRewardedVideo([&](bool watched) {
            ++answers;
            EXPECT_EQ(watched, c.expectedWatched);
        });
        EXPECT_EQ(answers, 1);
        int consent = 0;
        publisher.IsConsentApplicable([&consent](bool applicable) {
            ++consent;
            EXPECT_FALSE(applicable);
        });
        EXPECT_EQ(consent, 1);
    }
}

TEST_F(LocalPublisherTest, ConsentAppliesOnlyWhenTheOptionsSaySo) {
    for (const bool applies : {false, true}) {
        services::LocalPublisher::Options options;
        options.dataDirectory = folder;
        options.consentApplies = applies;
        services::LocalPublisher publisher(std::move(options));
        std::vector<bool> answers;
        publisher.IsConsentApplicable(
            [&answers](bool applicable) { answers.push_back(applicable); });
        // Comparing the whole vector checks the value and, at once, that there was exactly one
        // answer.
        EXPECT_EQ(answers, std::vector<bool>{applies});
    }
    EXPECT_FALSE(services::LocalPublisher::Options().consentApplies) << "the default";
}

namespace {

// Screens that count the consent notices they were asked to show.
struct CountingScreens final : services::PublisherScreens {
    explicit CountingScreens(int& count)
        : notices(count) {}
    void ShowInterstitial(std::function<void()> onClosed) override { onClosed(); }
    void ShowRewardedVideo(std::function<void(bool)> onDone) override { onDone(false); }
    float ShowBanner() override { return 0.0f; }
    void ShowConsentBanner() override { ++notices; }
    void ShowConsentSettings() override {}
    // A reference to the test's own counter, since the publisher owns the screens and destroys
    // them at the end of each run. The counter has to outlive them.
    int& notices;
};

TEST(LocalPublisher, TheConsentNoticeShowsOncePerInstall) {
    test::TestWorld world;
    const test::ScratchFolder scratch;
    int notices = 0;
    // Two runs with two requests each make four requests, of which only the first may reach the
    // screens. The second request of run 0 covers repeats within a run, and run 1 covers the flag
    // kept in the store.
    for (int run = 0; run < 2; ++run) {
        services::LocalPublisher::Options options;
        options.dataDirectory = scratch / "data";
        options.screens = std::make_unique<CountingScreens>(notices);
        services::LocalPublisher publisher(std::move(options));
        publisher.ShowConsentBanner();
        publisher.ShowConsentBanner();
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(world.GetEngine().GetStore().GetInt(services::LocalPublisher::c_ConsentNoticeKey, 0),
              1);
}

} // namespace
