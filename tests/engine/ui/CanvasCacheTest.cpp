/*
 * Checks that a canvas which keeps triangles and layout between frames still draws, hit-tests and
 * answers rect queries as if it had built them anew. DrawnAndCheckFresh makes the central
 * comparison: it flattens the current draw, forces a full rebuild and expects the same numbers.
 * The rebuild counters guard the other side, that what did not change is not built again. The
 * tables of changes run in order on one fixture, so a case starts from the state the earlier ones
 * left, and moving one can alter what the later ones should give.
 */
#include "UIFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color c_Red{1, 0, 0, 1};
constexpr Color c_Green{0, 1, 0, 1};
constexpr Color c_Blue{0, 0, 1, 1};

// Screen points (pixels) of the fixture below: on the inner image (over the panel), on the panel
// alone, on the group's rect alone, on the loose image, and on no widget.
constexpr Vec2 c_OnInner{220, 480};
// The panel spans x 145 to 295 and the inner image 195 to 245, so x = 160 is on the panel's left
// margin.
constexpr Vec2 c_OnPanel{160, 480};
// The group spans 70 to 470 by 280 to 680. This point is right of the panel, which ends at x =
// 295, and below the text, which starts at y = 605.
constexpr Vec2 c_OnGroup{450, 350};
// The centre of the loose image: 600 units are 300 pixels, and 480 - 300 = 180.
constexpr Vec2 c_OnLoose{270, 180};
constexpr Vec2 c_Nowhere{20, 20};

// Everything a draw list shows, flattened: batches with their space and texture, vertices and
// indices. Two lists that flatten alike draw the same picture the same way.
std::vector<float> Flatten(const engine::DrawList& list) {
    std::vector<float> flat;
    // Batches go in as they come, since a different order can paint a different picture even with
    // equal triangles.
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        flat.push_back(static_cast<float>(batch.space));
        flat.push_back(static_cast<float>(batch.texture));
        for (const engine::DrawVertex& v : batch.vertices) {
            flat.insert(flat.end(), {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y,
                                     v.color.r, v.color.g, v.color.b, v.color.a});
        }
        for (std::uint32_t index : batch.indices) {
            // A float holds whole numbers exactly up to 16777216, far more than the indices of
            // these small scenes. The comparison of two lists is exact, without a tolerance.
            flat.push_back(static_cast<float>(index));
        }
    }
    return flat;
}

// A canvas with a group holding a panel (a child image inside it) and a text, and a free image
// beside them that another parent can take.
class CanvasCache : public test::UITest {
protected:
    CanvasCache()
        : canvas(AddCanvas())
        , group(Widget("Group", canvas, {0, 0}, {800, 800})
                    .GetGameObject()
                    .AddComponent<engine::CanvasGroup>())
        , panel(Panel("Panel", group, {-100, 0}, {300, 200}, c_Red))
        , inner(Panel("Inner", panel, {0, 0}, {100, 100}, c_Green))
        , text(Widget("Text", group, {0, 300}, {600, 100})
                   .GetGameObject()
                   .AddComponent<engine::UIText>())
        , loose(Panel("Loose", canvas, {0, -600}, {200, 200}, c_Green)) {
        // Some characters to draw, so that the text counts among the four graphics and a later
        // change of its string shows.
        text.SetText("12");
    }

    // For behaviours on UI objects: the result is dereferenced, so the object must have a
    // RectTransform.
    engine::RectTransform& RectOf(engine::Behaviour& behaviour) {
        return *behaviour.GetGameObject().GetComponent<engine::RectTransform>();
    }

    // What the canvas draws now, and whether that is what it would draw if built from scratch.
    std::vector<float> DrawnAndCheckFresh() {
        // This draw may use what the canvas kept, so it has to come before the scaling is set.
        // Callers get this one, not the rebuilt one.
        const std::vector<float> drawn = Flatten(Draw());
        // Unlike the other setters tried here, SetScaling drops what is kept even for an equal
        // value. The rebuild counters therefore move, and a test that reads them has to do so
        // before calling this helper or take a new reading afterwards.
        canvas.SetScaling(canvas.GetScaling()); // no change but for the cache
        EXPECT_EQ(drawn, Flatten(Draw())) << "the kept triangles are not what a rebuild draws";
        return drawn;
    }

