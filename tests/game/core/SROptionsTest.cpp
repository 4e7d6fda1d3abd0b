/*
 * Tests the debug options that choose a test cohort and restart the game. An index picks a name
 * from the publisher's list, a change of name notifies two channels in turn, and applying the
 * choice hands it to the publisher and asks for the boot scene. The options are one shared
 * instance that outlives each fixture, so setup puts it in a known state and teardown takes the
 * handlers off. Restarts are seen by counting loads of a boot scene registered here.
 */
#include "game/core/SROptions.h"

#include "game/core/SceneNames.h"
#include "game/support/GameWorld.h"
#include "services/DebugOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options are process-wide: each case chooses what it needs and removes its handlers.
class SROptionsTest : public ::testing::Test {
protected:
    SROptionsTest() {
        // Three names, so the indexes 0 to 2 choose one and others lie outside the list.
        world.GetPublisher().m_TestCohorts = {"AB_FS_OnEachStep", "AB_RV_AddMoreBall",
                                              "AB_RefactoLevelSystem"};
        // An empty boot scene that counts its loads: a restart shows as one more in
        // `launcherLoads`, without starting the real game.
        world.GetScenes().Register(SceneNames::c_Launcher,
                                   [this](engine::Scene&) { ++launcherLoads; });
        world.LoadScene("game", [](engine::Scene&) {});
        options.CurrentCohort("");
        options.ABTestIndex(0);
        // Setting the index to 0 has just chosen the first name of the list. It is cleared again,
        // because the case that applies with nothing chosen needs an empty name.
        options.CurrentCohort("");
    }
    // The handlers capture this fixture while the options live on, so one left behind would run on
    // a destroyed object at the next name change.
    ~SROptionsTest() override {
        options.PropertyChanged.Remove(named);
        options.InterfacePropertyChangedEventHandler.Remove(standard);
    }

    // Records both notifications, in the order they come.
    void Listen() {
        named = options.PropertyChanged.Add([this](SROptions& sender, const std::string& name) {
            EXPECT_EQ(&sender, &options);
            heard.push_back("PropertyChanged:" + name);
        });
        standard = options.InterfacePropertyChangedEventHandler.Add(
            [this](SROptions& sender, const SROptions::PropertyChangedEventArgs& args) {
                EXPECT_EQ(&sender, &options);
                heard.push_back("Interface:" + args.PropertyName);
            });
    }
    std::size_t SetCohortCalls() { return world.GetPublisher().GetCalls("SetCohort").size(); }

    GameWorld world;
    SROptions& options = SROptions::Current();
    int launcherLoads = 0;
    std::vector<std::string> heard;
    engine::Event<>::Token named = 0;
    engine::Event<>::Token standard = 0;
};

} // namespace

TEST_F(SROptionsTest, TheIndexChoosesTheNameAtItsPlaceInTheTestList) {
    struct Case {
        int index;
        const char* cohort; // the chosen name afterwards
    };
    // Out of the list (either side) the index is kept and the name stays as it was.
    const Case cases[] = {{1, "AB_RV_AddMoreBall"},
                          {3, "AB_RV_AddMoreBall"},
                          {2, "AB_RefactoLevelSystem"},
                          {-1, "AB_RefactoLevelSystem"},
                          {0, "AB_FS_OnEachStep"}};
    // The rows build on each other. Index 3 is one past the end and keeps the name chosen by index
    // 1; index -1 keeps the one chosen by index 2.
    for (const Case& c : cases) {
        options.ABTestIndex(c.index);
        EXPECT_EQ(options.ABTestIndex(), c.index);
        EXPECT_EQ(options.CurrentCohort(), c.cohort) << "index " << c.index;
    }
    EXPECT_EQ(&SROptions::Current(), &options) << "one instance";
}

TEST_F(SROptionsTest, ANameChangeRaisesBothNotificationsInOrder) {
    // Called after the fixture's setup, so the name changes made there are not among those
    // recorded.
    Listen();
    // The name need not be in the publisher's list to be taken and announced.
    options.CurrentCohort("anything");
    EXPECT_EQ(heard, (std::vector<std::string>{"PropertyChanged:CurrentCohort",
                                               "Interface:CurrentCohort"}));
    heard.clear();
    options.ABTestIndex(2);
    EXPECT_EQ(heard.size(), 2u) << "choosing by index is a name change";
    heard.clear();
    options.ABTestIndex(7);
    EXPECT_TRUE(heard.empty()) << "an index out of the list changes no name";
}

