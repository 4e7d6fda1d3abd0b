/*
 * Checks the final bucket from the first catch to the win: counting, the counter text, the
 * deepening floor, the stars, the burst and the effects. Most tests hand balls straight to the
 * bucket's trigger rule, so counts can be read at once without physics; the last one lets balls
 * really fall in. The bucket, the level manager and the game controller share one world, and a
 * catch travels from the bucket to the controller and back as star fills. Timed changes such as
 * the floor, fades, pulses and the camera are read only after stepping the world.
 */
#include "game/balls/FinalBallBucket.h"

#include "BallsWorld.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/FinalBallBucketPile.h"
#include "game/balls/FinalBallBucketTemplate.h"
#include "game/balls/StarGauge.h"
#include "game/feedback/AnimCamera.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FinalBallBucketTest : public ::testing::Test {
protected:
    // The budget of 200 balls leaves room for tests that hold more than the bucket's threshold of
    // 100, which comes from TestTier. A derived fixture can pass another tier, since the tier must
    // be known before the scene is built.
    explicit FinalBallBucketTest(QualityConfig tier = TestTier(200, 20, 0.05f))
        : m_World(tier, [](engine::Scene& scene) {
            // The camera starts far above the bucket, so a turn down to it shows as a clear change
            // from y = 50.
            scene.CreateObject("Camera").AddComponent<AnimCamera>().GetTransform().SetPosition(
                {0.0f, 50.0f, 0.0f});
        }) {
        m_Chutes = {&engine::GameObject::Create("ChuteRight"),
                    &engine::GameObject::Create("ChuteLeft")};
        m_Bucket = FinalBallBucketTemplate::Make().Instantiate().GetComponent<FinalBallBucket>();
        m_Bucket->Init(3.0f, 2.0f, {m_Chutes[0], m_Chutes[1]});
        // The bucket is initialised and registered before UpdateGoal(0), because the goal update
        // has to find it: the "0/50" that a test expects right after setup comes from this
        // sequence.
        LevelManager::Instance()->FinalBallBucket(m_Bucket);
        m_World.Game().UpdateGoal(0);
        m_World.Step();
    }

    FinalBallBucket& Bucket() { return *m_Bucket; }
    // Offers `count` fresh balls of `value` to the bucket's trigger rule; answers them.
    std::vector<Ball*> Pour(int count, int value = 1) {
        // Made away from the bucket, so that only this offer brings them in.
        std::vector<Ball*> balls = m_World.Spawn(count, {30.0f, 30.0f, 0.0f});
        // The value is set before the offer, since the bucket adds it to its total when the ball
        // is offered. With gravity off the balls stay at (30, 30), so no trigger contact can count
        // them as well.
        for (Ball* ball : balls) {
            ball->BallValue(value);
            Bucket().OfferCollider(*ball->m_Collider);
        }
        return balls;
    }
    // Waits long enough for the floor's move to end, then answers its local height: zero at rest,
    // negative once it has deepened.
    float FloorTarget() {
        m_World.StepSeconds(0.6);
        return Bucket().m_N1->GetTransform().GetLocalPosition().y;
    }

    // An effect that only notes where each copy was made.
    static engine::Template Probe(const char* name, std::vector<engine::GameObject*>& made) {
        // The list is captured by reference, so it must outlive every copy made from the template.
        return engine::Template(
            name, [name, &made](engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& copy = engine::GameObject::Create(name, parent);
                made.push_back(&copy);
                return copy;
            });
    }

    BallsWorld m_World;
    std::array<engine::GameObject*, 2> m_Chutes{};
    FinalBallBucket* m_Bucket = nullptr;
};