    // Declared from parent to child, because the constructor builds each object under one made
    // before it: the group under the canvas, the panel under the group, the inner image under the
    // panel.
    engine::Canvas& canvas;
    engine::CanvasGroup& group;
    engine::UIImage& panel;
    engine::UIImage& inner;
    engine::UIText& text;
    engine::UIImage& loose;
};

TEST_F(CanvasCache, UnchangedFramesReuseTheTriangles) {
    const std::vector<float> first = Flatten(Draw());
    EXPECT_EQ(canvas.GetRebuildCount(), 1u);
    world.Step(5);
    // Setters given the values they hold change nothing.
    panel.SetColor(c_Red);
    // The size the constructor gave the panel; another value here would be a real change and cost
    // a rebuild.
    RectOf(panel).SetSizeDelta({300, 200});
    group.SetAlpha(1.0f);
    text.SetText("12");
    EXPECT_EQ(Flatten(Draw()), first);
    EXPECT_EQ(Flatten(Draw()), first);
    EXPECT_EQ(canvas.GetRebuildCount(), 1u);

    // Nor do changes below a hidden object, such as a looping tween on a closed screen.
    loose.GetGameObject().SetActive(false);
    const std::vector<float> hidden = Flatten(Draw());
    // Read after the draw that follows the hiding, since hiding is itself a change that may
    // rebuild.
    const unsigned rebuilds = canvas.GetRebuildCount();
    engine::tween::Scale(loose.GetTransform(), 2.0f, 1.0f);
    world.Step(5);
    loose.SetColor(c_Red);
    RectOf(loose).SetSizeDelta({10, 10});
    EXPECT_EQ(Flatten(Draw()), hidden);
    EXPECT_EQ(canvas.GetRebuildCount(), rebuilds);
    loose.GetGameObject().SetActive(true);
    EXPECT_NE(Flatten(Draw()), first);
    // The tween, the colour and the size all changed while the image was hidden, yet showing it
    // costs a single rebuild that takes them in together.
    EXPECT_EQ(canvas.GetRebuildCount(), rebuilds + 1);
}