TEST_F(SROptionsTest, ApplyingWithNothingChosenNeitherSetsNorRestarts) {
    world.GetPublisher().m_Cohort = "AB_FS_OnEachStep";
    options.ApplyCohort();
    // A restart would only happen with the frame, so one has to run before its absence means
    // something.
    world.Step();
    EXPECT_EQ(SetCohortCalls(), 0u);
    EXPECT_EQ(world.GetPublisher().GetCohort(), "AB_FS_OnEachStep");
    EXPECT_EQ(launcherLoads, 0);
}

TEST_F(SROptionsTest, ApplyingSetsTheChosenCohortAndRestartsFromTheBootScene) {
    options.ABTestIndex(2);
    options.ApplyCohort();
    // The cohort reaches the publisher inside the call, while the scene is still the old one. The
    // boot that follows therefore starts with the new cohort already set.
    EXPECT_EQ(world.GetPublisher().GetCohort(), "AB_RefactoLevelSystem");
    EXPECT_EQ(launcherLoads, 0) << "the restart is a load at the end of the frame";
    world.Step();
    EXPECT_EQ(launcherLoads, 1);
    EXPECT_EQ(world.GetScene().GetName(), SceneNames::c_Launcher);
    EXPECT_EQ(options.CurrentCohort(), "AB_RefactoLevelSystem") << "the choice survives";
    EXPECT_EQ(options.ABTestIndex(), 2);
}

TEST_F(SROptionsTest, RecreatingTheLevelRestartsWithoutTouchingTheCohort) {
    // Chooses a name without applying it, so a restart that applied pending choices would show as
    // a SetCohort call.
    options.ABTestIndex(1);
    world.GetStore().SetInt("levelSeed", 77);
    options.RecreatLevel();
    world.Step();
    EXPECT_EQ(launcherLoads, 1);
    EXPECT_EQ(SetCohortCalls(), 0u);
    EXPECT_FALSE(world.GetStore().HasKey("levelSeed")) << "the next build draws a new layout";
}

TEST_F(SROptionsTest, StartupRegistersTheMembersByCategoryOnce) {
    // Called twice to show that registration does not pile up: the groups below must hold three
    // members and one, not six and two.
    SROptions::OnStartup();
    SROptions::OnStartup();
    using Kind = services::DebugOption::Kind;
    const std::vector<const services::DebugOption*> ab =
        services::DebugOptions::Members("AB TESTS");
    ASSERT_EQ(ab.size(), 3u);
    EXPECT_EQ(ab[0]->name, "ABTestIndex");
    EXPECT_EQ(ab[0]->kind, Kind::Int);
    EXPECT_EQ(ab[1]->name, "CurrentCohort");
    EXPECT_EQ(ab[1]->kind, Kind::Text);
    EXPECT_EQ(ab[2]->name, "ApplyCohort");
    EXPECT_EQ(ab[2]->kind, Kind::Button);
    const std::vector<const services::DebugOption*> utilities =
        services::DebugOptions::Members("UTILITIES");
    ASSERT_EQ(utilities.size(), 1u);
    EXPECT_EQ(utilities[0]->name, "RecreatLevel");

    // The registered members act on the options instance.
    ab[0]->setInt(1);
    EXPECT_EQ(ab[0]->getInt(), 1);
    EXPECT_EQ(ab[1]->getText(), "AB_RV_AddMoreBall");
    EXPECT_EQ(ab[0]->intLimit(), 3) << "the index steps through the test list";
    // Sets the cohort at once and asks for a restart. The button pressed next asks for another
    // before a frame has run, and together they make a single load.
    ab[2]->press();
    EXPECT_EQ(world.GetPublisher().GetCohort(), "AB_RV_AddMoreBall");
    utilities[0]->press();
    world.Step();
    EXPECT_EQ(launcherLoads, 1) << "one restart: the last request of the frame";
}
