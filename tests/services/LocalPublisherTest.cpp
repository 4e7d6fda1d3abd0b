/*
 * Runs LocalPublisher against a throwaway data folder, a test world's key-value store and screens
 * that merely count, and checks what it remembers, writes and shows. Several publishers made in
 * turn over the same folder and store stand for several runs of the game, so a cohort, the event
 * log and the consent notice can be followed from one run to the next. The screens belong to the
 * publisher, but their counts live outside it and can be read once it is gone. Callbacks run
 * inside the call that takes them, so results are checked straight after it, without stepping the
 * world.
 */
#include "services/LocalPublisher.h"

#include "services/DebugOptions.h"
#include "services/Services.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Screens that count what they were asked to show; the banner is 90 pixels tall.
struct CountingScreens final : services::PublisherScreens {
    // Kept apart from the screens because a publisher takes ownership of its screens; the test
    // holds the counts and can add up calls made through several publishers.
    struct Counts {
        int interstitials = 0;
        int rewarded = 0;
        int bannersShown = 0;
        int bannersHidden = 0;
        int notices = 0;
    };
    // `counts` is kept by reference, so it must outlive the publisher that owns these screens.
    explicit CountingScreens(Counts& counts, bool watched = true)
        : shown(counts)
        , rewardedWatched(watched) {}
    void ShowInterstitial(std::function<void()> onClosed) override {
        ++shown.interstitials;
        onClosed();
    }
    // Answers at once with the value fixed at construction: true plays a video watched to the end,
    // false one that was skipped.
    void ShowRewardedVideo(std::function<void(bool)> onDone) override {
        ++shown.rewarded;
        onDone(rewardedWatched);
    }
    float ShowBanner() override {
        ++shown.bannersShown;
        return 90.0f;
    }
    void HideBanner() override { ++shown.bannersHidden; }
    void ShowConsentBanner() override { ++shown.notices; }
    void ShowConsentSettings() override {}
    Counts& shown;
    bool rewardedWatched;
};

class LocalPublisherTest : public ::testing::Test {
protected:
    // Each call is a new run over the same folder and store. The defaults leave everything off: no
    // cohort override, no test ads, and a rewarded video counts as not watched.
    services::LocalPublisher Make(std::string cohortOverride = "", bool testAds = false,
                                  bool rewardedWatched = false) {
        services::LocalPublisher::Options options;
        options.dataDirectory = folder;
        // The order matters: the store keeps a cohort as its index in this list, so
        // AB_RV_AddMoreBall is 1.
        options.testCohorts = {"AB_FS_OnEachStep", "AB_RV_AddMoreBall", "AB_RefactoLevelSystem"};
        options.cohortOverride = std::move(cohortOverride);
        options.testAds = testAds;
        options.screens = std::make_unique<CountingScreens>(shown, rewardedWatched);
        return services::LocalPublisher(std::move(options));
    }

    // Reads the log afresh on each call. A missing file gives an empty list, and a line that is
    // not valid JSON throws, which fails the test.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream file(folder / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    test::TestWorld world;
    // Must stay above `folder`, which is built from it: members are initialised in the order they
    // are declared.
    test::ScratchFolder scratch;
    const std::filesystem::path folder = scratch / "data"; // made by the publisher
    CountingScreens::Counts shown;                         // by the publishers Make makes
};

} // namespace

TEST_F(LocalPublisherTest, ChosenCohortIsKeptInTheStoreAcrossRuns) {
    EXPECT_EQ(Make().GetCohort(), "");
    // This publisher is gone at the end of the statement, so the next two checks see nothing but
    // what it left in the store.
    Make().SetCohort("AB_RV_AddMoreBall");
    // The fallback is -1 because 0 is a valid index, that of AB_FS_OnEachStep.
    EXPECT_EQ(world.GetEngine().GetStore().GetInt(services::LocalPublisher::c_CohortKey, -1), 1);
    EXPECT_EQ(Make().GetCohort(), "AB_RV_AddMoreBall");
}