TEST_F(CanvasCache, EveryKindOfChangeShowsInTheNextDraw) {
    const engine::Sprite rounded = engine::SpriteLibrary::Get("rounded");
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // Each case has to alter the picture the one before left. The fill cases, for example, need
    // the panel to be of the Filled type already, and "graphic enabled" needs it disabled first.
    const std::vector<Case> cases = {
        {"anchored position",
         [&] {
             RectOf(panel).SetAnchoredPosition({-50, 10});
         }},
        {"size delta",
         [&] {
             RectOf(panel).SetSizeDelta({250, 200});
         }},
        {"anchor min",
         [&] {
             RectOf(inner).SetAnchorMin({0, 0});
         }},
        {"anchor max",
         [&] {
             RectOf(inner).SetAnchorMax({1, 1});
         }},
        {"anchors",
         [&] {
             RectOf(inner).SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
         }},
        {"pivot",
         [&] {
             RectOf(inner).SetPivot({0, 0});
         }},
        {"fill parent", [&] { RectOf(inner).FillParent(); }},
        {"parent's scale", [&] { group.GetTransform().SetLocalScale(0.5f); }},
        {"turn",
         [&] {
             panel.GetTransform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"deactivated", [&] { inner.GetGameObject().SetActive(false); }},
        {"parent deactivated", [&] { panel.GetGameObject().SetActive(false); }},
        {"reactivated",
         [&] {
             panel.GetGameObject().SetActive(true);
             inner.GetGameObject().SetActive(true);
         }},
        {"colour",
         [&] {
             panel.SetColor({0, 0, 1, 1});
         }},
        {"changed while hidden, then shown",
         [&] {
             inner.GetGameObject().SetActive(false);
             // Drawing here makes the canvas keep a picture without the image, so the three
             // changes below happen to something it does not currently draw.
             Draw();
             inner.SetColor(c_Red);
             RectOf(inner).SetSizeDelta({40, 40});
             inner.GetTransform().SetLocalScale(1.5f);
             inner.GetGameObject().SetActive(true);
         }},
        {"graphic disabled", [&] { panel.SetEnabled(false); }},
        {"graphic enabled", [&] { panel.SetEnabled(true); }},
        {"group alpha", [&] { group.SetAlpha(0.5f); }},
        {"group disabled", [&] { group.SetEnabled(false); }},
        {"group enabled", [&] { group.SetEnabled(true); }},
        {"inner group ignores its parents",
         [&] {
             auto& own = inner.GetGameObject().AddComponent<engine::CanvasGroup>();
             // The outer group still has alpha 0.5 from an earlier case, so leaving it out brings
             // the inner image back to full strength. With the outer alpha at 1 nothing would
             // show.
             own.SetIgnoreParentGroups(true);
         }},
        {"text", [&] { text.SetText("345"); }},
        {"font size", [&] { text.SetFontSize(30.0f); }},
        {"text alignment", [&] { text.SetAlignment(engine::TextAlign::Left); }},
        {"sprite", [&] { panel.SetSprite(rounded); }},
        {"sliced", [&] { panel.SetType(engine::UIImage::Type::Sliced); }},
        {"corner scale", [&] { panel.SetCornerScale(2.0f); }},
        {"filled",
         [&] {
             panel.SetType(engine::UIImage::Type::Filled);
             panel.SetFillAmount(0.5f);
         }},
        {"fill amount", [&] { panel.SetFillAmount(0.25f); }},
        {"fill method", [&] { panel.SetFillMethod(engine::UIImage::FillMethod::Radial360); }},
        {"preserve aspect",
         [&] {
             panel.SetFillAmount(1.0f);
             panel.SetPreserveAspect(true);
         }},
        {"new image",
         [&] {
             Panel("New", group, {200, -200}, {50, 50}, c_Red);
         }},
        {"image added to an object",
         [&] { RectOf(text).GetGameObject().AddComponent<engine::UIImage>(); }},
        {"reparented", [&] { loose.GetTransform().SetParent(&inner.GetTransform(), false); }},
        {"object destroyed", [&] { engine::Destroy(inner.GetGameObject()); }},
        {"behaviour destroyed", [&] { engine::Destroy(text); }},
        {"screen size", [&] { world.GetEngine().GetScreen().SetSize(600, 960); }},
        {"scaling",
         [&] {
             engine::CanvasScaling scaling;
             // Half of 1080 by 1920 each way, so a unit becomes twice as large on the screen.
             scaling.referenceResolution = {540, 960};
             canvas.SetScaling(scaling);
         }},
    };
    std::vector<float> before = DrawnAndCheckFresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Checks the draw straight after the change, before a frame has passed. The result is not
        // compared with before, because a destroyed object may still be there.
        DrawnAndCheckFresh();
        // The next frame, as a player sees it (destruction happens at the end of a frame).
        world.Step();
        const std::vector<float> after = DrawnAndCheckFresh();
        EXPECT_NE(after, before) << "the change does not show";
        // The next case is measured against this picture, not against the first one.
        before = after;
    }
}

TEST_F(CanvasCache, TweensShowFrameByFrame) {
    engine::tween::Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::tween::Scale(panel.GetTransform(), 2.0f, 1.0f);
    std::vector<float> before = Flatten(Draw());
    // Frames of 0.25 seconds take the linear fade to 0.75, 0.5 and 0.25. A fourth would reach
    // zero, where the group's graphics vanish and the scale no longer shows.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1, 0.25);
        const std::vector<float> after = DrawnAndCheckFresh();
        EXPECT_NE(after, before) << "frame " << frame;
        before = after;
    }
}

