/*
 * Plays pointer gestures on a small screen and checks which buttons report a click, in what order,
 * and how a held button is drawn. Play turns a gesture into input events and frames; the listeners
 * that MakeButton adds write the button's name into clicks, which the tests compare with what they
 * expect. The table tests run their cases on one fixture, so they clear clicks between cases and
 * end each gesture with the pointer up.
 */
#include "engine/ui/Button.h"

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Two buttons side by side: "A" left of the centre, "B" right of it, each 200×200 units
// (100×100 pixels), and empty screen below them.
class Buttons : public test::UITest {
protected:
    // In pixels, with y growing upwards. A covers x 170 to 270 and B x 270 to 370, both y 430 to
    // 530, so y = 100 is well below them.
    static constexpr Vec2 c_OnA{220, 480};
    static constexpr Vec2 c_OnB{320, 480};
    static constexpr Vec2 c_Off{270, 100};

    Buttons()
        : canvas(AddCanvas())
        , a(MakeButton("A", {-100, 0}))
        , b(MakeButton("B", {100, 0})) {}

    engine::Button& MakeButton(const std::string& name, Vec2 position) {
        engine::UIImage& image = Panel(name, canvas, position, {200, 200});
        auto& button = image.GetGameObject().AddComponent<engine::Button>();
        // The name is captured by value because the parameter may refer to a temporary, while the
        // listener lives on with the button.
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // Plays a gesture: "d" press, "m" move, "u" release, each at a point, one frame each;
    // "t" is a press and release within one frame; "c" cancels the press (Input::Cancel).
    void Play(const std::vector<std::pair<char, Vec2>>& gesture) {
        engine::Input& pointer = world.GetEngine().GetInput();
        for (const auto& [event, at] : gesture) {
            switch (event) {
            case 'd':
                pointer.FeedPointerDown(at);
                break;
            case 'm':
                pointer.FeedPointerMove(at);
                break;
            case 'u':
                pointer.FeedPointerUp(at);
                break;
            case 't':
                pointer.FeedPointerDown(at);
                pointer.FeedPointerUp(at);
                break;
            case 'c':
                // The point paired with 'c' is not used.
                pointer.Cancel();
                break;
            }
            // Stepping after the event means that the last one has been through a frame when Play
            // returns, so tests can read clicks and IsPressed at once.
            world.Step();
        }
    }

    // The order of declaration matters: MakeButton uses canvas, so canvas has to be initialised
    // before a and b. The listeners touch clicks only when a click arrives, after construction.
    engine::Canvas& canvas;
    engine::Button& a;
    engine::Button& b;
    std::vector<std::string> clicks;
};

TEST_F(Buttons, ClickOnlyWhenPressedAndReleasedOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> gesture;
        std::vector<std::string> clicks;
    };
    // Where the press began and where it ended decide the outcome, not the path between: sliding
    // off A and back still clicks, while arriving on A with the pointer already down does not.
    const std::vector<Case> cases = {
        {"press and release on A", {{'d', c_OnA}, {'u', c_OnA}}, {"A"}},
        {"a tap within one frame", {{'t', c_OnA}}, {"A"}},
        {"held for a while, then released",
         {{'d', c_OnA}, {'m', c_OnA}, {'m', c_OnA}, {'u', c_OnA}},
         {"A"}},
        {"released outside", {{'d', c_OnA}, {'m', c_Off}, {'u', c_Off}}, {}},
        {"slid off and back on", {{'d', c_OnA}, {'m', c_Off}, {'m', c_OnA}, {'u', c_OnA}}, {"A"}},
        {"pressed outside, released on A", {{'d', c_Off}, {'m', c_OnA}, {'u', c_OnA}}, {}},
        {"pressed on A, released on B", {{'d', c_OnA}, {'m', c_OnB}, {'u', c_OnB}}, {}},
        {"two clicks", {{'d', c_OnB}, {'u', c_OnB}, {'d', c_OnA}, {'u', c_OnA}}, {"B", "A"}},
        {"pressed on A, cancelled", {{'d', c_OnA}, {'c', c_OnA}}, {}},
        {"cancelled, then a click",
         {{'d', c_OnA}, {'c', c_OnA}, {'d', c_OnA}, {'u', c_OnA}},
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Play(c.gesture);
        EXPECT_EQ(clicks, c.clicks);
        // A press left over here would leak into the next case.
        EXPECT_FALSE(a.IsPressed() || b.IsPressed()) << "every gesture ends with the pointer up";
    }
}

TEST_F(Buttons, NoClickWhenTheButtonCannotBeInteractedWith) {
    struct Case {
        const char* name;
        std::function<void(engine::Button&)> before; // before the press
        std::function<void(engine::Button&)> during; // between press and release
    };
    const auto none = [](engine::Button&) {};
    const std::vector<Case> cases = {
        {"not interactable", [](engine::Button& x) { x.SetInteractable(false); }, none},
        {"in a group that is not interactable",
         [](engine::Button& x) {
             x.GetGameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
         },
         none},
        {"under a parent group that is not interactable",
         [this](engine::Button& x) {
             engine::RectTransform& holder =
                 engine::RectTransform::Create("Holder", canvas.GetTransform());
             // Filling the canvas keeps the button where it was when it moves under the holder
             // with its local placement. Otherwise the press could miss it, and the case would
             // pass for the wrong reason.
             holder.FillParent();
             holder.GetGameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
             x.GetTransform().SetParent(&holder.GetTransform(), false);
         },
         none},
        {"made not interactable while held", none,
         [](engine::Button& x) { x.SetInteractable(false); }},
        {"its group made not interactable while held",
         [](engine::Button& x) { x.GetGameObject().AddComponent<engine::CanvasGroup>(); },
         [](engine::Button& x) { x.GetComponent<engine::CanvasGroup>()->SetInteractable(false); }},
        {"disabled while held", none, [](engine::Button& x) { x.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, since the changes stay on the old one.
        engine::Button& button = MakeButton("C", {0, -400});
        // 400 units are 200 pixels, so the centre is at y = 480 - 200 = 280 and the button spans
        // 230 to 330, clear of A and B.
        const Vec2 on{270, 280};
        c.before(button);
        clicks.clear();
        Play({{'d', on}});
        c.during(button);
        Play({{'u', on}});
        EXPECT_TRUE(clicks.empty());
        engine::Destroy(button.GetGameObject());
        // Destruction waits for the end of a frame; without this step the old button would still
        // lie where the next one is made.
        world.Step();
    }
}

TEST_F(Buttons, AHitOnAChildGraphicClicksTheNearestButtonAbove) {
    // The icon covers the middle of A but has no button of its own, so the click goes up to A. On
    // B the inner image has one, which takes the click and leaves B without any.
    Panel("Icon", a, {0, 0}, {50, 50});
    engine::UIImage& inner = Panel("Inner", b, {0, 0}, {50, 50});
    auto& innerButton = inner.GetGameObject().AddComponent<engine::Button>();
    innerButton.onClick.Add([this] { clicks.push_back("Inner"); });
    Play({{'d', c_OnA}, {'u', c_OnA}, {'d', c_OnB}, {'u', c_OnB}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "Inner"}));
}

TEST_F(Buttons, AClickMayDestroyTheButton) {
    // The object outlives its own click because destruction is deferred. The second gesture then
    // finds nothing at that point, and a must not be used after Play.
    a.onClick.Add([this] { engine::Destroy(a.GetGameObject()); });
    Play({{'d', c_OnA}, {'u', c_OnA}, {'d', c_OnA}, {'u', c_OnA}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(Buttons, AClickMayTurnThePointerRouterOffAndOnAgain) {
    a.onClick.Add([this] { input->SetEnabled(false); });
    Play({{'d', c_OnA}, {'u', c_OnA}, {'d', c_OnB}, {'u', c_OnB}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    // With the router off there is no current one, and the gesture on B was lost. It is not made
    // up for later: the final list holds a single "B".
    EXPECT_EQ(engine::UIInput::GetCurrent(), nullptr);
    input->SetEnabled(true);
    Play({{'d', c_OnB}, {'u', c_OnB}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Buttons, APressedButtonShrinksAndDarkensUntilReleased) {
    engine::PressFeedback feedback;
    feedback.pressedScale = 0.5f;
    // Halving gives tinted colours that are easy to state: red 1 becomes 0.5, and so does the
    // label's blue.
    feedback.pressedTint = {0.5f, 0.5f, 0.5f, 1.0f};
    feedback.feedbackSeconds = 0.05f;
    a.SetFeedback(feedback);
    const engine::Color red{1, 0, 0, 1};
    a.GetComponent<engine::UIImage>()->SetColor(red);
    Panel("Label", a, {0, 0}, {100, 100}, {0, 0, 1, 1});
    const engine::Color darkRed{0.5f, 0, 0, 1};
    const engine::Color darkBlue{0, 0, 0.5f, 1};

    Play({{'d', c_OnA}});
    EXPECT_TRUE(a.IsPressed());
    // Twice the feedback time, so the easing is over.
    world.StepSeconds(0.1);
    // Half the size about its pivot, the button and everything on it tinted.
    const test::Footprint pressed = test::FootprintOf(Draw(), darkRed);
    // At rest A spans 170 to 270 by 430 to 530. Half of that about the centre {220, 480} reaches
    // 25 pixels each way: 195 to 245 by 455 to 505.
    test::ExpectNear(pressed.min, {195, 455});
    test::ExpectNear(pressed.max, {245, 505});
    EXPECT_EQ(test::FootprintOf(Draw(), darkBlue).triangles, 2);
    // Hits ignore the feedback: the rim of the unpressed button still holds the press.
    Play({{'m', {175, 480}}});
    // x = 175 is inside the resting edge at 170 but outside the shrunken one at 195.
    EXPECT_TRUE(a.IsPressed());
    // Onto the other button: neither shows pressed until the finger is back.
    Play({{'m', c_OnB}});
    EXPECT_FALSE(a.IsPressed());
    EXPECT_FALSE(b.IsPressed());
    Play({{'m', c_OnA}});
    EXPECT_TRUE(a.IsPressed());

    // Slid off: no longer pressed, the feedback eases back.
    Play({{'m', c_Off}});
    EXPECT_FALSE(a.IsPressed());
    world.StepSeconds(0.1);
    // Looking for plain red also shows that the tint has gone completely.
    const test::Footprint rest = test::FootprintOf(Draw(), red);
    test::ExpectNear(rest.min, {170, 430});
    test::ExpectNear(rest.max, {270, 530});
    Play({{'u', c_Off}});
    EXPECT_TRUE(clicks.empty());
}

} // namespace
