// What a player sees mid-level and after a win, on a light and on a dark theme, drawn by the
// real OpenGL ES 2 backend and kept as test artifacts for a person to look at; a few pixels
// are checked: the HUD's gauge has filled and its first star is gold, and the win screen's
// card and stars show over its backdrop.
#include "FlowWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/Progression.h"
#include "game/ui/InGameView.h"
#include "game/ui/Widgets.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The middle of the named widget on the screen; with `under`, the one below an object of
// that name.
engine::Vec2 Centre(engine::Scene& scene, const std::string& name, const std::string& under = "") {
    for (const auto& object : scene.GetObjects()) {
        if (object->GetName() != name) {
            continue;
        }
        bool below = under.empty();
        for (const engine::Transform* t = object->GetTransform().GetParent(); t && !below;
             t = t->GetParent()) {
            below = t->GetGameObject().GetName() == under;
        }
        if (below) {
            const engine::PixelRect r =
                object->GetComponent<engine::RectTransform>()->GetScreenRect();
            return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        }
    }
    ADD_FAILURE() << name;
    return {};
}

struct ThemeCase {
    const char* name;
    int level; // the level whose theme is shown
};

TEST(ScreensPicture, TheHudFollowsTheScoreAndTheWinScreenShowsOnLightAndDarkThemes) {
    const test::ScratchFolder scratch;
    for (const ThemeCase& theme : {ThemeCase{"light", 1}, ThemeCase{"dark", 4}}) {
        SCOPED_TRACE(theme.name);
        FlowWorld world(1);
        test::OffscreenPicture gl(world.GetEngine());
        ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
        Progression::Level(theme.level);
        world.LoadGame();
        ASSERT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        GameManager& game = world.Game();
        game.NbActiveBall(1000);
        Ball& ball = world.AnyBall();
        // Balls keep arriving in the final bucket: the HUD counts them up.
        for (int n = 1; n <= 90; ++n) {
            game.FinalCollectBall(ball, 0, n, n);
            world.Step();
        }
        world.StepSeconds(0.3);
        const engine::Pixels hud = gl.Read();
        EXPECT_TRUE(engine::SavePng(
            hud,
            (scratch.Artifacts() / ("hud_score_" + std::string(theme.name) + ".png")).string()));
        EXPECT_EQ(InGameView::Instance()->m_TextScore->GetText(), "90");
        const engine::Vec2 gauge = Centre(world.GetScene(), "Gauge");
        // 90 of the 200 that fill the gauge: gold left of the middle, not at the right end.
        EXPECT_TRUE(test::Looks(hud, gauge + engine::Vec2{-100, 0}, Widgets::Palette::c_Gold, 12));
        EXPECT_FALSE(test::Looks(hud, gauge + engine::Vec2{150, 0}, Widgets::Palette::c_Gold, 12));
        EXPECT_TRUE(test::Looks(hud, Centre(world.GetScene(), "Star1", "InGameView"),
                                Widgets::Palette::c_Gold, 40));

        game.EndGame();
        world.StepSeconds(2.1 + 4.0); // the wait, the ad break (none here), the stars' flight
        const engine::Pixels win = gl.Read();
        EXPECT_TRUE(engine::SavePng(
            win,
            (scratch.Artifacts() / ("win_screen_" + std::string(theme.name) + ".png")).string()));
        EXPECT_TRUE(
            test::Looks(win, Centre(world.GetScene(), "Card", "WinView") + engine::Vec2{-200, -150},
                        Widgets::Palette::c_Card, 8));
        EXPECT_TRUE(test::Looks(win, Centre(world.GetScene(), "Star1", "WinView"),
                                Widgets::Palette::c_Gold, 40))
            << "the level's first star is won";
    }
}

} // namespace
