/*
 * Drives one BallBucket through its public calls and checks its counters, its text, its colliders
 * and its motion. The tests begin with a 3 by 2 bucket parked at y = -50 in a fresh BallsWorld.
 * Balls reach it through OfferCollider, or by falling in under gravity, and leave through
 * RemoveBall. Receiving has to be switched on before a ball is offered, because a refused ball is
 * still recorded and cannot be taken later in the same life. Movements are tweens, so those tests
 * step the world for a set time and then read the transforms.
 */
#include "game/balls/BallBucket.h"

#include "BallsWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallBucketTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Shared setup for the bucket tests. The world is a member, so it is already built when the
// constructor body instantiates the bucket, and the body relies on that order. The bucket is kept
// as a plain pointer that the fixture never deletes.
class BallBucketTest : public ::testing::Test {
protected:
    BallBucketTest() {
        m_Bucket = BallBucketTemplate::Make().Instantiate().GetComponent<BallBucket>();
        m_Bucket->Init(3.0f, 2.0f);
        // Away from where the test balls are made, so that only the test brings them in.
        m_Bucket->GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
        m_World.Step();
    }

    BallBucket& Bucket() { return *m_Bucket; }
    std::string Text() { return Bucket().m_TextNbrBalls->GetText(); }
    // Read in local space, so the dip tests see 0 at rest wherever the bucket itself stands.
    float N1Y() { return Bucket().m_N1->GetTransform().GetLocalPosition().y; }

    BallsWorld m_World;
    BallBucket* m_Bucket = nullptr;
};

// Two counters are told apart here: NbBallInside counts balls, NbBallInsideBuffer adds up their
// values. Balls worth 1, 3 and 1 give 3 and 1 + 3 + 1 = 5, and the text shows the 5. The balls go
// straight back to the pool, while the bucket's list keeps three entries.
TEST_F(BallBucketTest, CountsValuesAndReportsTheBallCount) {
    Bucket().SetReceiving(true);
    std::vector<int> reported;
    for (int value : {1, 3, 1}) {
        Ball& ball = m_World.SpawnOne();
        ball.BallValue(value);
        Bucket().OfferCollider(*ball.m_Collider);
        reported.push_back(m_World.Game().NbCollectedBall());
        EXPECT_EQ(ball.PoolObjectState(), Ball::State::ReadyToEnable) << "straight back";
    }
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Bucket().NbBallInside(), 3);
    EXPECT_EQ(Bucket().NbBallInsideBuffer(), 5);
    EXPECT_EQ(Text(), "5");
    EXPECT_TRUE(Bucket().m_TextNbrBalls->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Bucket().m_BallInsideList.size(), 3u);
    EXPECT_EQ(m_World.InUse(), 0);
}

TEST_F(BallBucketTest, TheCatchBurstShowsJustInsideTheMouthUnderTheCounter) {
    Bucket().SetReceiving(true);
    Bucket().OfferCollider(*m_World.SpawnOne().m_Collider);
    engine::GameObject* ring = nullptr;
    for (const auto& object : m_World.GetScene().GetObjects()) {
        // Keeps the current find unless this object matches, so the last object of that name wins
        // and null means there was none.
        ring = object->GetName() == "FxBallCollected" ? object.get() : ring;
    }
    ASSERT_NE(ring, nullptr);
    // The cup (2 high) hangs below the rim at y = -50; the counter sits above the rim.
    EXPECT_NEAR(ring->GetTransform().GetPosition().y, -50.0f - BallBucket::c_FxDepth, 1e-4f);
    EXPECT_GT(Bucket().m_TextNbrBalls->GetTransform().GetPosition().y, -50.0f);
}

