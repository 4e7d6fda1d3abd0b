// The level's settings popup as its pause menu: Escape or the gear opens it and the level
// stands still under it while the popup itself fades and answers; Escape or Resume goes on from
// where the game stopped, and the engine's own pause may come and go meanwhile.
#include "FlowWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/settings/PopUpSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orrery::Visual::UI::PopUpSettings;

// Where everything in the scene stands, and the game's clock and pour.
struct Snapshot {
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> angles;
    double gameTime = 0.0;
    int inBucket = 0;
    std::size_t objects = 0;

    bool operator==(const Snapshot&) const = default;
};

// Step 0 in play, the gear faded in, the finger not yet down.
class PauseMenuTest : public ::testing::Test {
protected:
    PauseMenuTest() {
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        world.StepSeconds(0.5);
    }

    engine::Input& Input() { return world.GetEngine().GetInput(); }
    engine::Time& Time() { return world.GetEngine().GetTime(); }
    PopUpSettings& Popup() { return *PopUpSettings::Instance(); }
    engine::CanvasGroup& PopupGroup() { return *Popup().GetComponent<engine::CanvasGroup>(); }
    GameStateList State() { return world.States().m_GameState; }

    void Escape() {
        Input().FeedKeyDown(engine::Key::Escape);
        world.Step();
        Input().FeedKeyUp(engine::Key::Escape);
        world.Step();
    }
    void TapAt(engine::Vec2 at) {
        Input().FeedPointerDown(at);
        world.Step();
        Input().FeedPointerUp(at);
        world.Step();
    }
    void Tap(const std::string& name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() == name) {
                const engine::PixelRect r =
                    object->GetComponent<engine::RectTransform>()->GetScreenRect();
                TapAt({r.x + r.width / 2, r.y + r.height / 2});
                return;
            }
        }
        ADD_FAILURE() << "no " << name;
    }
    // A press on the level, below the bucket.
    engine::Vec2 OnTheLevel() { return world.ScreenAt(0.0f, -28.0f); }
    void PressAndPour() {
        Input().FeedPointerDown(OnTheLevel());
        world.Step();
        world.StepSeconds(1.0);
        ASSERT_TRUE(world.Player().m_IsPressedDown);
        ASSERT_LT(world.Bucket(0).NbBallInsideBuffer(), world.Level().m_NbrFirstBalls)
            << "the pour has begun";
    }

    Snapshot Take() {
        Snapshot s;
        for (const auto& object : world.GetScene().GetObjects()) {
            s.positions.push_back(object->GetTransform().GetPosition());
            s.angles.push_back(object->GetTransform().GetEulerAngles());
        }
        s.objects = s.positions.size();
        s.gameTime = Time().GetTimeExact();
        s.inBucket = world.Bucket(0).NbBallInsideBuffer();
        return s;
    }
    // The most any object moved between two snapshots of the same objects.
    static float Moved(const Snapshot& from, const Snapshot& to) {
        EXPECT_EQ(from.objects, to.objects);
        float moved = 0.0f;
        for (std::size_t i = 0; i < std::min(from.objects, to.objects); ++i) {
            moved = std::max(moved, (to.positions[i] - from.positions[i]).Length());
        }
        return moved;
    }

    FlowWorld world{2};
};

TEST_F(PauseMenuTest, EscapePausesUnderThePopupAndEscapeAgainGoesOnWhereItStopped) {
    PressAndPour();
    Escape();
    EXPECT_EQ(State(), GameStateList::paused);
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_FALSE(world.Player().m_IsPressedDown) << "the finger is let go";

    const Snapshot paused = Take();
    world.StepSeconds(1.0);
    EXPECT_EQ(Take(), paused) << "nothing of the level moves, pours or counts time";
    EXPECT_EQ(PopupGroup().GetAlpha(), 1.0f) << "the popup faded in all the same";
    EXPECT_TRUE(PopupGroup().GetInteractable());

    Escape();
    EXPECT_EQ(State(), GameStateList::playing);
    EXPECT_FALSE(Popup().IsVisible());
    const Snapshot resumed = Take();
    // One frame of play since the key (its own frame began still paused): the pause is not
    // made up.
    EXPECT_NEAR(resumed.gameTime - paused.gameTime, 1.0 / 60.0, 1e-6);
    EXPECT_GT(Moved(paused, resumed), 0.0f);
    EXPECT_LT(Moved(paused, resumed), 0.5f);
    world.StepSeconds(0.35);
    EXPECT_EQ(PopupGroup().GetAlpha(), 0.0f);
    // The pour the press began goes on; the drag it held does not.
    world.StepSeconds(1.0);
    EXPECT_LT(world.Bucket(0).NbBallInsideBuffer(), resumed.inBucket);
    EXPECT_FALSE(world.Player().m_CanMove);
}