TEST_F(FinalBallBucketTest, CountsBallsAndValuesAndShowsTheValueAgainstTheGoal) {
    // One ball worth 5 separates the two tallies: the number of balls rises by 1, the sum of
    // values by 5. The counter and the score follow the sum.
    const Ball& ball = *Pour(1, 5).at(0);
    EXPECT_TRUE(ball.HasArrived());
    EXPECT_EQ(Bucket().NbBallInside(), 1);
    EXPECT_EQ(Bucket().NbBallInsideBuffer(), 5);
    EXPECT_EQ(Bucket().m_TextNbrBalls->GetText(), "5/50");
    EXPECT_EQ(m_World.Game().NbCollectedBall(), 1);
    EXPECT_EQ(m_World.Game().GetScoreBuffer(), 5);
}

// The counter reads against the next goal not yet reached (50, 125, 200 here), and the plain
// total from the last one on.
TEST_F(FinalBallBucketTest, TheCounterReadsAgainstTheNextGoalNotYetReached) {
    // The cases sit on both sides of each goal. Reaching a goal exactly already moves on to the
    // next, so 49 reads "49/50" but 50 reads "50/125"; at 200 no goal is left.
    const struct {
        int total;
        const char* shown;
    } cases[] = {{0, "0/50"},      {49, "49/50"},    {50, "50/125"},
                 {111, "111/125"}, {124, "124/125"}, {125, "125/200"},
                 {199, "199/200"}, {200, "200"},     {1284, "1284"}};
    for (const auto& c : cases) {
        Bucket().UpdateTextNbrBalls(c.total);
        EXPECT_EQ(Bucket().m_TextNbrBalls->GetText(), c.shown) << c.total;
    }
    // The burst takes no number, so the total is stored in the buffer as well as shown. 111 lies
    // below a goal and would read "111/125" otherwise, so a plain "111" can come only from the
    // burst.
    Bucket().NbBallInsideBuffer(111);
    Bucket().UpdateTextNbrBalls(111);
    Bucket().ExploseBucket();
    EXPECT_EQ(Bucket().m_TextNbrBalls->GetText(), "111") << "the burst shows the plain total";
    Bucket().UpdateTextNbrBalls(112);
    EXPECT_EQ(Bucket().m_TextNbrBalls->GetText(), "112") << "the third star is in";
}

TEST_F(FinalBallBucketTest, GoalUpdateShowsZeroAgainstTheGoal) {
    EXPECT_TRUE(Bucket().m_TextNbrBalls->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Bucket().m_TextNbrBalls->GetText(), "0/50");
}

TEST_F(FinalBallBucketTest, SameBallIsCountedOnce) {
    Ball& ball = *Pour(1).at(0);
    // Pour has already offered this ball once; the second offer must change neither the count nor
    // the list.
    Bucket().OfferCollider(*ball.m_Collider);
    EXPECT_EQ(Bucket().NbBallInside(), 1);
    EXPECT_EQ(Bucket().m_BallInsideList.size(), 1u);
}

TEST_F(FinalBallBucketTest, KeepsAtMostTheThresholdAndGivesBackTheOldest) {
    // Exactly 100 balls fill the list without any being given back. The 101st pushes out the
    // first, which returns to the pool, while the second stays enabled. The counts go on to 101,
    // though only 100 balls are held and in use.
    std::vector<Ball*> first = Pour(100);
    EXPECT_EQ(m_World.InUse(), 100);
    Pour(1);
    EXPECT_EQ(Bucket().m_BallInsideList.size(), 100u);
    EXPECT_EQ(first[0]->PoolObjectState(), Ball::State::ReadyToEnable);
    EXPECT_EQ(first[1]->PoolObjectState(), Ball::State::Enabled);
    EXPECT_EQ(Bucket().NbBallInside(), 101);
    EXPECT_EQ(Bucket().NbBallInsideBuffer(), 101);
    EXPECT_EQ(m_World.InUse(), 100);
}

TEST_F(FinalBallBucketTest, AfterTheBurstItKeepsEveryBall) {
    // The burst comes first, because it lifts the threshold: the same 110 balls would otherwise
    // leave only 100 in the list.
    Bucket().ExploseBucket();
    Pour(110);
    EXPECT_EQ(Bucket().m_BallInsideList.size(), 110u);
    EXPECT_EQ(m_World.InUse(), 110);
    EXPECT_EQ(Bucket().m_TextNbrBalls->GetText(), "110") << "it still counts, past every goal";
    EXPECT_FLOAT_EQ(FloorTarget(), 0.0f) << "and no longer deepens";
}

