#include "FlowWorld.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(PlayerController, PourIntervalRunsFromAFifthOfASecondDownToSeventyFiveMilliseconds) {
    struct Case {
        int balls;
        float interval;
    };
    const Case cases[] = {{0, 0.2f},     {50, 0.2f},    {80, 0.2f}, {140, 0.1375f},
                          {200, 0.075f}, {300, 0.075f}, {-5, 0.2f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(PlayerController::PourInterval(c.balls), c.interval, 1e-5f) << c.balls;
    }
}

// A bucket of hundreds pours faster still: no pour lasts much longer than the level data's
// PourMaxSeconds.
TEST(PlayerController, PourIntervalShortensSoThatAPourLastsAtMostTheMaxSeconds) {
    const struct {
        int balls;
        float maxSeconds;
        float interval;
    } cases[] = {{10, 8.0f, 0.2f},   {80, 8.0f, 0.1f},     {200, 8.0f, 0.04f},
                 {400, 8.0f, 0.02f}, {300, 30.0f, 0.075f}, {0, 8.0f, 0.2f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(PlayerController::PourInterval(c.balls, c.maxSeconds), c.interval, 1e-5f)
            << c.balls << " in " << c.maxSeconds;
    }
}

// Step 0 in play, with the first balls in bucket 0 and the finger not yet down.
struct PlayFixture {
    PlayFixture() {
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        world.Step();
    }
    engine::Input& Input() { return world.GetEngine().GetInput(); }
    float BucketX() { return world.Bucket(0).GetTransform().GetPosition().x; }
    void Press(float x) {
        Input().FeedPointerDown(world.ScreenAt(x, c_TouchY));
        world.Step();
    }
    void DragTo(float x) {
        Input().FeedPointerMove(world.ScreenAt(x, c_TouchY));
        world.Step(3);
    }
    void Lift() {
        Input().FeedPointerUp(world.ScreenAt(0, c_TouchY));
        world.Step();
    }
    // Below the bucket, in the middle of the screen: on the level, away from the HUD.
    static constexpr float c_TouchY = -28.0f;
    FlowWorld world{2};
};

// The bounds sit half a bucket left of the level's edges, with margins of 2 on the left and
// 0.75 on the right, except where that would put the cup over a side wall: upright it reaches
// half its width either side of its pivot, tipped its height to the left.
TEST(PlayerController, BoundsKeepTheWholeBucketInsideTheWalls) {
    PlayFixture fixture;
    // The level is 15 wide; a wall's inner face is at 7.35, kept 0.2 clear.
    const struct {
        float width;
        float height;
        float min;
        float max;
    } cases[] = {{3.0f, 3.0f, -4.15f, 5.25f},
                 {4.0f, 3.0f, -4.15f, 4.75f},
                 {2.0f, 1.0f, -6.15f, 5.75f},
                 {6.0f, 2.0f, -4.15f, 3.75f}};
    for (const auto& c : cases) {
        fixture.world.Level().m_LargeurBucket = c.width;
        fixture.world.Level().m_HauteurBucket = c.height;
        fixture.world.States().OnGameStart.Raise();
        const engine::Vec2 bounds = fixture.world.Player().m_PosX_MinMax;
        EXPECT_FLOAT_EQ(bounds.x, c.min) << "bucket " << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(bounds.y, c.max) << "bucket " << c.width << " x " << c.height;
        EXPECT_GE(bounds.x - std::max(c.width / 2.0f, c.height), -7.35f);
        EXPECT_LE(bounds.y + c.width / 2.0f, 7.35f);
    }
}

TEST(PlayerController, DragMovesTheBucketByTheGainAndStopsAtTheBound) {
    PlayFixture fixture;
    fixture.world.Player().m_CoefDeplacement = 2.0f;
    fixture.Press(0.0f);
    ASSERT_TRUE(fixture.world.Player().m_IsPressedDown);
    fixture.DragTo(1.0f);
    EXPECT_NEAR(fixture.BucketX(), 2.0f, 0.05f);
    // Past the right bound (4.75 for the 4-wide bucket): the bucket stops there...
    fixture.DragTo(6.0f);
    EXPECT_NEAR(fixture.BucketX(), 4.75f, 0.05f);
    // ...and turning the finger around moves it back at once.
    fixture.DragTo(5.5f);
    EXPECT_NEAR(fixture.BucketX(), 3.75f, 0.05f);
}

// Faster than a resume can come: each resume of the pour asks for every ball due by then. (No
// obstacle in the way: the balls fall straight into the next bucket and free the pool.)
TEST(PlayerController, ABucketOfHundredsPoursOutWithinThePourMaxSeconds) {
    FlowWorld world(2, [](GameTuning& tuning) {
        tuning.m_LevelData.NbrLine = IntRange(0, 0);
        tuning.m_LevelData.Bands.clear();
    });
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.Step();
    BallBucket& bucket = world.Bucket(0);
    // 2/90 s a ball: two balls every 2/45 s.
    bucket.NbBallInsideBuffer(360);
    bucket.NbBallInside(360);
    const float most = world.Level().m_levelData.PourMaxSeconds;
    world.GetEngine().GetInput().FeedPointerDown(world.ScreenAt(0.0f, -28.0f));
    world.StepSeconds(PlayerController::c_TipTime + 0.9 * most);
    EXPECT_GT(bucket.NbBallInsideBuffer(), 0) << "not much sooner either";
    world.StepSeconds(0.1 * most + 0.25);
    EXPECT_EQ(bucket.NbBallInsideBuffer(), 0);
    EXPECT_FALSE(world.Player().IsPouring());
}

TEST(PlayerController, PressTipsAndPoursAfterHalfASecondAtTheBucketsPace) {
    PlayFixture fixture;
    BallBucket& bucket = fixture.world.Bucket(0);
    const int start = bucket.NbBallInsideBuffer();
    ASSERT_EQ(start, fixture.world.Level().m_NbrFirstBalls);
    fixture.Press(0.0f);
    fixture.world.StepSeconds(0.4);
    EXPECT_EQ(bucket.NbBallInsideBuffer(), start);
    // One ball every pour interval from 0.5 s on (made at the next spawn tick).
    fixture.world.StepSeconds(1.0);
    const int poured = start - bucket.NbBallInsideBuffer();
    // 1.4 s after the press: 0.9 s of pouring, give or take a spawn tick at each end.
    const float expected = 0.9f / PlayerController::PourInterval(start);
    EXPECT_GE(poured, static_cast<int>(expected) - 2);
    EXPECT_LE(poured, static_cast<int>(expected) + 1);
}

// Hidden mid-pour, the finger lifted while hidden: nothing moves during the pause, and the game
// resumes where it was, in play, with the finger let go.
TEST(PlayerController, APauseMidPourFreezesTheLevelAndLetsGoOfTheFinger) {
    PlayFixture fixture;
    engine::Engine& engine = fixture.world.GetEngine();
    BallBucket& bucket = fixture.world.Bucket(0);
    fixture.Press(0.0f);
    fixture.world.StepSeconds(1.0);
    ASSERT_TRUE(fixture.world.Player().m_IsPressedDown);
    auto positions = [&fixture] {
        std::vector<engine::Vec3> at;
        for (const Ball* ball : fixture.world.GetScenes().FindObjectsOfType<Ball>()) {
            at.push_back(ball->GetTransform().GetPosition());
        }
        return at;
    };
    const std::vector<engine::Vec3> before = positions();
    ASSERT_GT(before.size(), 2u) << "balls poured";
    const int inBucket = bucket.NbBallInsideBuffer();

    engine.SetPaused(true);
    EXPECT_EQ(fixture.world.States().m_GameState, GameStateList::paused);
    fixture.Input().FeedPointerUp(fixture.world.ScreenAt(0, PlayFixture::c_TouchY));
    for (int i = 0; i < 5; ++i) {
        engine.Frame(30.0);
    }
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(bucket.NbBallInsideBuffer(), inBucket);

    engine.SetPaused(false);
    EXPECT_EQ(fixture.world.States().m_GameState, GameStateList::playing);
    fixture.world.Step();
    EXPECT_FALSE(fixture.world.Player().m_IsPressedDown);
    const std::vector<engine::Vec3> after = positions();
    ASSERT_EQ(after.size(), before.size());
    float moved = 0.0f;
    for (std::size_t i = 0; i < after.size(); ++i) {
        moved = std::max(moved, (after[i] - before[i]).Length());
    }
    // A falling ball covers well under a unit in one frame; the pause is not made up.
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 0.5f);
}

