/*
 * Checks that a panel carrying SafeArea gets anchors equal to the safe rectangle's edges divided
 * by the screen size. Each test builds a canvas with one panel, keeps a pointer to the component
 * added during the scene load, then reads the anchors back through it. Between them the tests
 * reach the fit by three routes: the load itself, a direct Refresh and a stepped frame.
 */
#include "game/feedback/SafeArea.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeArea, AnchorsThePanelToTheSafePartOfTheScreen) {
    struct Case {
        int width, height;
        engine::PixelRect safe;
        engine::Vec2 min, max;
    };
    // For the second case the low edge is 100 / 2200 = 0.04545 and the high edge (100 + 2000) /
    // 2200 = 0.95455.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {1080, 2200, {0, 100, 1080, 2000}, {0, 0.0454545f}, {1, 0.9545454f}},
        {1170, 2532, {0, 102, 1170, 2289}, {0, 102.0f / 2532}, {1, 2391.0f / 2532}},
    };
    for (const Case& c : cases) {
        // A new world per case, with the screen set before the load: no frame is stepped before
        // the anchors are read, so the load alone has to fit the panel.
        test::TestWorld world;
        world.GetEngine().GetScreen().SetSize(c.width, c.height);
        world.GetEngine().GetScreen().SetSafeArea(c.safe);
        SafeArea* area = nullptr;
        world.LoadScene("safe", [&](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::RectTransform& panel =
                engine::RectTransform::Create("Panel", canvas.GetTransform());
            panel.FillParent();
            area = &panel.GetGameObject().AddComponent<SafeArea>();
        });
        EXPECT_NEAR(area->Panel->GetAnchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(area->Panel->GetAnchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(area->Panel->GetAnchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(area->Panel->GetAnchorMax().y, c.max.y, 1e-5f);
        EXPECT_EQ(area->LastSafeArea, c.safe);
    }
}

TEST(SafeArea, RefreshLeavesAnUnchangedAreaAlone) {
    test::TestWorld world;
    SafeArea* area = nullptr;
    world.LoadScene("safe", [&](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::RectTransform& panel =
            engine::RectTransform::Create("Panel", canvas.GetTransform());
        area = &panel.GetGameObject().AddComponent<SafeArea>();
    });
    // Moved by hand: a refresh with the same safe area does not put it back.
    area->Panel->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    area->Refresh();
    EXPECT_EQ(area->Panel->GetAnchorMin(), (engine::Vec2{0.2f, 0.2f}));
    // No size is set in this test, so the expected values rest on a starting height of 960: 96 /
    // 960 = 0.1 and (96 + 768) / 960 = 0.9.
    world.GetEngine().GetScreen().SetSafeArea({0, 96, 540, 768});
    area->Refresh();
    EXPECT_NEAR(area->Panel->GetAnchorMin().y, 0.1f, 1e-6f);
    EXPECT_NEAR(area->Panel->GetAnchorMax().y, 0.9f, 1e-6f);
}

// A phone turned on its side: the next frame fits the panel to the new shape and its side
// insets, and turning back fits it again, insets or not.
TEST(SafeArea, FollowsTheScreenFrameByFrame) {
    test::TestWorld world;
    engine::Screen& screen = world.GetEngine().GetScreen();
    screen.SetSize(780, 1688);
    screen.SetSafeArea({0, 68, 780, 1688 - 68 - 94});
    SafeArea* area = nullptr;
    world.LoadScene("safe", [&](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::RectTransform& panel =
            engine::RectTransform::Create("Panel", canvas.GetTransform());
        area = &panel.GetGameObject().AddComponent<SafeArea>();
    });
    EXPECT_NEAR(area->Panel->GetAnchorMax().y, 1.0f - 94.0f / 1688, 1e-5f);

    screen.SetSize(1688, 780);
    // The right edge is 94 + 1500 = 1594 of 1688; the high y edge is 42 + 738 = 780 of 780, hence
    // 1.
    screen.SetSafeArea({94, 42, 1688 - 188, 780 - 42});
    world.Step();
    EXPECT_NEAR(area->Panel->GetAnchorMin().x, 94.0f / 1688, 1e-5f);
    EXPECT_NEAR(area->Panel->GetAnchorMin().y, 42.0f / 780, 1e-5f);
    EXPECT_NEAR(area->Panel->GetAnchorMax().x, 1.0f - 94.0f / 1688, 1e-5f);
    EXPECT_NEAR(area->Panel->GetAnchorMax().y, 1.0f, 1e-5f);

    // The same rectangle on a screen of another size is another fraction of it.
    screen.SetSize(1688, 900);
    world.Step();
    // The edge stays at 780 pixels but drops from 1 to 0.867 of the height, which comparing the
    // rectangle alone would miss.
    EXPECT_NEAR(area->Panel->GetAnchorMax().y, 780.0f / 900, 1e-5f);
}

} // namespace
