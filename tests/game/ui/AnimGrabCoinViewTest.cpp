// Flying reward icons: a coin from a point of the level to the HUD's coin text along an arc,
// gone when it lands; and the final slots that send one for each ball they take.
#include "game/ui/AnimGrabCoinView.h"

#include "UIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "game/balls/BallsWorld.h"
#include "game/balls/FinalSlot.h"
#include "game/balls/FinalSlotTemplate.h"
#include "game/ui/InGameView.h"

#include <cmath>
#include <vector>

namespace {

using uitest::UIWorld;

// A camera 10 units in front of the plane z = 0, looking at the origin.
void AddCamera(engine::Scene& scene) {
    engine::GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    eye.AddComponent<engine::Camera>();
}

// The screen point (pixels) at the middle of a widget's rect.
engine::Vec2 Centre(const engine::GameObject& widget) {
    const engine::PixelRect r = widget.GetComponent<engine::RectTransform>()->GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Icons still flying (made and not yet destroyed) in the active scene.
std::vector<engine::GameObject*> Icons(engine::Scene& scene) {
    std::vector<engine::GameObject*> icons;
    for (const auto& object : scene.GetObjects()) {
        if (object->GetName() == "FlyingIcon" && !object->IsBeingDestroyed() &&
            object->IsActiveSelf()) {
            icons.push_back(object.get());
        }
    }
    return icons;
}

// Where p stands against the segment from a to b: the fraction of the way along it, and how
// far off it (both in pixels' terms).
struct Along {
    float fraction;
    float offset;
};
Along AlongLine(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = b - a;
    const engine::Vec2 q = p - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return {(q.x * d.x + q.y * d.y) / (length * length), std::abs(q.x * d.y - q.y * d.x) / length};
}

engine::GameObject& ImageOf(engine::GameObject& icon) {
    engine::GameObject& n2 = icon.GetTransform().GetChildren().at(0)->GetGameObject();
    return n2.GetTransform().GetChildren().at(0)->GetGameObject();
}

// A behaviour to run sequences on, as a caller of Fire would.
class Runner : public engine::Behaviour {};

class CoinFlight : public UIWorld {
protected:
    CoinFlight() {
        AddCamera(world.GetScene());
        EnterMenu();
        runner = &world.GetScene().CreateObject("Runner").AddComponent<Runner>();
        coinText = &InGameView::Instance()->m_TextCoins->GetGameObject();
    }

    AnimGrabCoinView& Flights() { return *AnimGrabCoinView::Instance(); }
    engine::Vec3 CoinTextPosition() {
        return AnimGrabCoinView::WidgetPosition(*coinText->GetComponent<engine::RectTransform>());
    }
    // A coin from the origin of the level (the middle of the screen) to the coin text.
    void Fire(float timing, engine::Vec3 curve = {-100.0f, 50.0f, 0.0f}) {
        runner->StartRoutine(Flights().Fire(engine::SpriteLibrary::Get("coin"), {50.0f, 50.0f},
                                            {0.0f, 0.0f, 0.0f}, CoinTextPosition(), curve, timing));
    }
    engine::Vec2 ScreenMiddle() { return {540.0f * 0.5f, 960.0f * 0.5f}; }
    float Scale() { return 540.0f / 1080.0f; } // pixels per canvas unit on this screen

    Runner* runner = nullptr;
    engine::GameObject* coinText = nullptr;
};

TEST_F(CoinFlight, CoinLeavesTheLevelPointArcsOutAndLandsOnTheCoinText) {
    Fire(1.0f);
    std::vector<engine::GameObject*> icons = Icons(world.GetScene());
    ASSERT_EQ(icons.size(), 1u) << "the copy is made and shown as the sequence starts";
    engine::GameObject& image = ImageOf(*icons[0]);
    EXPECT_EQ(image.GetComponent<engine::UIImage>()->GetSprite()->uvMin,
              engine::SpriteLibrary::Get("coin").uvMin);
    EXPECT_EQ(image.GetComponent<engine::RectTransform>()->GetSizeDelta(),
              (engine::Vec2{50.0f, 50.0f}));
    const engine::Vec2 start = Centre(image);
    EXPECT_NEAR(start.x, ScreenMiddle().x, 1.0f);
    EXPECT_NEAR(start.y, ScreenMiddle().y, 1.0f);

    // Halfway: on the straight line's middle, swung out by the whole arc offset.
    const engine::Vec3 goal = CoinTextPosition();
    world.StepSeconds(0.5);
    const engine::Vec2 half = Centre(image);
    EXPECT_NEAR(half.x, (start.x + goal.x) * 0.5f - 100.0f * Scale(), 3.0f);
    EXPECT_NEAR(half.y, (start.y + goal.y) * 0.5f + 50.0f * Scale(), 3.0f);

    // Its last frame, a sixtieth of a second before landing, is on the coin text; the frame it
    // lands in, it goes.
    const engine::Handle<engine::GameObject> icon(*icons[0]);
    world.StepSeconds(0.5 - 1.0 / 60.0);
    ASSERT_TRUE(icon);
    const Along last = AlongLine(Centre(image), start, {goal.x, goal.y});
    EXPECT_GT(last.fraction, 0.95f);
    EXPECT_LT(last.offset, 6.0f) << "what is left of the arc";
    world.Step();
    EXPECT_TRUE(Icons(world.GetScene()).empty()) << "gone once it has landed";
    world.Step();
    EXPECT_FALSE(icon);
}

TEST_F(CoinFlight, IconTakesTheSpriteAndSizeItIsGiven) {
    runner->StartRoutine(Flights().Fire(engine::SpriteLibrary::Get("star"), {80.0f, 60.0f},
                                        {0.0f, 0.0f, 0.0f}, CoinTextPosition(), {}, 1.0f));
    std::vector<engine::GameObject*> icons = Icons(world.GetScene());
    ASSERT_EQ(icons.size(), 1u);
    engine::GameObject& image = ImageOf(*icons[0]);
    EXPECT_EQ(image.GetComponent<engine::UIImage>()->GetSprite()->uvMin,
              engine::SpriteLibrary::Get("star").uvMin);
    EXPECT_EQ(image.GetComponent<engine::RectTransform>()->GetSizeDelta(),
              (engine::Vec2{80.0f, 60.0f}));
}

TEST_F(CoinFlight, ZeroTimeJumpsToTheGoalAndGoesOnTheNextStep) {
    Fire(0.0f);
    std::vector<engine::GameObject*> icons = Icons(world.GetScene());
    ASSERT_EQ(icons.size(), 1u);
    const engine::Vec2 at = Centre(ImageOf(*icons[0]));
    EXPECT_NEAR(at.x, CoinTextPosition().x, 1.0f);
    EXPECT_NEAR(at.y, CoinTextPosition().y, 1.0f);
    world.Step();
    EXPECT_TRUE(Icons(world.GetScene()).empty());
}

TEST_F(CoinFlight, CoinLandsAndGoesEvenWhenItsSenderIsGone) {
    Fire(1.0f);
    world.StepSeconds(0.5);
    engine::Destroy(runner->GetGameObject());
    world.StepSeconds(0.6);
    EXPECT_TRUE(Icons(world.GetScene()).empty()) << "no coin stays stuck on the HUD";
}

TEST_F(CoinFlight, ManyFlyAtOnceAndAllGo) {
    for (int i = 0; i < 200; ++i) {
        Fire(1.0f, {static_cast<float>(i % 7) * 20.0f - 60.0f, 50.0f, 0.0f});
        world.Step();
    }
    EXPECT_GT(Icons(world.GetScene()).size(), 50u);
    world.StepSeconds(1.05);
    EXPECT_TRUE(Icons(world.GetScene()).empty());
}

// ---------------------------------------------------------------------------------------------
// Final slots send a coin for each ball they take.

void AddUI(engine::Scene& scene) {
    AddCamera(scene);
    scene.CreateObject("MoneyManager").AddComponent<MoneyManager>();
    engine::GameObject& sound = scene.CreateObject("SoundManager");
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>();
    scene.CreateObject("HapticManager").AddComponent<HapticManager>();
    GameUI::Build(scene);
}

TEST(FinalSlotCoins, EachBallTakenSendsOneCoinFromTheSlotToTheHudCoinText) {
    BallsWorld world(TestTier(), AddUI);
    world.GetEngine().GetScreen().SetSize(540, 960);
    FinalSlot& slot = *FinalSlotTemplate::Make().Instantiate().GetComponent<FinalSlot>();
    slot.GetTransform().SetPosition({2.0f, -3.0f, 0.0f});
    slot.Init({5.0f, 6.0f, 1.0f}, 10);
    world.Step();

    const std::vector<Ball*> balls = world.Spawn(4, {30.0f, 0.0f, 0.0f});
    Ball& ball = *balls[0];
    slot.ReceiveBall(ball);
    slot.ReceiveBall(ball);
    std::vector<engine::GameObject*> icons = Icons(world.GetScene());
    ASSERT_EQ(icons.size(), 1u) << "one coin per ball, not per trigger entry";
    engine::GameObject& image = ImageOf(*icons[0]);
    const engine::Vec3 from =
        engine::Camera::GetMain()->WorldToScreenPoint(slot.GetTransform().GetPosition());
    EXPECT_NEAR(Centre(image).x, from.x, 1.0f);
    EXPECT_NEAR(Centre(image).y, from.y, 1.0f);
    EXPECT_EQ(image.GetComponent<engine::RectTransform>()->GetSizeDelta(),
              (engine::Vec2{50.0f, 50.0f}));
    EXPECT_EQ(image.GetComponent<engine::UIImage>()->GetSprite()->uvMin, slot.m_SpriteCoin.uvMin);

    // Halfway, swung out by (-100, 50) canvas units; then on the coin text after 1 s.
    const engine::GameObject& coinText = InGameView::Instance()->m_TextCoins->GetGameObject();
    const engine::Vec2 goal = Centre(coinText);
    world.StepSeconds(0.5);
    EXPECT_NEAR(Centre(image).x, (from.x + goal.x) * 0.5f - 50.0f, 3.0f);
    EXPECT_NEAR(Centre(image).y, (from.y + goal.y) * 0.5f + 25.0f, 3.0f);
    world.StepSeconds(0.5 - 1.0 / 60.0);
    const Along last = AlongLine(Centre(image), {from.x, from.y}, goal);
    EXPECT_GT(last.fraction, 0.95f);
    EXPECT_LT(last.offset, 6.0f) << "what is left of the arc";
    world.Step();
    EXPECT_TRUE(Icons(world.GetScene()).empty());

    for (std::size_t i = 1; i < balls.size(); ++i) {
        slot.ReceiveBall(*balls[i]);
    }
    EXPECT_EQ(Icons(world.GetScene()).size(), 3u);
}

} // namespace
