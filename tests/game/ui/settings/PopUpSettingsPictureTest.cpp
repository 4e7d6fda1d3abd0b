// The settings popup drawn by the real OpenGL ES 2 backend offscreen, opened from the in-play
// gear as a player would, with and without the consent row; the pictures are kept for a
// person to look at, and a few pixels checked.
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "game/ui/UIWorld.h"
#include "game/ui/Widgets.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <string>

namespace {

using Widgets::Palette::c_Card;
using Widgets::Palette::c_Go;

const engine::Color c_Background = engine::Color::Hex(0xDDF3EA);
const engine::Color c_RowBack = engine::Color::Hex(0xF1F4F7);

class PopUpPicture : public ::testing::Test {
protected:
    // The game scene in play, the gear tapped and the popup faded in; the publisher answers
    // whether consent applies. Keeps the picture of the popup, and of the HUD with its gear
    // before the tap if `hudName` is given.
    engine::Pixels Open(bool consentApplies, const std::string& name, const char* hudName) {
        world.GetPublisher().m_ConsentApplicable = consentApplies;
        world.LoadScene(SceneNames::c_Game, [](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("Camera");
            eye.GetTransform().SetPosition({0, 0, -10});
            eye.AddComponent<engine::Camera>().SetBackgroundColor(c_Background);
            uitest::BuildGameScene(scene);
        });
        world.Step();
        GameManager::Instance()->UpdateGoal(0);
        GeneralManager::Instance()->StartGame();
        world.StepSeconds(0.5);
        const engine::Vec2 gear = Centre("SettingsGear");
        if (hudName) {
            const engine::Pixels hud = gl.Read();
            EXPECT_TRUE(engine::SavePng(hud, (scratch.Artifacts() / hudName).string()));
            // A gear: a hole of the button's white in an ink hub, teeth straight and
            // diagonal, and the white button between two teeth.
            const engine::Color ink = Widgets::Palette::c_Ink;
            EXPECT_TRUE(test::Looks(hud, gear, c_Card));
            EXPECT_TRUE(test::Looks(hud, gear + engine::Vec2{10, 0}, ink));
            EXPECT_TRUE(test::Looks(hud, gear + engine::Vec2{17, 0}, ink));
            EXPECT_TRUE(test::Looks(hud, gear + engine::Vec2{11.5f, 11.5f}, ink));
            EXPECT_TRUE(test::Looks(hud, gear + engine::Vec2{16, 7}, c_Card));
        }

        world.GetEngine().GetInput().FeedPointerDown(gear);
        world.Step();
        world.GetEngine().GetInput().FeedPointerUp(gear);
        world.StepSeconds(0.5);
        engine::Pixels pixels = gl.Read();
        EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / name).string()));
        return pixels;
    }

    // The middle of the named object's rect, in screen pixels.
    engine::Vec2 Centre(const std::string& name) {
        const engine::PixelRect r = Rect(name);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    engine::PixelRect Rect(const std::string& name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() == name) {
                return object->GetComponent<engine::RectTransform>()->GetScreenRect();
            }
        }
        ADD_FAILURE() << name;
        return {};
    }

    // The backdrop dims the level: every channel well below the background's.
    static bool Dimmed(const engine::Pixels& pixels, engine::Vec2 at) {
        const std::uint8_t* p = pixels.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return p[0] < 110 && p[1] < 110 && p[2] < 110;
    }

    GameWorld world;
    test::OffscreenPicture gl{world.GetEngine()};
    const test::ScratchFolder scratch;
};

TEST_F(PopUpPicture, CardWithEveryRowOverTheDimmedLevel) {
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    const engine::Pixels pixels = Open(true, "settings_popup_consent.png", "hud_settings_gear.png");
    const engine::PixelRect card = Rect("SettingsCard");
    // The title band's white, left of the title.
    EXPECT_TRUE(test::Looks(pixels, {card.x + 40, card.y + card.height - 30}, c_Card));
    EXPECT_TRUE(test::Looks(pixels, Centre("DoneButton") + engine::Vec2{-150, 0}, c_Go));
    EXPECT_TRUE(test::Looks(pixels, Centre("ConsentButton") + engine::Vec2{-150, 0}, c_RowBack));
    EXPECT_TRUE(test::Looks(pixels, Centre("SoundSetting") + engine::Vec2{60, 0}, c_RowBack));
    EXPECT_TRUE(test::Looks(pixels, {card.x + 100, card.y - 10}, c_Card)) << "margin under Privacy";
    EXPECT_TRUE(Dimmed(pixels, {6, 6}));
    EXPECT_TRUE(Dimmed(pixels, {card.x - 20, card.y + card.height * 0.5f}));
}

TEST_F(PopUpPicture, WithoutConsentThePrivacyRowIsAGapOfTheCard) {
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    const engine::Pixels pixels = Open(false, "settings_popup_no_consent.png", nullptr);
    EXPECT_TRUE(test::Looks(pixels, Centre("ConsentSetting") + engine::Vec2{-150, 0}, c_Card));
    EXPECT_TRUE(test::Looks(pixels, Centre("DoneButton") + engine::Vec2{-150, 0}, c_Go));
}

} // namespace
