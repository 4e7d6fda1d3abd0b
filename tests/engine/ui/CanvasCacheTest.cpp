#include "UIFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color c_Red{1, 0, 0, 1};
constexpr Color c_Green{0, 1, 0, 1};

// Everything a draw list shows, flattened: batches with their space and texture, vertices and
// indices. Two lists that flatten alike draw the same picture the same way.
std::vector<float> Flatten(const engine::DrawList& list) {
    std::vector<float> flat;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        flat.push_back(static_cast<float>(batch.space));
        flat.push_back(static_cast<float>(batch.texture));
        for (const engine::DrawVertex& v : batch.vertices) {
            flat.insert(flat.end(), {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y,
                                     v.color.r, v.color.g, v.color.b, v.color.a});
        }
        for (std::uint32_t index : batch.indices) {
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
        text.SetText("12");
    }

    engine::RectTransform& RectOf(engine::Behaviour& behaviour) {
        return *behaviour.GetGameObject().GetComponent<engine::RectTransform>();
    }

    // What the canvas draws now, and whether that is what it would draw if built from scratch.
    std::vector<float> DrawnAndCheckFresh() {
        const std::vector<float> drawn = Flatten(Draw());
        canvas.SetScaling(canvas.GetScaling()); // no change but for the cache
        EXPECT_EQ(drawn, Flatten(Draw())) << "the kept triangles are not what a rebuild draws";
        return drawn;
    }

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
    RectOf(panel).SetSizeDelta({300, 200});
    group.SetAlpha(1.0f);
    text.SetText("12");
    EXPECT_EQ(Flatten(Draw()), first);
    EXPECT_EQ(Flatten(Draw()), first);
    EXPECT_EQ(canvas.GetRebuildCount(), 1u);

    // Nor do changes below a hidden object, such as a looping tween on a closed screen.
    loose.GetGameObject().SetActive(false);
    const std::vector<float> hidden = Flatten(Draw());
    const unsigned rebuilds = canvas.GetRebuildCount();
    engine::tween::Scale(loose.GetTransform(), 2.0f, 1.0f);
    world.Step(5);
    loose.SetColor(c_Red);
    RectOf(loose).SetSizeDelta({10, 10});
    EXPECT_EQ(Flatten(Draw()), hidden);
    EXPECT_EQ(canvas.GetRebuildCount(), rebuilds);
    loose.GetGameObject().SetActive(true);
    EXPECT_NE(Flatten(Draw()), first);
    EXPECT_EQ(canvas.GetRebuildCount(), rebuilds + 1);
}

TEST_F(CanvasCache, EveryKindOfChangeShowsInTheNextDraw) {
    const engine::Sprite rounded = engine::SpriteLibrary::Get("rounded");
    struct Case {
        std::string name;
        std::function<void()> change;
    };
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
             scaling.referenceResolution = {540, 960};
             canvas.SetScaling(scaling);
         }},
    };
    std::vector<float> before = DrawnAndCheckFresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        DrawnAndCheckFresh();
        // The next frame, as a player sees it (destruction happens at the end of a frame).
        world.Step();
        const std::vector<float> after = DrawnAndCheckFresh();
        EXPECT_NE(after, before) << "the change does not show";
        before = after;
    }
}

TEST_F(CanvasCache, TweensShowFrameByFrame) {
    engine::tween::Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::tween::Scale(panel.GetTransform(), 2.0f, 1.0f);
    std::vector<float> before = Flatten(Draw());
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1, 0.25);
        const std::vector<float> after = DrawnAndCheckFresh();
        EXPECT_NE(after, before) << "frame " << frame;
        before = after;
    }
}

TEST_F(CanvasCache, PressFeedbackRedrawsWhileItEasesThenRests) {
    auto& button = loose.GetGameObject().AddComponent<engine::Button>();
    engine::PressFeedback feedback;
    feedback.feedbackSeconds = 0.1f;
    button.SetFeedback(feedback);
    Draw();
    const unsigned atRest = canvas.GetRebuildCount();

    Press({270, 180}); // on the loose image, 600 units (300 pixels) below the centre
    ASSERT_TRUE(button.IsPressed());
    std::vector<float> before = Flatten(Draw());
    world.Step(1, 0.03);
    const std::vector<float> easing = Flatten(Draw());
    EXPECT_NE(easing, before);
    world.Step(1, 0.03);
    EXPECT_NE(Flatten(Draw()), easing);

    world.Step(1, 0.2); // the feedback has settled
    const std::vector<float> pressed = DrawnAndCheckFresh();
    const unsigned settled = canvas.GetRebuildCount();
    world.Step(3);
    EXPECT_EQ(Flatten(Draw()), pressed);
    EXPECT_EQ(canvas.GetRebuildCount(), settled);
    EXPECT_GT(settled, atRest);
}

} // namespace
