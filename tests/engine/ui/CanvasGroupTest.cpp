/*
 * Checks how canvas groups on nested objects combine, both in the drawn vertices and in what
 * CanvasGroup::Resolve reports. The tests build a small tree on a canvas, change group settings,
 * then draw afresh and find a panel's alpha by its colour. Alphas multiply down the tree, a false
 * flag on an outer group also holds for the objects inside it, and a group that ignores its
 * parents cuts that chain.
 */
#include "engine/ui/CanvasGroup.h"

#include "UIFixture.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using Groups = test::UITest;

// The alpha of the first vertex drawn in `rgb` (alpha ignored), or -1 when none is.
float DrawnAlpha(const engine::DrawList& list, Color rgb) {
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        for (const engine::DrawVertex& v : batch.vertices) {
            // Exact float comparison works because the tests look up colours made of 0 and 1, and
            // groups change the alpha while leaving rgb as it was.
            if (v.color.r == rgb.r && v.color.g == rgb.g && v.color.b == rgb.b) {
                return v.color.a;
            }
        }
    }
    // No alpha expected here is negative, so a panel that was not drawn fails the comparison.
    return -1.0f;
}

TEST_F(Groups, NestedAlphasMultiplyIntoTheDrawnColours) {
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 0.5f};
    engine::Canvas& canvas = AddCanvas();
    engine::UIImage& outer = Panel("Outer", canvas, {0, 0}, {400, 400}, red);
    engine::UIImage& inner = Panel("Inner", outer, {0, 0}, {100, 100}, blue);
    CanvasGroup& outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.4f);

    EXPECT_FLOAT_EQ(DrawnAlpha(Draw(), red), 0.5f);
    EXPECT_FLOAT_EQ(DrawnAlpha(Draw(), blue), 0.5f * 0.4f * 0.5f);
    // Resolve covers the groups alone, 0.5 * 0.4 = 0.2. The drawn value above also has the image's
    // own alpha of 0.5, which makes it 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(inner.GetGameObject()).alpha, 0.2f);

    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(DrawnAlpha(Draw(), blue), 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(inner.GetGameObject()).alpha, 0.4f);

    innerGroup.SetIgnoreParentGroups(false);
    // Parents count again by now, so the outer 0.5 drops out purely because its group is disabled.
    outerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(DrawnAlpha(Draw(), blue), 0.4f * 0.5f);

    // Faded out entirely: nothing is drawn at all.
    outerGroup.SetEnabled(true);
    outerGroup.SetAlpha(0.0f);
    EXPECT_EQ(Draw().GetTriangleCount(), 0u);
}

TEST_F(Groups, InteractionAndRaycastFlagsCombineDownTheTree) {
    engine::Canvas& canvas = AddCanvas();
    engine::RectTransform& outer = Widget("Outer", canvas, {0, 0}, {400, 400});
    engine::RectTransform& inner = Widget("Inner", outer, {0, 0}, {100, 100});
    CanvasGroup& outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();

    outerGroup.SetInteractable(false);
    innerGroup.SetBlocksRaycasts(false);
    CanvasGroup::State state = CanvasGroup::Resolve(inner.GetGameObject());
    EXPECT_FALSE(state.interactable);
    EXPECT_FALSE(state.blocksRaycasts);
    EXPECT_TRUE(CanvasGroup::Resolve(outer.GetGameObject()).blocksRaycasts);

    // This cuts off the outer group's false, but the inner group's own blocksRaycasts stays false.
    innerGroup.SetIgnoreParentGroups(true);
    state = CanvasGroup::Resolve(inner.GetGameObject());
    EXPECT_TRUE(state.interactable);
    EXPECT_FALSE(state.blocksRaycasts);
}

TEST_F(Groups, FadeTweensTheGroupAlpha) {
    const Color red{1, 0, 0, 1};
    engine::Canvas& canvas = AddCanvas();
    engine::UIImage& panel = Panel("Panel", canvas, {0, 0}, {400, 400}, red);
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    engine::tween::Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    // 16 frames of 1/32 s are half of the one-second fade from 1 to 0. The step is exact in
    // binary, so no rounding builds up.
    world.Step(16, 1.0 / 32);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(DrawnAlpha(Draw(), red), 0.5f);
    // Runs half a second past the end of the fade: the alpha must stop at 0.
    world.Step(32, 1.0 / 32);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
}

} // namespace