TEST(PlayerController, LiftingTheFingerStopsControlButNotThePour) {
    PlayFixture fixture;
    BallBucket& bucket = fixture.world.Bucket(0);
    fixture.Press(0.0f);
    fixture.Lift();
    fixture.world.Step();
    EXPECT_FALSE(fixture.world.Player().m_IsPressedDown);
    EXPECT_FALSE(fixture.world.Player().m_CanMove);
    const float x = fixture.BucketX();
    fixture.Press(3.0f);
    fixture.DragTo(4.0f);
    EXPECT_FALSE(fixture.world.Player().m_IsPressedDown);
    EXPECT_NEAR(fixture.BucketX(), x, 1e-4f);
    // The whole bucket pours: 0.5 s of tipping, then one ball every 0.2 s.
    fixture.world.StepSeconds(1.0 + 0.2 * fixture.world.Level().m_NbrFirstBalls);
    EXPECT_LE(bucket.NbBallInsideBuffer(), 0);
}

TEST(PlayerController, APressWhileControlIsOffStartsWhenControlReturns) {
    PlayFixture fixture;
    PlayerController& player = fixture.world.Player();
    player.m_CanMove = false;
    fixture.Press(0.0f);
    fixture.world.Step(5);
    EXPECT_FALSE(player.m_IsPressedDown);
    player.m_CanMove = true;
    fixture.world.Step();
    EXPECT_TRUE(player.m_IsPressedDown);
}