TEST_F(LocalPublisherTest, CommandLineCohortOverridesTheStoredOneForTheRun) {
    Make().SetCohort("AB_FS_OnEachStep");
    // The override is reported but not written: the next publisher, made without one, finds the
    // stored cohort again.
    EXPECT_EQ(Make("AB_RefactoLevelSystem").GetCohort(), "AB_RefactoLevelSystem");
    EXPECT_EQ(Make().GetCohort(), "AB_FS_OnEachStep");
}

TEST_F(LocalPublisherTest, ACohortOutsideTheTestListHoldsForTheRunOnly) {
    services::LocalPublisher publisher = Make();
    publisher.SetCohort("AB_FS_OnEachStep");
    // Names are matched by case, so this spelling is outside the list. It follows a listed choice
    // so that the last check covers clearing too: the entry stored one line above must not come
    // back in the next run.
    publisher.SetCohort("ab_fs_oneachstep");
    EXPECT_EQ(publisher.GetCohort(), "ab_fs_oneachstep");
    EXPECT_EQ(Make().GetCohort(), "");
}

TEST_F(LocalPublisherTest, GameEventsAreAppendedAsJsonLines) {
    services::LocalPublisher publisher = Make();
    publisher.GameStarted("3");
    publisher.GameFinished(true, 140.0f, "3");
    // A second publisher writes to the same file while the first is alive, so opening it must
    // append and not truncate. Events then reads with `publisher` still open, so a line has to
    // reach the file before the call that logs it returns.
    Make().GameFinished(false, 12.0f, "4");

    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // Compared as a whole object, so an extra field fails here too.
    EXPECT_EQ(events[0], (nlohmann::json{{"event", "game_started"}, {"level", "3"}}));
    EXPECT_EQ(events[1]["event"], "game_finished");
    EXPECT_EQ(events[1]["levelComplete"], true);
    EXPECT_EQ(events[1]["score"], 140.0);
    EXPECT_EQ(events[2]["level"], "4");
    EXPECT_EQ(events[2]["levelComplete"], false);
}

// There is no ad network: by default nothing is ready and nothing is shown, yet every
// callback runs once, as the game's flows rely on. Test ads go to the stand-in screens.
TEST_F(LocalPublisherTest, NoAdIsReadyUnlessTestAdsAreOnAndEveryCallbackRunsOnce) {
    // In the first case the screens would answer true, yet false is expected: with test ads off
    // the answer comes from the publisher, without the screens being asked.
    const struct {
        bool testAds;
        bool rewardedWatched;
        bool expectedWatched;
        int expectedShown; // of each kind of ad
        float expectedBannerHeight;
    } cases[] = {{false, true, false, 0, 0.0f},
                 {true, true, true, 1, 90.0f},
                 {true, false, false, 1, 90.0f}};
    for (const auto& c : cases) {
        shown = {};
        services::LocalPublisher publisher = Make("", c.testAds, c.rewardedWatched);
        EXPECT_EQ(publisher.IsRewardedVideoAvailable(), c.testAds);
        int closed = 0;
        publisher.ShowInterstitial([&closed] { ++closed; });
        EXPECT_EQ(closed, 1);
        // A list rather than a flag, so that a callback run twice, or not at all, fails just as a
        // wrong answer does.
        std::vector<bool> answers;
        publisher.ShowRewardedVideo([&answers](bool watched) { answers.push_back(watched); });
        EXPECT_EQ(answers, std::vector<bool>{c.expectedWatched});
        std::vector<float> heights;
        publisher.ShowBanner([&heights](float height) { heights.push_back(height); });
        EXPECT_EQ(heights, std::vector<float>{c.expectedBannerHeight});
        EXPECT_EQ(shown.interstitials, c.expectedShown) << "test ads " << c.testAds;
        EXPECT_EQ(shown.rewarded, c.expectedShown) << "test ads " << c.testAds;
        EXPECT_EQ(shown.bannersShown, c.expectedShown) << "test ads " << c.testAds;
        int consent = 0;
        publisher.IsConsentApplicable([&consent](bool applicable) {
            ++consent;
            EXPECT_FALSE(applicable);
        });
        EXPECT_EQ(consent, 1);
    }
    EXPECT_FALSE(services::LocalPublisher::Options().testAds) << "the default";
}