// Only the drawn placement changes (no tint, no ease): the children must follow it all the same.
TEST_F(CanvasCache, AnInstantPressFeedbackShrinksTheChildrenToo) {
    auto& button = panel.GetGameObject().AddComponent<engine::Button>();
    engine::PressFeedback feedback;
    feedback.pressedScale = 0.5f;
    // The default colour is white, which leaves colours as they are when multiplied, so the scale
    // is the one visible effect.
    feedback.pressedTint = Color{};
    feedback.feedbackSeconds = 0.0f;
    button.SetFeedback(feedback);
    // The inner image starts out green like the loose one; a colour of its own lets the footprint
    // measure it alone.
    inner.SetColor(c_Blue);
    const float atRest = test::FootprintOf(Draw(), c_Blue).area;
    Press(c_OnPanel);
    ASSERT_TRUE(button.IsPressed());
    // Half the width times half the height is a quarter of the area. The button sits on the panel,
    // so this shows that the scale reaches the child.
    EXPECT_NEAR(test::FootprintOf(Draw(), c_Blue).area, atRest * 0.25f, 1e-2f);
    DrawnAndCheckFresh();
    // The shrunken panel is drawn from x = 182.5 to 257.5, which leaves the point at 160 outside
    // the picture but inside the resting rect.
    EXPECT_EQ(engine::Canvas::RaycastAll(c_OnPanel), &panel) << "hits ignore the feedback";
    Release(c_OnPanel);
    EXPECT_NEAR(test::FootprintOf(Draw(), c_Blue).area, atRest, 1e-2f);
    DrawnAndCheckFresh();
}

TEST_F(CanvasCache, PressFeedbackRedrawsWhileItEasesThenRests) {
    auto& button = loose.GetGameObject().AddComponent<engine::Button>();
    engine::PressFeedback feedback;
    feedback.feedbackSeconds = 0.1f;
    button.SetFeedback(feedback);
    // Builds the canvas once, so that the first build is not counted as an effect of the press.
    Draw();
    const unsigned atRest = canvas.GetRebuildCount();

    Press({270, 180}); // on the loose image, 600 units (300 pixels) below the centre
    ASSERT_TRUE(button.IsPressed());
    std::vector<float> before = Flatten(Draw());
    // Frames of 0.03 seconds are short against the 0.1 second ease, so the two draws catch it at
    // different stages.
    world.Step(1, 0.03);
    const std::vector<float> easing = Flatten(Draw());
    EXPECT_NE(easing, before);
    world.Step(1, 0.03);
    EXPECT_NE(Flatten(Draw()), easing);

    world.Step(1, 0.2); // the feedback has settled
    const std::vector<float> pressed = DrawnAndCheckFresh();
    // Read after DrawnAndCheckFresh, whose forced rebuild would otherwise be counted against the
    // resting frames below. The button stays held throughout: being pressed costs nothing once the
    // ease is over.
    const unsigned settled = canvas.GetRebuildCount();
    world.Step(3);
    EXPECT_EQ(Flatten(Draw()), pressed);
    EXPECT_EQ(canvas.GetRebuildCount(), settled);
    EXPECT_GT(settled, atRest);
}