// The gear opens the same menu and pauses the same; the level takes no touch meanwhile, and
// Resume closes it and plays on.
TEST_F(PauseMenuTest, TheGearPausesTooAndResumePlaysOn) {
    // Tapped, then lifted at once: the bucket tips on its tween and will pour.
    TapAt(OnTheLevel());
    world.StepSeconds(0.1);
    Tap("SettingsGear");
    EXPECT_EQ(State(), GameStateList::paused);
    const Snapshot paused = Take();
    world.StepSeconds(0.5);
    EXPECT_EQ(PopupGroup().GetAlpha(), 1.0f);
    TapAt(OnTheLevel());
    world.StepSeconds(1.0);
    EXPECT_EQ(Take(), paused) << "the tip's tween and the pour wait too";
    EXPECT_FALSE(world.Player().m_IsPressedDown);

    Tap("DoneButton");
    EXPECT_EQ(State(), GameStateList::playing);
    world.StepSeconds(1.5);
    EXPECT_NE(Take().angles, paused.angles);
    EXPECT_LT(world.Bucket(0).NbBallInsideBuffer(), paused.inBucket);

    // And again, as often as the player likes.
    world.StepSeconds(0.35);
    Tap("SettingsGear");
    EXPECT_EQ(State(), GameStateList::paused);
    EXPECT_EQ(Time().GetTimeScale(), 0.0f);
}

// A finger put down over the open menu is the menu's: resuming neither pours from it nor takes
// away the control the player had not used yet.
TEST_F(PauseMenuTest, APressOverTheMenuIsNotAPressOnTheLevel) {
    Escape();
    world.StepSeconds(0.5);
    Input().FeedPointerDown(OnTheLevel());
    world.Step();
    Escape();
    world.StepSeconds(1.0);
    EXPECT_EQ(State(), GameStateList::playing);
    EXPECT_FALSE(world.Player().m_IsPressedDown);
    EXPECT_EQ(world.Bucket(0).NbBallInsideBuffer(), world.Level().m_NbrFirstBalls);
    Input().FeedPointerUp(OnTheLevel());
    world.Step(2);
    EXPECT_TRUE(world.Player().m_CanMove);

    Input().FeedPointerDown(OnTheLevel());
    world.StepSeconds(1.0);
    EXPECT_LT(world.Bucket(0).NbBallInsideBuffer(), world.Level().m_NbrFirstBalls);
}

// A button held when the menu opens is let go: lifting the finger over it, before the popup
// covers it, clicks nothing.
TEST_F(PauseMenuTest, AButtonHeldWhenTheMenuOpensDoesNotClick) {
    const std::size_t interstitials = world.GetPublisher().GetCalls("ShowInterstitial").size();
    engine::Vec2 retry;
    for (const auto& object : world.GetScene().GetObjects()) {
        if (object->GetName() == "ReplayButton") {
            const engine::PixelRect r =
                object->GetComponent<engine::RectTransform>()->GetScreenRect();
            retry = {r.x + r.width / 2, r.y + r.height / 2};
        }
    }
    Input().FeedPointerDown(retry);
    world.Step();
    Input().FeedKeyDown(engine::Key::Escape);
    world.Step();
    Input().FeedPointerUp(retry);
    world.Step();
    EXPECT_LT(PopupGroup().GetAlpha(), 0.5f) << "still fading in, not yet covering the HUD";
    world.Step();
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowInterstitial").size(), interstitials);
    EXPECT_EQ(State(), GameStateList::paused);
}

// Focus lost and regained while the menu is open: the engine's pause ends, the menu's goes on.
TEST_F(PauseMenuTest, TheEnginesPauseEndingLeavesTheMenuPaused) {
    PressAndPour();
    Escape();
    const Snapshot paused = Take();
    engine::Engine& engine = world.GetEngine();
    engine.SetPaused(true);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(5.0);
    }
    engine.SetPaused(false);
    EXPECT_EQ(State(), GameStateList::paused);
    world.StepSeconds(1.0);
    EXPECT_EQ(Take(), paused);
    EXPECT_TRUE(Popup().IsVisible());

    Escape();
    EXPECT_EQ(State(), GameStateList::playing);
    EXPECT_GT(Take().gameTime, paused.gameTime);
}

// Escape opens the menu only in a game; elsewhere there is nothing to pause.
TEST_F(PauseMenuTest, EscapeOutsideAGameOpensNothing) {
    for (void (GeneralManager::*end)() : {&GeneralManager::GameLose, &GeneralManager::GameWin}) {
        (world.States().*end)();
        Escape();
        EXPECT_FALSE(Popup().IsVisible());
        EXPECT_EQ(Time().GetTimeScale(), 1.0f);
    }
    world.LoadGame();
    Escape();
    EXPECT_EQ(State(), GameStateList::menu);
    EXPECT_FALSE(Popup().IsVisible());
}

// A scene load while paused (the debug panel's level rebuild, say) gives the new scene its time.
TEST_F(PauseMenuTest, ALoadWhilePausedLeavesTheNextSceneRunning) {
    Escape();
    ASSERT_EQ(Time().GetTimeScale(), 0.0f);
    world.LoadGame();
    EXPECT_EQ(Time().GetTimeScale(), 1.0f);
    EXPECT_TRUE(world.WaitForStepZero()) << "the new level fills its first bucket";
}

} // namespace
