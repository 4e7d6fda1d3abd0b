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
    auto rect = [&](const char* name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() == name) {
                return object->GetComponent<engine::RectTransform>()->GetScreenRect();
            }
        }
        ADD_FAILURE() << name;
        return engine::PixelRect{};
    };
    // Beside the label, inside the button's face.
    const engine::Vec2 play = centre("PlayButton");
    EXPECT_TRUE(test::Looks(pixels, play + engine::Vec2{-120, 0}, Widgets::Palette::c_Play));
    // The title card's white corner area, left of the title text.
    const engine::Vec2 card = centre("Card");
    EXPECT_TRUE(test::Looks(pixels, card + engine::Vec2{-190, -60}, Widgets::Palette::c_Card));
    EXPECT_TRUE(test::Looks(pixels, {4, c_Height / 2.0f}, c_Background));

    // The title's bold ink letters show on the card.
    const engine::PixelRect title = rect("Title");
    int ink = 0;
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y) {
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); ++x) {
            ink += test::Looks(pixels, {static_cast<float>(x), static_cast<float>(y)},
                               Widgets::Palette::c_Ink, 30.0f)
                       ? 1
                       : 0;
        }
    }
    EXPECT_GT(ink, static_cast<int>(0.12f * title.width * title.height)) << "the title's letters";
    // From the card down to Play, no gap where the level could show: just above Play's top
    // edge, over the button's face, is the card.
    const engine::PixelRect button = rect("PlayButton");
    EXPECT_TRUE(test::Looks(pixels, {play.x - 100.0f, button.y + button.height + 4.0f},
                            Widgets::Palette::c_Card));
}

} // namespace