TEST_F(FinalBallBucketTest, DeepensWithTheBallCountUpToFifty) {
    // The rows pour into the same bucket, so the ball counts add up to 25, 50 and 80: shares of
    // 25/50 = 0.5, then 1, then still 1 at the cap. The values add up to 25, 125 and 155, short of
    // the last goal of 200, so no burst stops the deepening.
    const struct {
        int balls;
        int value;
        float depthShare;
    } cases[] = {{25, 1, 0.5f}, {25, 4, 1.0f}, {30, 1, 1.0f}};
    float share = 0.0f;
    for (const auto& c : cases) {
        Pour(c.balls, c.value);
        share = c.depthShare;
        const float max = Bucket().m_HauteurStepMax;
        EXPECT_NEAR(FloorTarget(), -share * max, 1e-4f) << Bucket().NbBallInside();
        // The colliders stretch with the floor: their height scale is 1 at rest and grows by the
        // depth reached, up to the maximum plus 1.
        EXPECT_NEAR(Bucket().m_NColliders->GetTransform().GetLocalScale().y, share * max + 1.0f,
                    1e-4f);
        EXPECT_NEAR(Bucket().m_NColliderTrigger->GetTransform().GetLocalScale().y,
                    share * max + 1.0f, 1e-4f);
    }
}

TEST_F(FinalBallBucketTest, StarDisplayFillsOneStarAndOnlyTheFirstFadesTheGroupIn) {
    // Star ids start at 1 while the gauges are indexed from 0. Star 2 goes first, while the group
    // is still hidden, to show that its fill leaves the group's alpha at 0.
    Bucket().UpdateStarDisplay(2, 0.4f);
    m_World.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[0]->GetFillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[1]->GetFillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[2]->GetFillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(Bucket().m_GroupStars->GetAlpha(), 0.0f);

    Bucket().UpdateStarDisplay(1, 0.3f);
    m_World.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[0]->GetFillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(Bucket().m_GroupStars->GetAlpha(), 1.0f);
}

TEST_F(FinalBallBucketTest, OnlyTheThirdCompletedStarBurstsTheBucket) {
    // The stars complete in order on one bucket, so each pass also checks that the cup and chutes
    // survived the earlier ones.
    for (int id : {1, 2, 3}) {
        Bucket().AffichageStarCompleted(id);
        StarGauge& star = *Bucket().m_ImageStar[static_cast<std::size_t>(id - 1)];
        EXPECT_FLOAT_EQ(star.GetFillAmount(), 1.0f);
        EXPECT_EQ(star.GetColor(), Bucket().m_ColorStarCompleted);
        EXPECT_EQ(Bucket().m_IsExplosed, id == 3) << id;
        EXPECT_EQ(Bucket().m_CupObject->IsActiveSelf(), id != 3) << id;
        EXPECT_EQ(m_Chutes[0]->IsActiveSelf(), id != 3) << id;
        EXPECT_EQ(m_Chutes[1]->IsActiveSelf(), id != 3) << id;
    }
    EXPECT_TRUE(Bucket().m_NColliderTrigger->IsActiveInHierarchy()) << "still counts";
}

TEST_F(FinalBallBucketTest, CompletedStarPulsesAndSettles) {
    StarGauge& star = *Bucket().m_ImageStar[0];
    // The resting scale is read rather than assumed to be 1, since the gauge's local scale makes
    // up for the bucket's own stretch. The pulse is sampled near its height at 0.1 s and again at
    // 0.25 s, when it must be back exactly.
    const float rest = star.GetTransform().GetLocalScale().x;
    Bucket().AffichageStarCompleted(1);
    m_World.StepSeconds(0.1);
    EXPECT_GT(star.GetTransform().GetLocalScale().x, rest * 1.3f);
    m_World.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(star.GetTransform().GetLocalScale().x, rest);
}