TEST_F(CanvasCache, StructuralChangesShowInTheNextHitTestAndDraw) {
    // Has no canvas above it, so a graphic moved under it can be neither drawn nor hit.
    engine::GameObject& elsewhere = engine::GameObject::Create("NotACanvas");
    engine::GameObject& panelObject = panel.GetGameObject();
    // Filled in by one case and used by a later one that destroys the image, so those pairs must
    // keep their order.
    engine::UIImage* top = nullptr;
    engine::UIImage* onGroup = nullptr;
    struct Case {
        std::string name;
        Vec2 at;
        // Makes the change and answers what the point hits now.
        std::function<engine::Graphic*()> change;
    };
    const std::vector<Case> cases = {
        {"child deactivated", c_OnInner,
         [&]() -> engine::Graphic* {
             inner.GetGameObject().SetActive(false);
             return &panel;
         }},
        {"child activated", c_OnInner,
         [&]() -> engine::Graphic* {
             inner.GetGameObject().SetActive(true);
             return &inner;
         }},
        {"parent deactivated", c_OnPanel,
         [&]() -> engine::Graphic* {
             group.GetGameObject().SetActive(false);
             return nullptr;
         }},
        {"parent activated", c_OnInner,
         [&]() -> engine::Graphic* {
             group.GetGameObject().SetActive(true);
             return &inner;
         }},
        {"graphic disabled", c_OnInner,
         [&]() -> engine::Graphic* {
             inner.SetEnabled(false);
             return &panel;
         }},
        {"graphic enabled", c_OnInner,
         [&]() -> engine::Graphic* {
             inner.SetEnabled(true);
             return &inner;
         }},
        {"child added", c_OnInner,
         [&]() -> engine::Graphic* {
             // Added after the inner image under the same parent, so it lies in front. At 50 by 50
             // units about the same centre it covers the point.
             top = &Panel("Top", panel, {0, 0}, {50, 50}, c_Blue);
             return top;
         }},
        {"child destroyed", c_OnInner,
         [&]() -> engine::Graphic* {
             engine::Destroy(top->GetGameObject());
             // The object goes at the end of the frame; without the step the point would still hit
             // it.
             world.Step();
             return &inner;
         }},
        {"image added to an object", c_OnGroup,
         [&]() -> engine::Graphic* {
             onGroup = &group.GetGameObject().AddComponent<engine::UIImage>();
             return onGroup;
         }},
        {"image destroyed", c_OnGroup,
         [&]() -> engine::Graphic* {
             engine::Destroy(*onGroup);
             world.Step();
             return nullptr;
         }},
        {"image added to the canvas object", c_Nowhere,
         [&]() -> engine::Graphic* {
             // The canvas's own rect is the whole screen, so even the empty corner hits this
             // image.
             return &canvas.GetGameObject().AddComponent<engine::UIImage>();
         }},
        {"that image disabled", c_Nowhere,
         [&]() -> engine::Graphic* {
             canvas.GetComponent<engine::UIImage>()->SetEnabled(false);
             return nullptr;
         }},
        {"reparented out of the canvas", c_OnLoose,
         [&]() -> engine::Graphic* {
             loose.GetTransform().SetParent(&elsewhere.GetTransform(), false);
             return nullptr;
         }},
        {"reparented into the canvas", c_OnLoose,
         [&]() -> engine::Graphic* {
             // Keeping the local placement puts the image back at its old spot on the canvas,
             // under the same point.
             loose.GetTransform().SetParent(&canvas.GetTransform(), false);
             return &loose;
         }},
        {"a group that lets raycasts through", c_OnInner,
         [&]() -> engine::Graphic* {
             // The flag holds for everything below the group, so the inner image and the panel are
             // both passed over. The image on the canvas object is disabled by now, which leaves
             // nothing behind them to hit.
             group.SetBlocksRaycasts(false);
             return nullptr;
         }},
        {"the group blocks again", c_OnInner,
         [&]() -> engine::Graphic* {
             group.SetBlocksRaycasts(true);
             return &inner;
         }},
        {"a group added that lets raycasts through", c_OnPanel,
         [&]() -> engine::Graphic* {
             panelObject.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
             return nullptr;
         }},
        {"that group disabled", c_OnPanel,
         [&]() -> engine::Graphic* {
             panelObject.GetComponent<engine::CanvasGroup>()->SetEnabled(false);
             return &panel;
         }},
        {"moved away", c_OnLoose,
         [&]() -> engine::Graphic* {
             // The centre moves up to y = 480 - 150 = 330 and the image spans 280 to 380, so the
             // point at y = 180 is left empty.
             RectOf(loose).SetAnchoredPosition({0, -300});
             return nullptr;
         }},
        {"scaled to nothing", c_OnInner,
         [&]() -> engine::Graphic* {
             // At scale zero the image covers no point, and the panel behind it takes the hit.
             inner.GetTransform().SetLocalScale(0.0f);
             return &panel;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas::RaycastAll(c.at); // what is kept is up to date before the change
        Draw();
        engine::Graphic* expected = c.change();
        // Asked before a draw: the hit test has to notice the change by itself and not wait for
        // the canvas to be drawn. It is asked again below, after the forced rebuild, and must give
        // the same answer.
        EXPECT_EQ(engine::Canvas::RaycastAll(c.at), expected);
        const std::vector<float> drawn = DrawnAndCheckFresh();
        EXPECT_EQ(engine::Canvas::RaycastAll(c.at), expected);
        world.Step();
        // A further frame without changes must leave the picture as it was.
        EXPECT_EQ(Flatten(Draw()), drawn);
    }
}

TEST_F(CanvasCache, AHitNamesTheNearestActiveSelectableAndWhetherItTakesClicks) {
    auto& outer = panel.GetGameObject().AddComponent<engine::Button>();
    auto& own = inner.GetGameObject().AddComponent<engine::Button>();
    const auto hit = [] { return engine::Canvas::HitTestAll(c_OnInner); };
    EXPECT_EQ(hit().graphic, &inner);
    EXPECT_EQ(hit().selectable, &own);
    EXPECT_TRUE(hit().interactable);
    own.SetInteractable(false);
    // A button that takes no clicks is still the one named. The hit does not pass on to the outer
    // button, so a greyed-out button does not trigger what is around it.
    EXPECT_EQ(hit().selectable, &own);
    EXPECT_FALSE(hit().interactable);
    own.SetEnabled(false); // the next one up hears it
    EXPECT_EQ(hit().selectable, &outer);
    EXPECT_TRUE(hit().interactable);
    group.SetInteractable(false);
    EXPECT_EQ(hit().selectable, &outer);
    EXPECT_FALSE(hit().interactable);
    // The hit test works out the flag on its own path and has to agree with what the button itself
    // says.
    EXPECT_EQ(hit().interactable, outer.IsInteractable());
    group.SetInteractable(true);
    EXPECT_TRUE(hit().interactable);
    engine::Destroy(outer);
    world.Step();
    EXPECT_EQ(hit().graphic, &inner);
    // The inner button is still disabled and the outer one destroyed, so no selectable is left
    // above the graphic until one is added to the canvas object.
    EXPECT_EQ(hit().selectable, nullptr);
    auto& onCanvas = canvas.GetGameObject().AddComponent<engine::Button>();
    EXPECT_EQ(hit().selectable, &onCanvas);
    EXPECT_EQ(engine::Canvas::HitTestAll(c_OnGroup).graphic, nullptr);
    // A selectable is found by going up from a hit graphic. No graphic here means no selectable,
    // although the canvas object has a button.
    EXPECT_EQ(engine::Canvas::HitTestAll(c_OnGroup).selectable, nullptr);
}

TEST_F(CanvasCache, AChangeRebuildsOnlyTheGraphicsItReaches) {
    struct Case {
        std::string name;
        std::function<void()> change;
        unsigned rebuilt; // of the four graphics: panel, inner, text and loose
        bool listed;      // the nodes are listed again
    };
    // The counts follow the tree: the panel's place reaches panel and inner, which makes 2; the
    // group's alpha or scale reaches panel, inner and text, which makes 3; the screen and the
    // scaling reach all 4, the loose image included. Hiding, showing or adding an object changes
    // the list of nodes, but builds no graphic that was already kept.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0, false},
        {"a setter given the value it holds", [&] { panel.SetColor(c_Red); }, 0, false},
        {"one image's colour", [&] { panel.SetColor(c_Blue); }, 1, false},
        {"a text", [&] { text.SetText("345"); }, 1, false},
        {"a child's size",
         [&] {
             RectOf(inner).SetSizeDelta({80, 80});
         },
         1, false},
        {"a parent's place, which moves its child",
         [&] {
             RectOf(panel).SetAnchoredPosition({-90, 0});
         },
         2, false},
        {"a group's alpha, handed down", [&] { group.SetAlpha(0.5f); }, 3, false},
        {"a group's scale", [&] { group.GetTransform().SetLocalScale(0.9f); }, 3, false},
        {"a graphic faded out",
         [&] {
             // With alpha zero there is nothing to build, hence 0 graphics, while turning it back
             // costs 1.
             loose.SetColor({0, 1, 0, 0});
         },
         0, false},
        {"and back", [&] { loose.SetColor(c_Green); }, 1, false},
        {"a wider screen", [&] { world.GetEngine().GetScreen().SetSize(600, 960); }, 4, false},
        {"a taller screen", [&] { world.GetEngine().GetScreen().SetSize(600, 1200); }, 4, false},
        {"the scaling set again", [&] { canvas.SetScaling(canvas.GetScaling()); }, 4, true},
        {"a world object",
         [] { engine::GameObject::Create("World").GetTransform().SetLocalScale(2.0f); }, 0, false},
        {"a child hidden", [&] { inner.GetGameObject().SetActive(false); }, 0, true},
        {"and shown again", [&] { inner.GetGameObject().SetActive(true); }, 1, true},
        {"a child added",
         [&] {
             Panel("Extra", loose, {0, 0}, {20, 20}, c_Blue);
         },
         1, true},
    };
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters run on through the whole test, so a case is judged by the difference from
        // its start.
        const unsigned graphics = canvas.GetGraphicRebuildCount();
        const unsigned collects = canvas.GetCollectCount();
        c.change();
        // The draw being measured. The counters are compared before DrawnAndCheckFresh, which
        // rebuilds everything.
        const std::vector<float> drawn = Flatten(Draw());
        EXPECT_EQ(canvas.GetGraphicRebuildCount() - graphics, c.rebuilt);
        EXPECT_EQ(canvas.GetCollectCount() != collects, c.listed);
        EXPECT_EQ(drawn, DrawnAndCheckFresh());
        Draw(); // kept again after the fresh build
    }
}