TEST_F(LocalPublisherTest, TestAdsSwitchOnAndOffAtRunTimeAndTheBannerFollowsAtOnce) {
    services::LocalPublisher publisher = Make();
    publisher.SetTestAds(true);
    EXPECT_TRUE(publisher.GetTestAds());
    EXPECT_TRUE(publisher.IsRewardedVideoAvailable());
    EXPECT_EQ(shown.bannersShown, 1) << "shown without waiting for the next level";
    publisher.SetTestAds(true);
    EXPECT_EQ(shown.bannersShown, 1) << "switching on twice shows one banner";
    publisher.ShowInterstitial([] {});
    EXPECT_EQ(shown.interstitials, 1);

    publisher.SetTestAds(false);
    EXPECT_EQ(shown.bannersHidden, 1);
    EXPECT_FALSE(publisher.IsRewardedVideoAvailable());
    int closed = 0;
    publisher.ShowInterstitial([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shown.interstitials, 1);
    // Starts at -1 so that a callback reporting height 0 can be told from one that did not run.
    float height = -1.0f;
    publisher.ShowBanner([&height](float h) { height = h; });
    EXPECT_EQ(height, 0.0f);
    EXPECT_EQ(shown.bannersShown, 1);
    publisher.SetTestAds(false);
    EXPECT_EQ(shown.bannersHidden, 1);
}

// The debug panel's switch reads and sets the installed publisher's test ads; with another
// kind of publisher installed it reads off and does nothing.
TEST_F(LocalPublisherTest, TheDebugSwitchActsOnTheInstalledPublisher) {
    // Built by hand because Make returns a publisher by value, while SetPublisher takes a pointer.
    services::LocalPublisher::Options options;
    options.dataDirectory = folder;
    options.screens = std::make_unique<CountingScreens>(shown);
    services::Services::SetPublisher(
        std::make_unique<services::LocalPublisher>(std::move(options)));
    services::LocalPublisher::RegisterDebugOptions();
    const services::DebugOption* option = services::DebugOptions::Find("TestAds");
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->kind, services::DebugOption::Kind::Switch);
    EXPECT_EQ(option->category, services::LocalPublisher::c_DebugCategory);
    EXPECT_FALSE(option->getSwitch());

    option->setSwitch(true);
    EXPECT_TRUE(option->getSwitch());
    EXPECT_TRUE(services::Services::Publisher().IsRewardedVideoAvailable());
    EXPECT_EQ(shown.bannersShown, 1);
    option->setSwitch(false);
    EXPECT_FALSE(services::Services::Publisher().IsRewardedVideoAvailable());
    EXPECT_EQ(shown.bannersHidden, 1);

    // `option` outlives the publisher it acted on, so its functions have to look up the installed
    // one at each call. With the LocalPublisher gone, switching on must leave it reading off.
    services::Services::SetPublisher(nullptr);
    EXPECT_FALSE(option->getSwitch());
    option->setSwitch(true);
    EXPECT_FALSE(option->getSwitch());
    // The registry is reached through static calls and not through the fixture's world, so the
    // test takes its entries out itself.
    services::DebugOptions::Unregister("LocalPublisher");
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
        EXPECT_EQ(answers, std::vector<bool>{applies});
    }
    EXPECT_FALSE(services::LocalPublisher::Options().consentApplies) << "the default";
}

namespace {

TEST(LocalPublisher, TheConsentNoticeShowsOncePerInstall) {
    test::TestWorld world;
    const test::ScratchFolder scratch;
    CountingScreens::Counts shown;
    // Two runs with two requests each make four calls but one notice. Within a run the second
    // request is refused, and the second run finds the key already at 1 in the store of `world`,
    // which outlives both publishers.
    for (int run = 0; run < 2; ++run) {
        services::LocalPublisher::Options options;
        options.dataDirectory = scratch / "data";
        options.screens = std::make_unique<CountingScreens>(shown);
        services::LocalPublisher publisher(std::move(options));
        publisher.ShowConsentBanner();
        publisher.ShowConsentBanner();
    }
    EXPECT_EQ(shown.notices, 1);
    EXPECT_EQ(world.GetEngine().GetStore().GetInt(services::LocalPublisher::c_ConsentNoticeKey, 0),
              1);
}

} // namespace
