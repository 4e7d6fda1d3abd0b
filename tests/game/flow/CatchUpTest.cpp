// The game catches up while the player has nothing to do, and only then.
#include "game/control/CatchUp.h"

#include "FlowWorld.h"
#include "game/ui/settings/PopUpSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float c_CatchUp = 2.5f;

struct CatchUpFixture {
    explicit CatchUpFixture(int maxBalls = 300)
        : world(3, [maxBalls](GameTuning& tuning) {
            tuning.m_LevelData.CatchUpTimeScale = c_CatchUp;
            tuning.m_LevelData.CatchUpMaxBalls = maxBalls;
            tuning.m_LevelData.Bands.clear();
        }) {
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        world.Step();
    }
    float Scale() { return world.GetEngine().GetTime().GetTimeScale(); }
    void Press() {
        world.GetEngine().GetInput().FeedPointerDown(world.ScreenAt(0.0f, -28.0f));
        world.Step();
    }
    void Lift() {
        world.GetEngine().GetInput().FeedPointerUp(world.ScreenAt(0.0f, -28.0f));
        world.Step();
    }
    FlowWorld world;
};

// Step 0 pressed and lifted at once: its pour goes on at the normal pace; once it is over and
// until control comes back in step 1, time runs up to the catch-up scale; then it eases back.
TEST(CatchUp, TimeRunsFasterFromThePoursEndUntilThePlayerCanPressAgain) {
    CatchUpFixture fixture;
    FlowWorld& world = fixture.world;
    PlayerController& player = world.Player();
    fixture.Press();
    fixture.Lift();
    ASSERT_TRUE(player.IsPouring());
    float duringPour = 1.0f;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            duringPour = std::max(duringPour, fixture.Scale());
            return !player.IsPouring();
        },
        60 * 20));
    EXPECT_EQ(duringPour, 1.0f) << "a pour is something to watch";
    float fastest = 1.0f;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            fastest = std::max(fastest, fixture.Scale());
            return player.m_CanMove;
        },
        60 * 30));
    EXPECT_EQ(fastest, c_CatchUp);
    EXPECT_EQ(world.Game().GetCurrentStep(), 1);
    world.StepSeconds(1.0 / CatchUp::c_EasePerSecond + 0.5);
    EXPECT_EQ(fixture.Scale(), 1.0f) << "back to the normal pace once the player can press";
}

// A faster frame steps the physics of the balls in use more often: with many in use it runs only
// as fast as the level data's budget of balls a frame allows.
TEST(CatchUp, TheBallsInUseBoundHowMuchFaster) {
    constexpr int c_Budget = 6;
    CatchUpFixture fixture(c_Budget);
    FlowWorld& world = fixture.world;
    const CatchUp& catchUp = *world.GetScenes().FindObjectsOfType<CatchUp>().at(0);
    fixture.Press();
    fixture.Lift();
    float mostWork = 0.0f;
    float fastest = 1.0f;
    int mostInUse = 0;
    world.StepUntil(
        [&] {
            const int inUse = world.Balls().m_Pool->NbLockInstance();
            mostInUse = std::max(mostInUse, inUse);
            const float target = catchUp.Target();
            fastest = std::max(fastest, target);
            if (target > 1.0f) {
                mostWork = std::max(mostWork, target * static_cast<float>(std::max(1, inUse)));
            }
            return world.Game().GetCurrentStep() == 1 && world.Player().m_CanMove;
        },
        60 * 30);
    EXPECT_GT(mostInUse, c_Budget);
    EXPECT_EQ(fastest, c_CatchUp) << "with a ball or two left it runs at the full catch-up";
    EXPECT_LE(mostWork, static_cast<float>(c_Budget) + 1e-4f);
}

// The pause holds time still whatever the catch-up wants, and a new level starts at the normal
// pace even if the last one was left in the middle of a catch-up.
TEST(CatchUp, ThePauseAndANewSceneAreLeftAtTheirOwnPace) {
    CatchUpFixture fixture;
    FlowWorld& world = fixture.world;
    fixture.Press();
    fixture.Lift();
    ASSERT_TRUE(world.StepUntil([&] { return fixture.Scale() == c_CatchUp; }, 60 * 30));
    // The pause menu keeps the scale it found, to give it back on resuming.
    Orrery::Visual::UI::PopUpSettings::Instance()->Show();
    world.Step(10);
    ASSERT_EQ(world.States().m_GameState, GameStateList::paused);
    EXPECT_EQ(fixture.Scale(), 0.0f);
    world.LoadGame();
    EXPECT_EQ(fixture.Scale(), 1.0f);
}

} // namespace
