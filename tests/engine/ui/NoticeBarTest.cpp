// The notice bar: where it stands and how it reads, over the game's screens.
#include "engine/ui/NoticeBar.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

void ExpectPixels(const engine::PixelRect& actual, const engine::PixelRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
    EXPECT_NEAR(actual.width, expected.width, 0.5f);
    EXPECT_NEAR(actual.height, expected.height, 0.5f);
}

// On a screen of the canvas's reference size, a bar whose top stands 300 units below the
// screen's top spans the width but for 20 units a side, with its text inset within it.
TEST(NoticeBar, ShowsAWrappedWhiteTextOnABarAcrossTheTopAboveTheScreens) {
    test::TestWorld world;
    world.LoadScene("s", [](engine::Scene&) {});
    world.GetEngine().GetScreen().SetSize(1080, 1920);
    const engine::Color red = engine::Color::Hex(0xB3261E);
    engine::NoticeBar notice(
        "Notice", {.fromTop = 300.0f, .height = 170.0f, .color = red, .sortingOrder = 950});
    notice.Show("Saving is held back");
    world.Step();

    const engine::GameObject* root = nullptr;
    for (const auto& object : world.GetScenes().GetPersistentScene().GetObjects()) {
        root = object->GetName() == "Notice" ? object.get() : root;
    }
    ASSERT_NE(root, nullptr) << "kept across scene loads, under its name";
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->GetSortingOrder(), 950);
    const auto* bar = root->GetComponentInChildren<engine::UIImage>();
    const auto* text = root->GetComponentInChildren<engine::UIText>();
    ASSERT_TRUE(bar && text);
    EXPECT_EQ(bar->GetColor(), red);
    ExpectPixels(bar->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect(),
                 {20, 1920 - 300 - 170, 1040, 170});
    ExpectPixels(text->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect(),
                 {40, 1920 - 300 - 170 + 10, 1000, 150});
    EXPECT_EQ(text->GetText(), "Saving is held back");
    EXPECT_EQ(text->GetColor(), engine::Color::Hex(0xFFFFFF));
    EXPECT_EQ(text->GetFontSize(), 36.0f);
    EXPECT_TRUE(text->GetWrap());
}

} // namespace