TEST(PlayerController, APressOutsidePlayDoesNothing) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.GetEngine().GetInput().FeedPointerDown(world.ScreenAt(0.0f, -28.0f));
    world.StepSeconds(1.0);
    EXPECT_FALSE(world.Player().m_IsPressedDown);
    EXPECT_EQ(world.Bucket(0).NbBallInsideBuffer(), world.Level().m_NbrFirstBalls);
}

TEST(PlayerController, ControlReturnsOneAndAHalfSecondsAfterTheNextStepBegins) {
    PlayFixture fixture;
    PlayerController& player = fixture.world.Player();
    GameManager& game = fixture.world.Game();
    const engine::Time& time = fixture.world.GetEngine().GetTime();
    game.StepCompleted();
    const double begun = time.GetTimeExact();
    EXPECT_FALSE(player.m_CanMove);
    EXPECT_EQ(player.m_BallBucketControlled.Get(), &fixture.world.Bucket(1));
    // In game time: while the bucket slides in the game may catch up, faster in real time.
    ASSERT_TRUE(fixture.world.StepUntil([&] { return player.m_CanMove; }, 60 * 5));
    EXPECT_NEAR(time.GetTimeExact() - begun, PlayerController::c_ControlDelay, 0.06);
    // The new controlled bucket slid 12 units down to its pouring position.
    EXPECT_NEAR(fixture.world.Bucket(1).GetTransform().GetPosition().y, -41.0f - 12.0f, 1e-3f);
}

// Holding the finger is the natural way to play: the next bucket tips and pours when control
// comes back, and lifting the finger later ends control for that step only.
TEST(PlayerController, AFingerHeldThroughTheEndOfAStepPoursTheNextBucket) {
    PlayFixture fixture;
    PlayerController& player = fixture.world.Player();
    BallBucket& next = fixture.world.Bucket(1);
    next.NbBallInsideBuffer(30);
    next.NbBallInside(30);
    fixture.Press(0.0f);
    fixture.world.StepSeconds(1.0);
    fixture.world.Game().StepCompleted();
    fixture.world.StepSeconds(2.0); // control is back, the finger never left
    EXPECT_TRUE(player.m_IsPressedDown);
    EXPECT_EQ(player.m_BallBucketControlled.Get(), &next);
    fixture.world.StepSeconds(1.0);
    EXPECT_LT(next.NbBallInsideBuffer(), 30) << "the new bucket pours";
    // A drag from here moves it from where it is, not from the old bucket's reference.
    const float x = next.GetTransform().GetPosition().x;
    fixture.DragTo(1.0f);
    EXPECT_NEAR(next.GetTransform().GetPosition().x, x + 1.0f, 0.05f);
    fixture.Lift();
    fixture.world.Step();
    EXPECT_FALSE(player.m_CanMove);
    EXPECT_FALSE(player.m_IsPressedDown);
}

