/*
 * Checks how a slot shows its value, counts the balls it takes in and limits how many stay
 * visible. The fixture places a slot made from its template in a BallsWorld; tests then hand balls
 * to ReceiveBall, or move one into the trigger and let physics steps deliver it. Counts are read
 * on the slot and on the world's game, which the slot feeds.
 */
#include "game/balls/FinalSlot.h"

#include "BallsWorld.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/FinalSlotTemplate.h"
#include "game/core/MoneyManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FinalSlotTest : public ::testing::Test {
protected:
    FinalSlotTest() {
        m_Slot = FinalSlotTemplate::Make().Instantiate().GetComponent<FinalSlot>();
        m_Slot->GetTransform().SetPosition({0.0f, -40.0f, 0.0f});
        m_Slot->Init({5.0f, 6.0f, 1.0f}, 100);
        m_World.Step();
    }

    FinalSlot& Slot() { return *m_Slot; }

    // Declared before the slot pointer and built before the constructor body, so a world exists
    // when the template is instantiated. The pointer doesn't own the slot.
    BallsWorld m_World;
    FinalSlot* m_Slot = nullptr;
};

TEST_F(FinalSlotTest, ShowsItsCoinValueAndTheGradientsColourForIt) {
    EXPECT_EQ(Slot().m_TextAddScore->GetText(),
              "+100" + std::string(MoneyManager::GetMoneySymbol()));
    EXPECT_EQ(Slot().m_FondRenderer->GetMaterial()->GetColor(),
              Slot().m_FondColor.GetKeys().back().color);
    EXPECT_EQ(Slot().m_N1->GetTransform().GetLocalScale(), (engine::Vec3{5.0f, 6.0f, 1.0f}));
    EXPECT_EQ(Slot().GetComponent<engine::BoxCollider3D>()->GetSize(),
              (engine::Vec3{5.0f, 6.0f, 1.0f}));
}

TEST_F(FinalSlotTest, CountsEachBallOnceAsBothCountAndTotal) {
    Ball& ball = m_World.SpawnOne();
    // A value other than 1 tells counting from adding up: two balls must give 2, while summing
    // values would give at least the 9 of this one.
    ball.BallValue(9);
    Slot().ReceiveBall(ball);
    Slot().ReceiveBall(ball);
    Slot().ReceiveBall(m_World.SpawnOne());
    EXPECT_EQ(Slot().NbBallInside(), 2);
    EXPECT_EQ(m_World.Game().NbCollectedBall(), 2);
    EXPECT_EQ(m_World.Game().GetScoreBuffer(), 2) << "the slot counts balls, not values";
}

TEST_F(FinalSlotTest, KeepsOnlyTheTwentyNewestBallsVisible) {
    // Two more than the limit of twenty, so the two received first, at indexes 0 and 1, are the
    // ones hidden.
    std::vector<Ball*> balls = m_World.Spawn(22);
    for (Ball* ball : balls) {
        Slot().ReceiveBall(*ball);
    }
    EXPECT_FALSE(balls[0]->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(balls[1]->GetGameObject().IsActiveSelf());
    for (std::size_t i = 2; i < balls.size(); ++i) {
        EXPECT_TRUE(balls[i]->GetGameObject().IsActiveSelf()) << i;
    }
    EXPECT_EQ(balls[0]->PoolObjectState(), Ball::State::Enabled) << "hidden, still in use";
}

TEST_F(FinalSlotTest, BallEnteringItsBoxTriggerIsCounted) {
    // Spawned well to the side of the 5-wide box, so the ball enters by the move below and
    // ReceiveBall is never called by the test.
    Ball& ball = m_World.SpawnOne({30.0f, 0.0f, 0.0f});
    ball.GetTransform().SetPosition({0.0f, -42.0f, 0.0f});
    m_World.Step(2);
    EXPECT_EQ(Slot().NbBallInside(), 1);
}

TEST(FinalSlotGradient, EvaluatesBetweenItsKeysAndHoldsItsEnds) {
    const engine::Color black{0, 0, 0, 1};
    const engine::Color white{1, 1, 1, 1};
    const engine::Gradient gradient({{0.2f, black}, {0.6f, white}});
    const struct {
        float time;
        float red;
    } cases[] = {{-1.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 0.5f}, {0.6f, 1.0f}, {3.0f, 1.0f}};
    // Time 0.4 lies halfway between the keys, (0.4 - 0.2) / (0.6 - 0.2) = 0.5, while -1 and 3 fall
    // outside them and take the nearest key's colour.
    for (const auto& c : cases) {
        EXPECT_NEAR(gradient.Evaluate(c.time).r, c.red, 1e-5f) << c.time;
    }
    EXPECT_EQ(engine::Gradient().Evaluate(0.5f), engine::Color{});
}

} // namespace
