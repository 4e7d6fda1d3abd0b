#include "engine/ui/Toggle.h"

#include "UIFixture.h"

#include <vector>

namespace {

using engine::Vec2;

// A toggle over the centre of the screen (a 200×200 background it is hit on) with a
// checkmark on a child object, and the values its event reported.
class Toggles : public test::UITest {
protected:
    static constexpr Vec2 c_On{270, 480};
    static constexpr engine::Color c_CheckColor{0, 1, 0, 1};

    Toggles()
        : canvas(AddCanvas())
        , background(Panel("Toggle", canvas, {0, 0}, {200, 200}))
        , check(Panel("Check", background, {0, 0}, {100, 100}, c_CheckColor))
        , toggle(background.GetGameObject().AddComponent<engine::Toggle>()) {
        toggle.SetGraphic(&check);
        toggle.onValueChanged.Add([this](bool on) { heard.push_back(on); });
    }

    // A click, and time for the press feedback to fade (it tints the checkmark too).
    void Click() {
        Press(c_On);
        Release(c_On);
        world.StepSeconds(0.2);
    }
    bool CheckDrawn() { return test::FootprintOf(Draw(), c_CheckColor).triangles > 0; }

    engine::Canvas& canvas;
    engine::UIImage& background;
    engine::UIImage& check;
    engine::Toggle& toggle;
    std::vector<bool> heard;
};

TEST_F(Toggles, EachClickFlipsTheValueAndTellsTheNewOne) {
    EXPECT_FALSE(CheckDrawn()); // off, and the checkmark follows at once
    Click();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(CheckDrawn());
    Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(CheckDrawn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Toggles, SettingTheValueTellsOnlyOfChanges) {
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Toggles, SettingWithoutNotifyMovesTheCheckmarkSilently) {
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(CheckDrawn());
    Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(Toggles, ANonInteractableToggleIgnoresClicks) {
    toggle.SetInteractable(false);
    Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(heard.empty());
}

TEST_F(Toggles, AGraphicGivenLaterMatchesTheValue) {
    toggle.SetGraphic(nullptr);
    check.SetEnabled(true);
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_TRUE(CheckDrawn()); // no longer the toggle's
    toggle.SetGraphic(&check);
    EXPECT_FALSE(CheckDrawn());
}

} // namespace
