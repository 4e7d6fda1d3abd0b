// The main menu drawn by the real OpenGL ES 2 backend offscreen, kept as a picture for a
// person to look at, with a few pixels checked: the Play button and the title card are where
// and how they are meant to be, over the level's background.
#include "UIWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "game/ui/Widgets.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int c_Width = 540;
constexpr int c_Height = 960;
const engine::Color c_Background = engine::Color::Hex(0xDDF3EA);

TEST(MainMenuPicture, PlayButtonAndTitleShowOverTheLevel) {
    test::TestWorld world;
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    world.LoadScene(SceneNames::c_Game, [](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<engine::Camera>().SetBackgroundColor(c_Background);
        uitest::BuildGameScene(scene);
    });
    world.Step();
    GameManager::Instance()->UpdateGoal(0);
    world.StepSeconds(1.0);
    const engine::Pixels pixels = gl.Read();
    const test::ScratchFolder scratch;
    EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / "main_menu.png").string()));

    auto centre = [&](const char* name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() == name) {
                const engine::PixelRect r =
                    object->GetComponent<engine::RectTransform>()->GetScreenRect();
                return engine::Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            }
        }
        ADD_FAILURE() << name;
        return engine::Vec2{};
    };
    // Beside the label, inside the button's face.
    const engine::Vec2 play = centre("PlayButton");
    EXPECT_TRUE(test::Looks(pixels, play + engine::Vec2{-120, 0}, Widgets::Palette::c_Play));
    // The title card's white corner area, left of the title text.
    const engine::Vec2 card = centre("Card");
    EXPECT_TRUE(test::Looks(pixels, card + engine::Vec2{-190, -60}, Widgets::Palette::c_Card));
    EXPECT_TRUE(test::Looks(pixels, {4, c_Height / 2.0f}, c_Background));
}

} // namespace
