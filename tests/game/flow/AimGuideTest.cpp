// The aim guide of the bucket in play: while the finger holds it tipped, a bold line runs from
// the spout straight down to the top of the next line of obstacles (the first thing the stream
// meets), ended by a mark there, wherever the bucket is steered; it shows only while the player
// aims.
#include "game/balls/AimGuide.h"

#include "FlowWorld.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// The line and the mark of a bucket's guide, in world terms.
struct GuideSeen {
    bool active = false;
    engine::Vec3 top;
    engine::Vec3 bottom;
    float width = 0.0f;
    float alpha = 0.0f;
    engine::Vec3 mark;
    engine::Vec2 markSize;
    float markAlpha = 0.0f;
};

GuideSeen Look(const BallBucket& bucket) {
    GuideSeen seen;
    const engine::GameObject* aim = bucket.m_LigneViseur.Get();
    const engine::SpriteRenderer* line = bucket.m_SpriteLigneViseur.Get();
    const AimGuide* guide = aim ? aim->GetComponent<AimGuide>() : nullptr;
    if (!aim || !line || !guide || !guide->m_Mark.Get()) {
        ADD_FAILURE() << "the bucket has no aim guide with a line and a mark";
        return seen;
    }
    seen.active = aim->IsActiveInHierarchy();
    const engine::Transform& t = line->GetTransform();
    const float half = 0.5f * line->GetSize().y;
    const engine::Vec3 a = t.TransformPoint({0.0f, half, 0.0f});
    const engine::Vec3 b = t.TransformPoint({0.0f, -half, 0.0f});
    seen.top = a.y > b.y ? a : b;
    seen.bottom = a.y > b.y ? b : a;
    seen.width = line->GetSize().x * t.GetLossyScale().x;
    seen.alpha = line->GetColor().a;
    const engine::SpriteRenderer& mark = *guide->m_Mark.Get();
    seen.mark = mark.GetTransform().GetPosition();
    const engine::Vec3 markScale = mark.GetTransform().GetLossyScale();
    seen.markSize = {mark.GetSize().x * markScale.x, mark.GetSize().y * markScale.y};
    seen.markAlpha = mark.GetColor().a;
    return seen;
}

// The top of the highest line of obstacles lower than `y` by more than a ball's clearance:
// what a ball dropped from `y` meets first.
std::optional<float> NextLineTop(const LevelManager& level, float y) {
    std::optional<float> top;
    for (const LevelManager::PatternLine& line : level.PatternLines()) {
        if (line.m_PosYMax < y - 0.5f && (!top || line.m_PosYMax > *top)) {
            top = line.m_PosYMax;
        }
    }
    return top;
}

class Aiming : public ::testing::Test {
protected:
    Aiming() {
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        world.StepSeconds(0.3);
    }
    engine::Input& Input() { return world.GetEngine().GetInput(); }
    engine::Vec3 Spout() {
        return world.Bucket(0).m_PositionBallOut2.Get()->GetTransform().GetPosition();
    }
    // Below the bucket, in the middle of the screen: on the level, away from the HUD.
    static constexpr float c_TouchY = -28.0f;
    FlowWorld world{3};
};

