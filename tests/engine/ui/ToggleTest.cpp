#include "engine/ui/Toggle.h"

#include "UIFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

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

// A switch's knob: left while off, right while on, whichever way the value changed.
TEST_F(Toggles, TheHandleSitsAtTheEndOfTheValue) {
    constexpr engine::Color c_KnobColor{1, 0, 1, 1};
    engine::UIImage& knob = Panel("Knob", background, {0, 0}, {40, 40}, c_KnobColor);
    auto* rect = knob.GetComponent<engine::RectTransform>();
    toggle.SetHandle(rect, {-50, 0}, {50, 0});
    const auto knobX = [&] {
        const test::Footprint f = test::FootprintOf(Draw(), c_KnobColor);
        return (f.min.x + f.max.x) / 2;
    };
    const float off = knobX();
    Click();
    const float on = knobX();
    EXPECT_FLOAT_EQ(on - off, 50.0f); // 100 units apart, half a pixel each
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FLOAT_EQ(knobX(), off);
    toggle.SetIsOn(true);
    EXPECT_FLOAT_EQ(knobX(), on);
    toggle.SetHandle(nullptr, {}, {});
    toggle.SetIsOn(false);
    EXPECT_EQ(rect->GetAnchoredPosition(), (Vec2{50, 0})) << "no longer the toggle's";
}

} // namespace