TEST_F(FinalBallBucketTest, TheFirstBallTurnsTheCameraDownToTheBucket) {
    engine::Transform& camera = AnimCamera::Instance()->GetTransform();
    // A full turn's duration passes without a ball first, so the later move can be put down to the
    // catch and not to time passing.
    m_World.StepSeconds(AnimCamera::c_FinalDuration);
    ASSERT_FLOAT_EQ(camera.GetPosition().y, 50.0f) << "no ball, no turn";
    Pour(1);
    m_World.StepSeconds(AnimCamera::c_FinalDuration + 0.1);
    EXPECT_NEAR(camera.GetPosition().y,
                Bucket().GetTransform().GetPosition().y + AnimCamera::c_FinalHeight, 1e-3f);
}

// Each catch bursts on the pile at the bucket's width, each completed star sparkles on its
// gauge, the third star's burst blows at the cup and the win under the floor; once the bucket
// has burst, catches no longer burst.
TEST_F(FinalBallBucketTest, EffectsMarkTheCatchesTheStarsTheBurstAndTheWin) {
    std::vector<engine::GameObject*> catches;
    std::vector<engine::GameObject*> stars;
    std::vector<engine::GameObject*> bursts;
    std::vector<engine::GameObject*> wins;
    // The probes go in before any ball is poured, as each effect is made at the moment of its
    // event.
    Bucket().m_FxBallCollected = Probe("catch", catches);
    Bucket().m_FxStarCompleted = Probe("star", stars);
    Bucket().m_FxBucketExplosion = Probe("burst", bursts);
    Bucket().m_FxWin = Probe("win", wins);

    Pour(2);
    ASSERT_EQ(catches.size(), 2u);
    // The surface is read after both catches, so only the latest copy is compared with it. The
    // scale of 3 is the width given to Init.
    const engine::Vec3 surface = Bucket().m_Pile->SurfacePosition();
    EXPECT_EQ(catches[1]->GetTransform().GetPosition(), surface);
    EXPECT_EQ(catches[1]->GetTransform().GetLocalScale(), (engine::Vec3{3.0f, 3.0f, 3.0f}));

    Bucket().AffichageStarCompleted(2);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->GetTransform().GetPosition(),
              Bucket().m_ImageStar[1]->GetTransform().GetPosition());
    EXPECT_TRUE(bursts.empty());

    Bucket().AffichageStarCompleted(3);
    // The third star both sparkles and bursts the bucket, so the star list grows to 2 while the
    // burst list gets its single entry.
    EXPECT_EQ(stars.size(), 2u);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetTransform().GetPosition(),
              Bucket().m_CupObject->GetTransform().GetPosition());

    Pour(3);
    EXPECT_EQ(catches.size(), 2u) << "no burst of a catch once the bucket has burst";
    EXPECT_EQ(Bucket().NbBallInside(), 5) << "but the catches count";

    Bucket().OnGameWin();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->GetTransform().GetPosition(),
              (Bucket().m_N1->GetTransform().GetPosition() - engine::Vec3{0.0f, 2.0f, 0.0f}));
}

TEST_F(FinalBallBucketTest, TheControllerFillsTheStarsFromTheBallCount) {
    // No star method is called here: the fills arrive through the game controller. Against the
    // first goal of 50, 25 balls give 0.5 and 50 complete the star, which alone must not burst the
    // bucket.
    Pour(25);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[0]->GetFillAmount(), 0.5f);
    Pour(25);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[0]->GetFillAmount(), 1.0f);
    EXPECT_EQ(Bucket().m_ImageStar[0]->GetColor(), Bucket().m_ColorStarCompleted);
    EXPECT_FALSE(Bucket().m_IsExplosed);
}