TEST_F(Aiming, TheGuideRunsFromTheSpoutToTheNextLineWhereverTheBucketIsSteered) {
    BallBucket& bucket = world.Bucket(0);
    PlayerController& player = world.Player();
    EXPECT_FALSE(Look(bucket).active) << "no guide before the finger is down";

    const float start = bucket.GetTransform().GetPosition().x;
    Input().FeedPointerDown(world.ScreenAt(start, c_TouchY));
    world.StepSeconds(PlayerController::c_TipTime + 0.1);
    ASSERT_TRUE(player.m_IsPressedDown);
    // The finger dragged far past each wall (the bucket stops at its bound, which becomes the
    // drag's reference), then back to the middle.
    const float gain = std::max(player.m_CoefDeplacement, 0.1f);
    const float reach = 40.0f / gain;
    const engine::Vec2 bounds = player.m_PosX_MinMax;
    const float middle = 0.5f * (bounds.x + bounds.y);
    // Last, the bucket drawn larger (as a fuller bucket may be): the guide keeps its world
    // sizes and its reach.
    const struct {
        const char* where;
        float finger;
        float bucketX;
        float scale;
    } cases[] = {{"left wall", start - reach, bounds.x, 1.0f},
                 {"right wall", start + reach, bounds.y, 1.0f},
                 {"middle", start + reach + (middle - bounds.y) / gain, middle, 1.0f},
                 {"middle, scaled", start + reach + (middle - bounds.y) / gain, middle, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        bucket.GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
        Input().FeedPointerMove(world.ScreenAt(c.finger, c_TouchY));
        world.StepSeconds(0.3);
        ASSERT_NEAR(bucket.GetTransform().GetPosition().x, c.bucketX, 0.05f);
        const engine::Vec3 spout = Spout();
        const std::optional<float> lineTop = NextLineTop(world.Level(), spout.y);
        ASSERT_TRUE(lineTop) << "step 0 of three has lines of obstacles below its bucket";
        const GuideSeen guide = Look(bucket);
        EXPECT_TRUE(guide.active);
        EXPECT_GT(guide.alpha, 0.5f) << "bold, not faint";
        EXPECT_NEAR(guide.width, AimGuide::c_Thickness, 0.01f) << "bold, not a hairline";
        // Straight down from the spout...
        EXPECT_NEAR(guide.top.x, spout.x, 0.05f);
        EXPECT_NEAR(guide.top.y, spout.y, 0.05f);
        EXPECT_NEAR(guide.bottom.x, spout.x, 0.05f);
        // ...to the top of the next line, not halfway nor through it, where the mark shows.
        EXPECT_NEAR(guide.bottom.y, *lineTop, 0.05f);
        EXPECT_NEAR(guide.mark.x, spout.x, 0.05f);
        EXPECT_NEAR(guide.mark.y, *lineTop, 0.05f);
        EXPECT_FLOAT_EQ(guide.markAlpha, guide.alpha);
        EXPECT_NEAR(guide.markSize.x, AimGuide::c_MarkSize, 0.01f);
        EXPECT_NEAR(guide.markSize.y, AimGuide::c_MarkSize, 0.01f);
    }
    bucket.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});

    // Lifting the finger ends the aim: the line and its mark fade out together, within a second.
    Input().FeedPointerUp(world.ScreenAt(start, c_TouchY));
    world.StepSeconds(1.2);
    const GuideSeen lifted = Look(bucket);
    EXPECT_TRUE(!lifted.active || (lifted.alpha == 0.0f && lifted.markAlpha == 0.0f))
        << "line alpha " << lifted.alpha << ", mark alpha " << lifted.markAlpha;

    // Shown again (a new press, once extra balls are granted), the guide is at full strength,
    // not left faded.
    bucket.ShowLigneViseur();
    world.Step();
    const GuideSeen again = Look(bucket);
    EXPECT_TRUE(again.active);
    EXPECT_FLOAT_EQ(again.alpha, AimGuide::c_Opacity);
    EXPECT_FLOAT_EQ(again.markAlpha, AimGuide::c_Opacity);
}

// The next step's bucket, which the player has not pressed yet, shows no guide; nor does any
// bucket while the level waits for Play.
TEST_F(Aiming, OnlyTheBucketBeingAimedShowsAGuide) {
    for (int step = 0; step < 3; ++step) {
        EXPECT_FALSE(Look(world.Bucket(step)).active) << "bucket " << step;
    }
    Input().FeedPointerDown(world.ScreenAt(0.0f, c_TouchY));
    world.StepSeconds(PlayerController::c_TipTime + 0.1);
    EXPECT_TRUE(Look(world.Bucket(0)).active);
    EXPECT_FALSE(Look(world.Bucket(1)).active);
}

// With no line of obstacles below (a level without any), the guide keeps its fixed length.
TEST(AimGuideLength, WithoutALineBelowTheGuideKeepsItsFallbackLength) {
    FlowWorld world(2, [](GameTuning& tuning) {
        tuning.m_LevelData.NbrLine = IntRange(0, 0);
        tuning.m_LevelData.Bands.clear();
    });
    world.LoadGame();
    ASSERT_TRUE(world.Level().PatternLines().empty());
    EXPECT_FLOAT_EQ(AimGuide::LengthBelow(0.0f), AimGuide::c_FallbackLength);
}

} // namespace