// One ball is poured for each unit of value, not for each ball caught. Three balls worth 5 in all
// are poured as five, so the text runs from 4 down to 0 while the ball count ends at 3 - 5 = -2. A
// negative NbBallInside is therefore expected after a pour.
TEST_F(BallBucketTest, PouringLowersTheTotalByOnePerBall) {
    Bucket().SetReceiving(true);
    for (int value : {1, 3, 1}) {
        Ball& ball = m_World.SpawnOne();
        ball.BallValue(value);
        Bucket().OfferCollider(*ball.m_Collider);
    }
    Bucket().SetReceiving(false);
    std::vector<std::string> texts;
    for (Ball* ball : m_World.Spawn(5)) {
        Bucket().RemoveBall(*ball);
        texts.push_back(Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(Bucket().NbBallInsideBuffer(), 0);
    EXPECT_EQ(Bucket().NbBallInside(), -2);
}

TEST_F(BallBucketTest, PouredBallSlidesOutOfTheSpoutAndFalls) {
    Ball& ball = m_World.SpawnOne(Bucket().GetTransform().GetPosition());
    Bucket().RemoveBall(ball);
    EXPECT_EQ(ball.GetTransform().GetPosition(),
              Bucket().m_PositionBallOut1->GetTransform().GetPosition());
    // Long enough for the slide between the two spout markers to finish. Only x is compared,
    // because by then the ball is free of the bucket and may have moved on in y.
    m_World.StepSeconds(0.3);
    const engine::Vec3 end = Bucket().m_PositionBallOut2->GetTransform().GetPosition();
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, end.x, 1e-3f);
    EXPECT_EQ(ball.GetTransform().GetParent(), nullptr);
}

TEST_F(BallBucketTest, TakesABallOnlyOnceAndOnlyWhenReceiving) {
    Ball& idle = m_World.SpawnOne();
    Bucket().OfferCollider(*idle.m_Collider);
    EXPECT_EQ(Bucket().NbBallInside(), 0);
    EXPECT_EQ(idle.BallBucketsHitList().size(), 1u) << "recorded even when refused";
    EXPECT_FALSE(idle.HasArrived()) << "only the final bucket counts a ball as arrived";
    EXPECT_EQ(idle.PoolObjectState(), Ball::State::Enabled) << "it goes on falling";

    // Turning receiving on does not give the refused ball a second chance: its hit list already
    // holds this bucket.
    Bucket().SetReceiving(true);
    Bucket().OfferCollider(*idle.m_Collider);
    EXPECT_EQ(Bucket().NbBallInside(), 0) << "offered once per life";

    // A fresh ball is needed for the double offer, since the first one is used up for this life.
    Ball& ball = m_World.SpawnOne();
    Bucket().OfferCollider(*ball.m_Collider);
    Bucket().OfferCollider(*ball.m_Collider);
    EXPECT_EQ(Bucket().NbBallInside(), 1);
}

// The collider is offered untagged, then tagged "Ball" but on an object without a Ball component.
// Neither may be counted, so the tag alone is not enough.
TEST_F(BallBucketTest, IgnoresWhatIsNotABall) {
    Bucket().SetReceiving(true);
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    auto& collider = rock.AddComponent<engine::BoxCollider2D>();
    Bucket().OfferCollider(collider);
    rock.SetTag("Ball");
    Bucket().OfferCollider(collider);
    EXPECT_EQ(Bucket().NbBallInside(), 0);
}

TEST_F(BallBucketTest, ExtraBallsAreTakenWithoutReporting) {
    Bucket().SetReceivingExtraBalls(true);
    Bucket().OfferCollider(*m_World.SpawnOne().m_Collider);
    EXPECT_EQ(Bucket().NbBallInsideBuffer(), 1);
    EXPECT_EQ(Text(), "1");
    EXPECT_EQ(m_World.Game().NbCollectedBall(), 0);
}

TEST_F(BallBucketTest, SecondBallCompletesTheFirstDipAndDipsAgain) {
    Bucket().SetReceiving(true);
    Bucket().OfferCollider(*m_World.SpawnOne().m_Collider);
    EXPECT_FLOAT_EQ(N1Y(), -BallBucket::c_DipDepth);
    // Partway through the spring back, the height lies strictly between the bottom of the dip and
    // rest. The second ball must arrive in this window, or there is no running dip for it to
    // complete.
    m_World.StepSeconds(0.1);
    EXPECT_GT(N1Y(), -BallBucket::c_DipDepth);
    EXPECT_LT(N1Y(), 0.0f);

    Bucket().OfferCollider(*m_World.SpawnOne().m_Collider);
    EXPECT_FLOAT_EQ(N1Y(), -BallBucket::c_DipDepth) << "starts from the bottom again";
    m_World.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(N1Y(), 0.0f) << "springs back to rest, not below";
}

TEST_F(BallBucketTest, CountsBallsThatFallIntoIt) {
    m_World.GetEngine().GetPhysics2D().SetGravity({0.0f, -9.81f});
    Bucket().SetReceiving(true);
    // Four columns at x = -0.6, -0.2, 0.2 and 0.6, well within the 3 wide cup, with each ball one
    // unit above the one before, from y = -48 up to -37. The spacing keeps them from being made on
    // top of each other.
    for (int k = 0; k < 12; ++k) {
        m_World.Balls().RequestBall(BallRequest(
            {-0.6f + 0.4f * static_cast<float>(k % 4), -48.0f + static_cast<float>(k), 0.0f}));
    }
    m_World.StepSeconds(4.0);
    EXPECT_EQ(Bucket().NbBallInside(), 12);
    EXPECT_EQ(Bucket().NbBallInsideBuffer(), 12);
    EXPECT_EQ(m_World.InUse(), 0) << "every ball went back to the pool";
}

TEST_F(BallBucketTest, InitSizesTheCupAndKeepsItsWallsThin) {
    EXPECT_EQ(Bucket().m_N3->GetTransform().GetLocalScale(), (engine::Vec3{3.0f, 2.0f, 3.0f}));
    // Lossy scale includes the parents' scale. The walls must come out at c_WallThickness in the
    // world even though the cup is stretched by 3 and 2.
    const engine::Vec3 left = Bucket().m_Walls[0]->GetTransform().GetLossyScale();
    const engine::Vec3 bottom = Bucket().m_Walls[2]->GetTransform().GetLossyScale();
    EXPECT_FLOAT_EQ(left.x, BallBucket::c_WallThickness);
    EXPECT_FLOAT_EQ(left.y, 2.0f);
    EXPECT_FLOAT_EQ(bottom.y, BallBucket::c_WallThickness);
}

TEST_F(BallBucketTest, TipsWhileTheAimingLineKeepsPointingDown) {
    EXPECT_FALSE(Bucket().m_LigneViseur->IsActiveSelf());
    Bucket().ShowLigneViseur();
    Bucket().InclineMe(-90.0f, 0.5f);
    m_World.StepSeconds(0.55);
    const float tilt = Bucket().m_N2->GetTransform().GetEulerAngles().z;
    // Angles may come back as -90 or 270, so adding 360 before the remainder gives 270 for both.
    // The aim below is folded into -180 to 180 instead, so that 359.95 reads as -0.05 and stays
    // close to 0.
    EXPECT_NEAR(std::fmod(tilt + 360.0f, 360.0f), 270.0f, 0.1f);
    const float aim = Bucket().m_LigneViseur->GetTransform().GetEulerAngles().z;
    EXPECT_NEAR(std::fmod(aim + 360.0f + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f);
    EXPECT_TRUE(Bucket().m_LigneViseur->IsActiveSelf());
}

TEST_F(BallBucketTest, CollidersGoOffTogetherAndComeBack) {
    // Without this an empty list would let both loops pass without checking anything.
    ASSERT_FALSE(Bucket().m_ColliderList.empty());
    Bucket().DisableAllColliders();
    for (const auto& collider : Bucket().m_ColliderList) {
        EXPECT_FALSE(collider->IsEnabled());
    }
    Bucket().ActiveAllColliders();
    for (const auto& collider : Bucket().m_ColliderList) {
        EXPECT_TRUE(collider->IsEnabled());
    }
}

TEST_F(BallBucketTest, MovesDownTwelveAfterHalfASecond) {
    Bucket().GetTransform().SetPosition({1.0f, -39.0f, 0.0f});
    Bucket().MoveMeDown();
    // Still inside the half second of waiting, so nothing has moved yet. The next 1.1 seconds
    // cover the rest of the wait and the whole move, from -39 to -39 - 12 = -51.
    m_World.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(Bucket().GetTransform().GetPosition().y, -39.0f);
    m_World.StepSeconds(1.1);
    EXPECT_NEAR(Bucket().GetTransform().GetPosition().y, -51.0f, 1e-3f);
}

TEST_F(BallBucketTest, MoveMeToSweepsTheBodySideways) {
    Bucket().GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    m_World.Step();
    Bucket().MoveMeTo(2.5f);
    m_World.Step(2);
    EXPECT_NEAR(Bucket().GetTransform().GetPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(Bucket().GetTransform().GetPosition().y, -5.0f, 1e-3f);
}

TEST_F(BallBucketTest, FreezeTouchesOnlyBallsItStillHolds) {
    Bucket().SetReceiving(true);
    Ball& taken = m_World.SpawnOne();
    Bucket().OfferCollider(*taken.m_Collider);
    Ball& elsewhere = m_World.SpawnOne({5.0f, 0.0f, 0.0f});
    // The pool hands the same ball out again, so the bucket's list now points at a ball that is in
    // play elsewhere. Freezing has to leave it without a parent and dynamic.
    ASSERT_EQ(&elsewhere, &taken) << "the recorded ball is back in play";

    Bucket().FreezeAllBallsInside();
    EXPECT_EQ(elsewhere.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(elsewhere.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Dynamic);
}

TEST_F(BallBucketTest, UpdateMeshGrowsWithTheRecord) {
    Bucket().SetReceiving(true);
    for (Ball* ball : m_World.Spawn(10)) {
        Bucket().OfferCollider(*ball->m_Collider);
    }
    Bucket().UpdateMesh();
    // Ten recorded balls widen the bucket from 1 to 1.1, although all of them have already gone
    // back to the pool.
    EXPECT_FLOAT_EQ(Bucket().GetTransform().GetLocalScale().x, 1.1f);
}

} // namespace