TEST_F(CanvasCache, WhatChangedWhileHiddenShowsWhenShownAgainBeforeTheNextDraw) {
    engine::GameObject& object = inner.GetGameObject();
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"colour", [&] { inner.SetColor(c_Blue); }},
        {"fill",
         [&] {
             inner.SetType(engine::UIImage::Type::Filled);
             inner.SetFillAmount(0.5f);
         }},
        {"text",
         [&] {
             // The loop hides and shows the inner image, so the text has to be hidden and shown
             // here on its own object.
             text.GetGameObject().SetActive(false);
             text.SetText("9");
             text.GetGameObject().SetActive(true);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::vector<float> before = Flatten(Draw());
        object.SetActive(false);
        change();
        // There is no draw between hiding and showing. The canvas finds the same objects active as
        // before, so the difference can come only from what was set while the image was hidden.
        object.SetActive(true);
        EXPECT_NE(DrawnAndCheckFresh(), before);
    }
}

TEST_F(CanvasCache, AGraphicReplacedOnItsObjectIsDrawnAnew) {
    engine::GameObject& object = panel.GetGameObject();
    text.SetColor(c_Blue); // the only white then is the replacement
    Draw();
    // Removes the image alone; its object stays, with the inner image still below it.
    engine::Destroy(panel);
    world.Step();
    // A fresh image, maybe where the old one lived, with no setter called: white, not red.
    engine::UIImage& replacement = object.AddComponent<engine::UIImage>();
    const engine::DrawList list = Draw();
    EXPECT_EQ(test::FootprintOf(list, c_Red).triangles, 0);
    // One quad in the default white. Red triangles would mean that the old image's geometry was
    // taken for the new one's.
    EXPECT_EQ(test::FootprintOf(list, Color{}).triangles, 2);
    EXPECT_EQ(engine::Canvas::RaycastAll(c_OnPanel), &replacement);
    DrawnAndCheckFresh();
}

