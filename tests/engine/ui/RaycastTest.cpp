/*
 * Checks which widget a screen point hits and when the UI input router reports the pointer as over
 * the UI or blocked. Some tests ask Canvas::RaycastAll directly about points in overlapping
 * panels; others send presses, moves and releases through the fixture, where each call advances
 * the world so that the router's answers can be read right after it. Being over the UI describes
 * the current position, while being blocked also remembers where a press began. Expected points
 * are in pixels, at half a pixel per canvas unit around the centre {270, 480}.
 */
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>
#include <vector>

namespace {

using engine::Vec2;
using Raycast = test::UITest;

// The centre of the screen, and a point far from any widget of these tests.
constexpr Vec2 c_Centre{270, 480};
constexpr Vec2 c_Empty{20, 20};

// Runs test code in OnUpdate, as level input code does.
class Level : public engine::Behaviour {
public:
    // Has to be set before the first frame that updates this object: calling an empty
    // std::function throws.
    std::function<void()> update;

protected:
    void OnUpdate() override { update(); }
};

TEST_F(Raycast, APressOnABlockingWidgetIsOverTheUI) {
    engine::Canvas& canvas = AddCanvas();
    engine::UIImage& panel = Panel("Panel", canvas, {0, 0}, {400, 400});
    Press(c_Centre);
    EXPECT_TRUE(input->IsPointerOverUI());
    EXPECT_TRUE(input->IsPointerBlocked());
    EXPECT_EQ(input->GetPointerTarget(), &panel);
    Release(c_Centre);
    Press(c_Empty);
    EXPECT_FALSE(input->IsPointerOverUI());
    EXPECT_FALSE(input->IsPointerBlocked());
    EXPECT_EQ(input->GetPointerTarget(), nullptr);
}

TEST_F(Raycast, OnlyActiveEnabledTargetsUnderBlockingGroupsStopThePointer) {
    struct Case {
        const char* name;
        // Runs after the widgets exist and before the press. The holder is the panel's parent, so
        // a group added there acts on the panel from above.
        std::function<void(engine::UIImage& panel, engine::GameObject& holder)> setup;
        bool overUI;
    };
    const std::vector<Case> cases = {
        {"a plain panel", [](auto&, auto&) {}, true},
        {"an inactive panel", [](engine::UIImage& p, auto&) { p.GetGameObject().SetActive(false); },
         false},
        {"an inactive parent", [](auto&, engine::GameObject& h) { h.SetActive(false); }, false},
        {"a disabled image", [](engine::UIImage& p, auto&) { p.SetEnabled(false); }, false},
        {"not a raycast target", [](engine::UIImage& p, auto&) { p.SetRaycastTarget(false); },
         false},
        {"a group that lets raycasts through",
         [](auto&, engine::GameObject& h) {
             h.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
         },
         false},
        {"a disabled group that would let raycasts through",
         [](auto&, engine::GameObject& h) {
             // A disabled group has no say, so its false flag does not reach the panel.
             auto& group = h.AddComponent<engine::CanvasGroup>();
             group.SetBlocksRaycasts(false);
             group.SetEnabled(false);
         },
         true},
        {"an inner group that ignores the outer one",
         [](engine::UIImage& p, engine::GameObject& h) {
             h.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
             // The panel's own group blocks by default, and ignoring its parents shuts out the
             // holder's false.
             p.GetGameObject().AddComponent<engine::CanvasGroup>().SetIgnoreParentGroups(true);
         },
         true},
        {"a group that is not interactable still blocks",
         [](auto&, engine::GameObject& h) {
             h.AddComponent<engine::CanvasGroup>().SetInteractable(false);
         },
         true},
        {"a group faded out still blocks",
         [](auto&, engine::GameObject& h) { h.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& canvas = AddCanvas();
        // The holder has no image, so the panel is the one thing in this case that can be hit.
        engine::RectTransform& holder = Widget("Holder", canvas, {0, 0}, {600, 600});
        engine::UIImage& panel = Panel("Panel", holder, {0, 0}, {400, 400});
        c.setup(panel, holder.GetGameObject());
        Press(c_Centre);
        EXPECT_EQ(input->IsPointerOverUI(), c.overUI);
        // Press and query happen at the same point, so blocked and over the UI must agree here;
        // they part once the pointer moves during a press.
        EXPECT_EQ(input->IsPointerBlocked(), c.overUI);
        // The next case needs a new press and a clean scene: the pointer is let go, and the step
        // lets the destruction take effect before another canvas is added.
        Release(c_Centre);
        engine::Destroy(canvas.GetGameObject());
        world.Step();
    }
}

TEST_F(Raycast, TheTopMostTargetIsHitFirst) {
    engine::Canvas& back = AddCanvas("Back", 0);
    engine::UIImage& below = Panel("Below", back, {0, 0}, {400, 400});
    // Covers x from 220 to 320 and y from 430 to 530. It is drawn after the whole subtree of
    // Below, so it also lies over Child, although Child is created later.
    engine::UIImage& above = Panel("Above", back, {0, 0}, {200, 200});
    engine::UIImage& child = Panel("Child", below, {100, 0}, {100, 100});
    // Drawn after `above` (a later sibling's subtree comes later), so on top of it.
    engine::UIImage& last = Panel("Last", back, {-50, 0}, {60, 60});

    EXPECT_EQ(engine::Canvas::RaycastAll({270, 480}), &above);
    // Last covers x from 230 to 260, all of it within `above`, so this point tells the two apart
    // by order alone.
    EXPECT_EQ(engine::Canvas::RaycastAll({245, 480}), &last);
    EXPECT_EQ(engine::Canvas::RaycastAll({325, 480}), &child); // outside `above`
    // Above the top edge of `above` at 530, but still within Below, which reaches 580.
    EXPECT_EQ(engine::Canvas::RaycastAll({270, 560}), &below);

    // A canvas of a higher sorting order is on top, whatever the creation order.
    engine::Canvas& front = AddCanvas("Front", 5);
    // Raises the older canvas over Front's 5. Setting it back to 0 lets the full-screen cover win
    // at the same point.
    back.SetSortingOrder(10);
    engine::UIImage& cover = Panel("Cover", front, {0, 0}, {1080, 1920});
    EXPECT_EQ(engine::Canvas::RaycastAll({270, 480}), &above);
    back.SetSortingOrder(0);
    EXPECT_EQ(engine::Canvas::RaycastAll({270, 480}), &cover);
}

TEST_F(Raycast, AcrossCanvasesTheHighestSortingOrderThenTheLatestInSceneOrderIsOnTop) {
    // Three canvases, each covered by one panel over the whole screen.
    engine::Canvas& first = AddCanvas("First", 0);
    engine::Canvas& second = AddCanvas("Second", 0);
    engine::Canvas& third = AddCanvas("Third", -1);
    engine::UIImage& firstCover = Panel("FirstCover", first, {0, 0}, {1080, 1920});
    engine::UIImage& secondCover = Panel("SecondCover", second, {0, 0}, {1080, 1920});
    engine::UIImage& thirdCover = Panel("ThirdCover", third, {0, 0}, {1080, 1920});
    const engine::Vec2 point{270, 480};

    EXPECT_EQ(engine::Canvas::RaycastAll(point), &secondCover); // a tie: the later one
    // The canvas stays enabled; a cover that is not a raycast target lets the search go on to the
    // next canvas down.
    secondCover.SetRaycastTarget(false);
    EXPECT_EQ(engine::Canvas::RaycastAll(point), &firstCover); // falls through to the next
    firstCover.SetRaycastTarget(false);
    EXPECT_EQ(engine::Canvas::RaycastAll(point), &thirdCover); // and the one below
    firstCover.SetRaycastTarget(true);
    second.SetEnabled(false);
    // Lifts Third from below the others to above First, which is hittable again, so the changed
    // order decides the hit.
    third.SetSortingOrder(1);
    EXPECT_EQ(engine::Canvas::RaycastAll(point), &thirdCover);
    third.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Canvas::RaycastAll(point), &firstCover);
    first.SetEnabled(false);
    EXPECT_EQ(engine::Canvas::RaycastAll(point), nullptr);
}

TEST_F(Raycast, HitsFollowTheObjectsScaleAboutItsPivot) {
    engine::Canvas& canvas = AddCanvas();
    engine::UIImage& panel = Panel("Panel", canvas, {0, 0}, {200, 100});
    panel.GetTransform().SetLocalScale(2.0f);
    // 150 units right of the centre: outside the rect, inside it drawn twice as large.
    EXPECT_EQ(engine::Canvas::RaycastAll({345, 480}), &panel);
    // At twice the size the panel is 200 by 100 pixels and its right edge is at 370.
    EXPECT_EQ(engine::Canvas::RaycastAll({375, 480}), nullptr);
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter: 200 units tall and 400 wide became 400 tall and 200 wide.
    EXPECT_EQ(engine::Canvas::RaycastAll({270, 570}), &panel);
    // After the turn the panel spans x from 220 to 320 and y from 380 to 580, so the point that
    // hit before the turn now misses.
    EXPECT_EQ(engine::Canvas::RaycastAll({345, 480}), nullptr);
}

TEST_F(Raycast, APressThatBeganOnTheUIStaysBlockedUntilItEnds) {
    engine::Canvas& canvas = AddCanvas();
    Panel("Panel", canvas, {0, 0}, {400, 400});
    Press(c_Centre);
    MoveTo(c_Empty);
    EXPECT_FALSE(input->IsPointerOverUI());
    // The press began on the panel, so it stays blocked although the pointer has left it. A drag
    // that starts on the UI thus never turns into level input halfway.
    EXPECT_TRUE(input->IsPointerBlocked());
    Release(c_Empty);
    // The frame of the release still belongs to the press, so level code that acts on a release is
    // held off too. The block ends with the next frame.
    EXPECT_TRUE(input->IsPointerBlocked());
    MoveTo(c_Empty);
    EXPECT_FALSE(input->IsPointerBlocked());

    // A press on the level that slides over the UI is blocked only while over it.
    Press(c_Empty);
    EXPECT_FALSE(input->IsPointerBlocked());
    MoveTo(c_Centre);
    EXPECT_TRUE(input->IsPointerBlocked());
    MoveTo(c_Empty);
    EXPECT_FALSE(input->IsPointerBlocked());
}

TEST_F(Raycast, LevelCodeHearsTheAnswerInTheUpdateOfTheSameFrame) {
    // The level exists before the router, so it updates first: the router must not wait for
    // the update pass.
    engine::Destroy(input->GetGameObject());
    world.Step();
    std::vector<bool> blockedAtPress;
    Level& level = engine::GameObject::Create("Level").AddComponent<Level>();
    // Captures locals of this test by reference, so the world may update the level only while the
    // test body runs.
    level.update = [&] {
        if (world.GetEngine().GetInput().GetPointerDown()) {
            blockedAtPress.push_back(engine::UIInput::GetCurrent()->IsPointerBlocked());
        }
    };
    engine::GameObject::Create("UIInput").AddComponent<engine::UIInput>();
    engine::Canvas& canvas = AddCanvas();
    Panel("Panel", canvas, {0, 0}, {400, 400});

    Press(c_Centre);
    Release(c_Centre);
    Press(c_Empty);
    // One entry for each press and none for the release: true for the press on the panel, false
    // for the one beside it.
    EXPECT_EQ(blockedAtPress, (std::vector<bool>{true, false}));
}

// Uses a bare TestWorld, since the fixture of the other tests already contains a router.
TEST(UIInputAlone, WithoutARouterNothingIsOverTheUI) {
    test::TestWorld world;
    world.LoadScene("ui", [](engine::Scene&) {});
    EXPECT_EQ(engine::UIInput::GetCurrent(), nullptr);
    engine::UIInput& input = engine::GameObject::Create("UIInput").AddComponent<engine::UIInput>();
    // The router is current as soon as it is added, and no longer current once disabled, with no
    // step of the world in between.
    EXPECT_EQ(engine::UIInput::GetCurrent(), &input);
    input.SetEnabled(false);
    EXPECT_EQ(engine::UIInput::GetCurrent(), nullptr);
}

} // namespace