TEST_F(FinalBallBucketTest, InitScalesTheBucketAndPlacesItsNodes) {
    EXPECT_EQ(Bucket().GetTransform().GetLocalScale(), (engine::Vec3{3.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Bucket().m_N1->GetTransform().GetLocalPosition(), (engine::Vec3{}));
    EXPECT_EQ(Bucket().m_N2->GetTransform().GetLocalPosition(),
              (engine::Vec3{0.0f, -Bucket().m_HauteurStepMax, 0.0f}));
    // Lossy scale is the size in the world: the wall keeps its thickness although its parent is
    // stretched 3 times in width.
    EXPECT_FLOAT_EQ(Bucket().m_Walls[0]->GetTransform().GetLossyScale().x,
                    FinalBallBucket::c_WallThickness);
    EXPECT_FLOAT_EQ(Bucket().m_ImageStar[1]->GetTransform().GetLossyScale().x, 1.0f)
        << "the stars keep their shape";
    // This is the distance from the bucket's middle to the wall's centre line; taking off half the
    // thickness gives the inner face, where the pile must end.
    const float wallX = Bucket().m_Walls[1]->GetTransform().GetPosition().x -
                        Bucket().GetTransform().GetPosition().x;
    EXPECT_FLOAT_EQ(Bucket().m_Pile->m_HalfWidth, wallX - 0.5f * FinalBallBucket::c_WallThickness)
        << "the pile fills the cup to the walls' inner faces";
    EXPECT_FALSE(Bucket().m_FlatGround->IsActiveSelf()) << "steep unless the tier says flat";
    EXPECT_TRUE(Bucket().m_SteepGround->IsActiveSelf());
}

class FlatFinalBallBucketTest : public FinalBallBucketTest {
protected:
    // Static because it runs while the base class is still being constructed, before this object
    // has any members to use.
    static QualityConfig FlatTier() {
        QualityConfig tier = TestTier(200, 20, 0.05f);
        tier.HasHorizontalFinalBallBucket = true;
        tier.ReduceBallCollisionWhenBucketBreaks = true;
        return tier;
    }
    FlatFinalBallBucketTest()
        : FinalBallBucketTest(FlatTier()) {}
};

TEST_F(FlatFinalBallBucketTest, ShowsTheFlatFloorAndReducesCollisionsOnTheBurst) {
    EXPECT_TRUE(Bucket().m_FlatGround->IsActiveSelf());
    EXPECT_FALSE(Bucket().m_SteepGround->IsActiveSelf());
    engine::Physics2D& physics = m_World.GetEngine().GetPhysics2D();
    // Read before the burst, so that the change can be pinned on it. Afterwards layer 13 no longer
    // collides with itself but still does with 14.
    EXPECT_TRUE(physics.GetLayerCollision(13, 13));
    Bucket().ExploseBucket();
    EXPECT_FALSE(physics.GetLayerCollision(13, 13));
    EXPECT_TRUE(physics.GetLayerCollision(13, 14));
}

TEST_F(FinalBallBucketTest, BallsThatFallInAreCountedAndStay) {
    m_World.GetEngine().GetPhysics2D().SetGravity({0.0f, -9.81f});
    for (int k = 0; k < 10; ++k) {
        // The x positions run from -1.5 to 0.9 in steps of 0.6 and repeat after five balls, while
        // each ball starts one unit higher than the last. Two balls in the same column are thus 5
        // units apart and none start on top of each other.
        m_World.Balls().RequestBall(BallRequest(
            {-1.5f + 0.6f * static_cast<float>(k % 5), 2.0f + static_cast<float>(k), 0.0f}));
    }
    m_World.StepSeconds(4.0);
    EXPECT_EQ(Bucket().NbBallInside(), 10);
    EXPECT_EQ(m_World.InUse(), 10);
    for (const engine::Handle<Ball>& ball : Bucket().m_BallInsideList) {
        const float y = ball->GetTransform().GetPosition().y;
        // Below 0 means the ball has passed the rim. The lower bound turns the cup's deepest local
        // extent, 1 plus the maximum step, into world units with the bucket's height scale of 2,
        // and allows 0.5 of slack.
        EXPECT_LT(y, 0.0f);
        EXPECT_GT(y, -2.0f * (1.0f + Bucket().m_HauteurStepMax) - 0.5f) << "resting on the floor";
    }
}

} // namespace