// RectTransform's queries read what a canvas keeps once it has listed the object: they must
// answer as the walk up the hierarchy does, whatever changed since.
TEST_F(CanvasCache, RectQueriesAnswerFromTheKeptLayoutAsFromTheHierarchy) {
    engine::RectTransform& rect = RectOf(inner);
    engine::Canvas& other = AddCanvas("Other");
    engine::GameObject& elsewhere = engine::GameObject::Create("NotACanvas");
    struct Case {
        std::string name;
        std::function<void()> change;
        engine::Canvas* canvas;
        // Measured from the canvas's lower left corner and without scale. The canvas is 1080 by
        // 1920, so the inner image starts at 540 - 100 - 50 = 390 and 960 - 50 = 910; halving the
        // group leaves this unchanged.
        engine::UIRect placed; // canvas units
        // Scale does count here. With the panel at -90 and the group halved, the pivot is at 540 -
        // 45 = 495 units, which is 247.5 pixels at half a pixel per unit and 495 on a screen of
        // the reference size.
        Vec2 pivotOnScreen;    // pixels
    };
    const std::vector<Case> cases = {
        {"as built", [] {}, &canvas, {390, 910, 100, 100}, {220, 480}},
        {"its parent moved",
         [&] {
             RectOf(panel).SetAnchoredPosition({-90, 0});
         },
         &canvas,
         {400, 910, 100, 100},
         {225, 480}},
        {"a group above halved",
         [&] { group.GetTransform().SetLocalScale(0.5f); },
         &canvas,
         {400, 910, 100, 100},
         {247.5f, 480}},
        {"a screen at the reference size",
         [&] { world.GetEngine().GetScreen().SetSize(1080, 1920); },
         &canvas,
         {400, 910, 100, 100},
         {495, 960}},
        {"hidden",
         [&] { inner.GetGameObject().SetActive(false); },
         &canvas,
         {400, 910, 100, 100},
         {495, 960}},
        {"shown",
         [&] { inner.GetGameObject().SetActive(true); },
         &canvas,
         {400, 910, 100, 100},
         {495, 960}},
        {"taken out of the canvas",
         [&] { rect.GetTransform().SetParent(&elsewhere.GetTransform(), false); },
         nullptr,
         {-50, -50, 100, 100},
         {}},
        {"put on another canvas",
         [&] { rect.GetTransform().SetParent(&other.GetTransform(), false); },
         &other,
         {490, 910, 100, 100},
         {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        for (int round = 0; round < 2; ++round) { // as changed, then once the canvases kept it
            EXPECT_EQ(rect.GetCanvas(), c.canvas);
            EXPECT_EQ(rect.GetRect(), c.placed);
            // Without a canvas there is no screen to convert to, so the case outside checks just
            // the canvas and the rect.
            if (c.canvas) {
                test::ExpectNear(engine::LocalPointToScreenPoint(rect, {0, 0}), c.pivotOnScreen);
                Vec2 local;
                // The way back: the pivot's place on the screen must give the local origin again,
                // scaled group or not.
                ASSERT_TRUE(engine::ScreenPointToLocalPoint(rect, c.pivotOnScreen, local));
                test::ExpectNear(local, {0, 0});
            }
            world.Step();
            Draw();
        }
    }
    // The last node hidden: the kept list ends before where the object was.
    engine::RectTransform& last = RectOf(loose);
    // The screen is still 1080 by 1920 from the cases above: 540 - 100 = 440 and 960 - 600 - 100 =
    // 260.
    EXPECT_EQ(last.GetRect(), (engine::UIRect{440, 260, 200, 200}));
    loose.GetGameObject().SetActive(false);
    // Half the reference width makes the canvas 1080 by 2400 units. Its centre rises to y = 1200
    // and the rect starts at 1200 - 600 - 100 = 500, so the hidden object has to answer from the
    // new size and not from what was kept.
    world.GetEngine().GetScreen().SetSize(540, 1200);
    EXPECT_EQ(last.GetRect(), (engine::UIRect{440, 500, 200, 200}));
}

} // namespace
