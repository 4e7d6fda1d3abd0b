// The extra-balls offer, the world progress view and a flying coin drawn over a real level by
// the OpenGL ES 2 backend offscreen, kept as pictures for a person to look at. A few pixels
// and rects are checked: each widget shows in its colours, inside the screen, clear of the
// first bucket and of the Play button.
#include "engine/core/GameObject.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/Constants.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/SafeArea.h"
#include "game/flow/FlowWorld.h"
#include "game/ui/AnimGrabCoinView.h"
#include "game/ui/InGameView.h"
#include "game/ui/LevelSlotJaugeWorld.h"
#include "game/ui/LevelView.h"
#include "game/ui/Widgets.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Widgets::Palette::c_Card;
using Widgets::Palette::c_Play;
using Widgets::Palette::c_Video;

// The game scene of a level-3 player, drawn offscreen.
class MenuExtrasPicture : public ::testing::Test {
protected:
    // The offscreen renderer attaches to the engine owned by the world, before any scene is
    // loaded. Each test then checks that the context is ready, calls Load, steps to the moment it
    // wants, saves the picture, and compares pixels and widget rects from that same moment.
    MenuExtrasPicture()
        : gl(world.GetEngine()) {}

    // The level and the cohort are set before the game loads, so that the scene starts with them.
    // An empty cohort gives the plain menu, and the test of the offer passes the cohort that
    // brings it up.
    void Load(const std::string& cohort) {
        world.GetStore().SetInt(StoreKeys::c_Level, 3);
        world.GetPublisher().m_Cohort = cohort;
        world.LoadGame();
    }
    engine::GameObject& Named(const std::string& name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            // Objects marked for destruction can still be in the scene's list, and one of them may
            // share its name with a live object.
            if (object->GetName() == name && !object->IsBeingDestroyed()) {
                return *object;
            }
        }
        // A missing name fails the test without stopping it. The first object of the scene is
        // returned only to keep the reference valid, so any further failures after this message
        // may be mere consequences of it.
        ADD_FAILURE() << "no " << name;
        return *world.GetScene().GetObjects().front();
    }
    engine::PixelRect Rect(const std::string& name) {
        return Named(name).GetComponent<engine::RectTransform>()->GetScreenRect();
    }
    static engine::Vec2 Centre(engine::PixelRect r) {
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // The comparisons are strict, so rects that only share an edge do not overlap: one from x 0 to
    // 10 is clear of one starting at 10.
    static bool Overlap(engine::PixelRect a, engine::PixelRect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    // Inside the safe area (screen pixels).
    void ExpectInsideSafeArea(engine::PixelRect r, const std::string& what) {
        // The area comes from the component on the level view and is used for the other widgets as
        // well.
        const engine::PixelRect safe = Named("LevelView").GetComponent<SafeArea>()->GetSafeArea();
        EXPECT_GE(r.x, safe.x) << what;
        EXPECT_GE(r.y, safe.y) << what;
        EXPECT_LE(r.x + r.width, safe.x + safe.width) << what;
        EXPECT_LE(r.y + r.height, safe.y + safe.height) << what;
    }
    // The screen y (pixels from the bottom) of the first bucket's floor, 3 units below its rim.
    float FirstBucketBottom() {
        const engine::Vec3 rim = world.Bucket(0).GetTransform().GetPosition();
        // The point is lowered in world units first and projected afterwards, because the size of
        // three units in pixels depends on the camera.
        return engine::Camera::GetMain()->WorldToScreenPoint(rim - engine::Vec3{0, 3, 0}).y;
    }
    // Time moves on by one frame here, so an animated widget is drawn slightly later than the
    // caller's last step. The pixels returned are the ones written to the file, so the checks and
    // the saved picture agree.
    engine::Pixels Save(const std::string& file) {
        world.Step(); // draws the frame as it stands
        const engine::Pixels pixels = gl.Read();
        EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / file).string()));
        return pixels;
    }

    // The order of these members matters: the renderer is built from the world's engine, so the
    // world must come first. Destruction runs in reverse, so the renderer is gone before the
    // engine it is attached to.
    FlowWorld world;
    test::OffscreenPicture gl;
    const test::ScratchFolder scratch;
};