// Other requests ahead of the pour in the spawning queue (a multiplier's burst, extra balls)
// must not make the pour ask for more balls than its bucket holds.
TEST(PlayerController, APourBehindABusyQueueMakesExactlyTheBucketsBalls) {
    PlayFixture fixture;
    // Nothing falls, so nothing arrives: every ball made stays in play, or leaves once it has
    // rested long enough and is counted lost (one each, no gate in the way).
    fixture.world.GetEngine().GetPhysics2D().SetGravity({0.0f, 0.0f});
    BallBucket& bucket = fixture.world.Bucket(0);
    bucket.NbBallInsideBuffer(20);
    bucket.NbBallInside(20);
    // One ball a tick, and a backlog of five seconds ahead of the pour: the pour asks for a
    // ball every 0.2 s all that time.
    BallManager& balls = fixture.world.Balls();
    balls.m_MaxBallPerFrame = 1;
    // Poured balls stay at the spout too, instead of flying off into the gates below.
    balls.m_SpoutSpeed = 0.0f;
    balls.m_SpoutSpread = 0.0f;
    int others = 0;
    for (int i = 0; i < 100; ++i) {
        balls.RequestBall(BallRequest({0.0f, 200.0f, 0.0f}, [&others](Ball&) { ++others; }));
    }
    const ValueLedger& ledger = fixture.world.Game().Ledger();
    const auto made = [&] {
        int inPlay = 0;
        for (auto* pooled : balls.m_Pool->EnabledObjects()) {
            inPlay += pooled && !pooled->PooledObject().IsLeaving() ? 1 : 0;
        }
        return inPlay + ledger.Lost();
    };
    const int before = made();
    fixture.Press(0.0f);
    fixture.world.StepSeconds(8.0);
    EXPECT_EQ(others, 100);
    EXPECT_EQ(made() - before - others, 20) << "balls made by the pour";
    EXPECT_EQ(bucket.NbBallInsideBuffer(), 0);
}

TEST(PlayerController, TheGameEndingStopsThePourAtItsNextInterval) {
    PlayFixture fixture;
    BallBucket& bucket = fixture.world.Bucket(0);
    fixture.Press(0.0f);
    fixture.world.StepSeconds(0.8);
    fixture.world.Game().GameLose();
    const int left = bucket.NbBallInsideBuffer();
    fixture.world.StepSeconds(2.0);
    EXPECT_GE(bucket.NbBallInsideBuffer(), left - 1);
    EXPECT_GT(bucket.NbBallInsideBuffer(), 0);
}

} // namespace

namespace {

// A tap on the main menu's Play button, as a finger gives it: down, then up over the button.
// Play starts the game on the release, before the level's player control updates.
TEST(PlayerController, TheReleaseOfTheTapOnPlayLeavesControlOn) {
    FlowWorld world{2};
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    engine::Button* play = nullptr;
    for (engine::Button* button : world.GetScenes().FindObjectsOfType<engine::Button>()) {
        if (button->GetGameObject().GetName() == "PlayButton") {
            play = button;
        }
    }
    ASSERT_NE(play, nullptr);
    world.StepSeconds(2.0); // the menu has faded in
    const engine::PixelRect rect =
        play->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    const engine::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    world.GetEngine().GetInput().FeedPointerDown(centre);
    world.Step();
    world.GetEngine().GetInput().FeedPointerUp(centre);
    world.Step(3);

    ASSERT_EQ(world.States().m_GameState, GameStateList::playing);
    EXPECT_TRUE(world.Player().m_CanMove)
        << "the tap was the UI's, not a finger lifted off the level";
    EXPECT_FALSE(world.Player().m_IsPressedDown);
}

} // namespace
