/*
 * Checks the order and the place in which UI panels reach the draw list. Each panel in an ordering
 * test has a colour of its own, so the sequence of colours in the list tells which panel was drawn
 * when. Within a canvas the order is depth first, and between canvases the sorting order decides.
 * One test compares pixel bounds instead, and the last goes through the render system, where the
 * canvases follow the world and changes are read after the world has stepped.
 */
#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"

#include <vector>

namespace {

using engine::Color;
using test::ColorRuns;
using test::ExpectNear;
using DrawOrder = test::UITest;

constexpr Color c_Red{1, 0, 0, 1};
constexpr Color c_Green{0, 1, 0, 1};
constexpr Color c_Blue{0, 0, 1, 1};
constexpr Color c_Yellow{1, 1, 0, 1};
constexpr Color c_Grey{0.5f, 0.5f, 0.5f, 1};

void ExpectColors(const std::vector<Color>& actual, const std::vector<Color>& expected) {
    // The loop indexes both vectors by one size, so a mismatch has to end the helper here. ASSERT
    // leaves just this function; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(test::SameColor(actual[i], expected[i])) << "at " << i;
    }
}

TEST_F(DrawOrder, ParentsComeBeforeTheirChildrenAndSiblingsInOrder) {
    engine::Canvas& canvas = AddCanvas();
    engine::UIImage& parent = Panel("Parent", canvas, {0, 0}, {400, 400}, c_Red);
    engine::UIImage& first = Panel("First", parent, {0, 0}, {100, 100}, c_Green);
    Panel("Grandchild", first, {0, 0}, {50, 50}, c_Blue);
    Panel("Second", parent, {0, 0}, {100, 100}, c_Yellow);
    Panel("Sibling", canvas, {0, 0}, {100, 100}, c_Grey);
    // Blue comes before yellow: the whole subtree of First is drawn before its sibling Second.
    ExpectColors(ColorRuns(Draw()), {c_Red, c_Green, c_Blue, c_Yellow, c_Grey});

    // Hidden objects take their children with them; disabled graphics only themselves.
    first.GetGameObject().SetActive(false);
    // Red goes because its image is disabled, yet its child Second still draws. Green and blue
    // both go with the inactive First.
    parent.SetEnabled(false);
    ExpectColors(ColorRuns(Draw()), {c_Yellow, c_Grey});
}

TEST_F(DrawOrder, CanvasesDrawInSortingOrder) {
    engine::Canvas& popup = AddCanvas("Popup", 10);
    engine::Canvas& hud = AddCanvas("Hud", 0);
    engine::Canvas& overlay = AddCanvas("Overlay", 10);
    Panel("Dialog", popup, {0, 0}, {100, 100}, c_Red);
    Panel("Score", hud, {0, 0}, {100, 100}, c_Green);
    Panel("Fader", overlay, {0, 0}, {100, 100}, c_Blue);
    // Equal orders keep creation order.
    ExpectColors(ColorRuns(Draw()), {c_Green, c_Red, c_Blue});

    // Hud moves from first to last without being created anew, and the disabled Overlay loses its
    // blue panel.
    hud.SetSortingOrder(20);
    overlay.SetEnabled(false);
    ExpectColors(ColorRuns(Draw()), {c_Red, c_Green});
}

TEST_F(DrawOrder, WidgetsDrawInScreenPixelsWithTheirTransformScaleAndTurn) {
    engine::Canvas& canvas = AddCanvas();
    engine::UIImage& panel = Panel("Panel", canvas, {200, 0}, {200, 100}, c_Red);
    panel.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
    engine::DrawList list = Draw();
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        EXPECT_EQ(batch.space, engine::DrawSpace::Screen);
    }
    test::Footprint f = test::FootprintOf(list, c_Red);
    // Units are half a pixel here and the centre is {270, 480}. The pivot, now the bottom left
    // corner, sits 200 units right of it, at 270 + 100 = 370; the size of 200 by 100 units is 100
    // by 50 pixels.
    ExpectNear(f.min, {370, 480});
    ExpectNear(f.max, {470, 530});

    // Scaled about its pivot (the bottom left corner), then a quarter turn about it.
    panel.GetTransform().SetLocalScale({2, 3, 1});
    f = test::FootprintOf(Draw(), c_Red);
    // The corner at the pivot stays put while the size grows to 100 * 2 = 200 by 50 * 3 = 150
    // pixels.
    ExpectNear(f.min, {370, 480});
    ExpectNear(f.max, {570, 630});
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    f = test::FootprintOf(Draw(), c_Red);
    // The scale applies before the turn: the 200 pixels of width now point up, from 480 to 680,
    // and the 150 of height point left, from 370 to 220.
    ExpectNear(f.min, {220, 480});
    ExpectNear(f.max, {370, 680});
}

TEST_F(DrawOrder, TheRenderSystemDrawsTheCanvasesAfterTheWorldInSortingOrder) {
    engine::RenderSystem render(world.GetEngine());
    render.SetBuildWithoutBackend(true);
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 0, 10});
    ball.AddComponent<engine::ShapeRenderer>().SetColor(c_Yellow);
    engine::Canvas& popup = AddCanvas("Popup", 1);
    engine::Canvas& hud = AddCanvas("Hud", 0);
    Panel("Dialog", popup, {0, 0}, {100, 100}, c_Red);
    Panel("Score", hud, {0, 0}, {100, 100}, c_Green);

    world.Step();
    // Hud has the lower sorting order, so green precedes red although Popup was created first.
    ExpectColors(ColorRuns(render.GetDrawList()), {c_Yellow, c_Green, c_Red});
    const auto batches = render.GetDrawList().GetBatches();
    EXPECT_EQ(batches.front().space, engine::DrawSpace::World);
    EXPECT_EQ(batches.back().space, engine::DrawSpace::Screen);

    hud.SetSortingOrder(2);
    world.Step();
    ExpectColors(ColorRuns(render.GetDrawList()), {c_Yellow, c_Red, c_Green});

    popup.SetEnabled(false);
    engine::Destroy(hud.GetGameObject());
    world.Step(2);
    ExpectColors(ColorRuns(render.GetDrawList()), {c_Yellow});
    // A disabled canvas comes back once enabled, while the destroyed Hud stays gone.
    popup.SetEnabled(true);
    world.Step();
    ExpectColors(ColorRuns(render.GetDrawList()), {c_Yellow, c_Red});
}

} // namespace