// The first picture is taken 0.4 s in, during the count, and the second about 2 s in, once it has
// settled. Only the second is checked by pixel and position.
TEST_F(MenuExtrasPicture, ExtraBallsOfferCountingUpAndSettled) {
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    Load(std::string(Constants::AbTest::c_AB_RV_AddMoreBall));
    world.StepSeconds(0.4);
    Save("extra_balls_counting.png");
    world.StepSeconds(1.6);
    const engine::Pixels pixels = Save("extra_balls_settled.png");

    const engine::PixelRect button = Rect("RVAddMoreBallsButton");
    // The sample point follows the button's live scale and so stays on the same spot of its face:
    // at a scale of 1 the offset becomes 55 pixels left and 18.5 up, and at 1.2 it becomes 66 and
    // 22.2.
    const float scale = Named("N_Button").GetTransform().GetLocalScale().x;
    const engine::Vec2 at = Centre(button);
    // The face above the video mark.
    EXPECT_TRUE(test::Looks(pixels, at + engine::Vec2{-110, 37} * (0.5f * scale), c_Video));
    EXPECT_FALSE(Overlap(button, Rect("PlayButton")));
    // Screen y grows upwards, so y plus height is the button's top edge, and that must lie under
    // the floor of the bucket.
    EXPECT_LT(button.y + button.height, FirstBucketBottom()) << "below the first bucket";
    ExpectInsideSafeArea(button, "offer");
    EXPECT_EQ(Named("TutoView").GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.0f)
        << "the offer and the hint never show together";
}

TEST_F(MenuExtrasPicture, WorldRowBeforePlayAndCompactLabelAfter) {
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    Load("");
    world.StepSeconds(1.5);
    engine::Pixels pixels = Save("world_view_menu.png");

    const engine::PixelRect row = Rect("Row");
    const engine::PixelRect panel = Rect("Panel");
    // The panel's margin left of the first slot, and the current (first) slot's corner.
    EXPECT_TRUE(test::Looks(pixels, {panel.x + 8.0f, Centre(row).y}, c_Card));
    const engine::PixelRect first = LevelView::Instance()
                                        ->ActualSlotLevel()
                                        ->GetComponent<engine::RectTransform>()
                                        ->GetScreenRect();
    EXPECT_TRUE(test::Looks(pixels, Centre(first) + engine::Vec2{-8, -8}, c_Play));
    EXPECT_LT(panel.y + panel.height, FirstBucketBottom()) << "below the first bucket";
    // The row sits on the title card, which reaches down behind the top of Play: no part of
    // the level shows between the card and Play.
    const engine::PixelRect card = Rect("Card");
    EXPECT_GE(panel.y, card.y) << "on the title card";
    EXPECT_LE(panel.y + panel.height, card.y + card.height) << "on the title card";
    const engine::PixelRect play = Rect("PlayButton");
    EXPECT_LE(card.y, play.y + play.height) << "the card reaches Play";
    ExpectInsideSafeArea(panel, "world row");

    world.States().StartGame();
    world.StepSeconds(0.5);
    pixels = Save("world_view_playing.png");
    const engine::PixelRect label = Rect("LevelLabel");
    EXPECT_TRUE(test::Looks(pixels, {label.x + 6.0f, Centre(label).y}, c_Card));
    EXPECT_FALSE(Overlap(label, Rect("TopBar"))) << "just below the HUD's top bar";
    ExpectInsideSafeArea(label, "compact label");
}

// The flight starts at a bucket in the level and ends at a widget of the HUD, so the widget's
// place is first turned into a position that can be passed as the goal.
TEST_F(MenuExtrasPicture, CoinFlyingFromTheLevelToTheCoinText) {
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    Load("");
    ASSERT_TRUE(world.WaitForStepZero());
    engine::GameObject& coinText = InGameView::Instance()->m_TextCoins->GetGameObject();
    const engine::Vec3 goal =
        AnimGrabCoinView::WidgetPosition(*coinText.GetComponent<engine::RectTransform>());
    // Fire returns a routine that the level runs over the following frames, so nothing has moved
    // until time is stepped.
    world.Level().StartRoutine(AnimGrabCoinView::Instance()->Fire(
        engine::SpriteLibrary::Get("coin"), {50, 50}, world.Bucket(0).GetTransform().GetPosition(),
        goal, {-100, 50, 0}, 1.0f));
    // Stops partway, while the flying icon still exists to be found by name and measured.
    world.StepSeconds(0.45);
    const engine::Pixels pixels = Save("coin_flight.png");
    // The drawn coin is two levels below the named object, and the rect of that innermost child is
    // the one that marks where to sample.
    engine::GameObject& n2 =
        Named("FlyingIcon").GetTransform().GetChildren().at(0)->GetGameObject();
    const engine::Vec2 coin = Centre(n2.GetTransform()
                                         .GetChildren()
                                         .at(0)
                                         ->GetGameObject()
                                         .GetComponent<engine::RectTransform>()
                                         ->GetScreenRect());
    // The bytes are red, green and blue in that order. The bounds are loose, but together they
    // single out gold: a near-white pixel such as 240, 240, 240 passes the first two and fails the
    // blue one.
    const std::uint8_t* p = pixels.At(static_cast<int>(coin.x), static_cast<int>(coin.y));
    EXPECT_GT(p[0], 220) << "the coin's gold face";
    EXPECT_GT(p[1], 150);
    EXPECT_LT(p[2], 110);
}

} // namespace
