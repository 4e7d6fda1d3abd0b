#include "UIFixture.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"

#include <string>
#include <vector>

namespace {

using engine::TextAlign;
using engine::TextVerticalAlign;
using engine::UIText;
using engine::Vec2;

constexpr engine::Color c_Ink{0.2f, 0.4f, 0.6f, 1.0f};

// A text on a 600×200-unit widget over the centre of the screen: pixels [120, 420] ×
// [430, 530]. Its font size is 80 units, 40 pixels.
class Texts : public test::UITest {
protected:
    Texts()
        : canvas(AddCanvas())
        , box(Widget("Label", canvas, {0, 0}, {600, 200}))
        , text(box.GetGameObject().AddComponent<UIText>()) {
        text.SetColor(c_Ink);
        text.SetFontSize(80.0f);
    }

    void SetUp() override { ASSERT_TRUE(engine::Font::Regular().IsLoaded()); }

    test::Footprint Ink() { return test::FootprintOf(Draw(), c_Ink); }
    int GlyphQuads() { return Ink().triangles / 2; }

    engine::Canvas& canvas;
    engine::RectTransform& box;
    UIText& text;
};

TEST_F(Texts, EachVisibleCharacterIsAQuadOfTheFontAtlas) {
    text.SetText("12 34");
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.GetBatches().size(), 1u);
    EXPECT_EQ(list.GetBatches()[0].texture, engine::Font::Regular().GetTexture());
    EXPECT_EQ(list.GetBatches()[0].space, engine::DrawSpace::Screen);
    EXPECT_EQ(GlyphQuads(), 4);
    // A new text is laid out again, not the one drawn before.
    text.SetText("1234567");
    EXPECT_EQ(GlyphQuads(), 7);
    text.SetText("");
    EXPECT_EQ(Draw().GetTriangleCount(), 0u);
}

TEST_F(Texts, AlignmentPlacesTheLinesInTheRect) {
    struct Case {
        const char* name;
        TextAlign align;
        TextVerticalAlign verticalAlign;
        float expectX; // where the ink's left, centre or right is, in pixels
        float expectY; // where the ink's top, middle or bottom is
    };
    const std::vector<Case> cases = {
        {"top left", TextAlign::Left, TextVerticalAlign::Top, 120, 530},
        {"middle centre", TextAlign::Center, TextVerticalAlign::Middle, 270, 480},
        {"bottom right", TextAlign::Right, TextVerticalAlign::Bottom, 420, 430},
    };
    // Glyphs keep a little room from their box: side bearings, and the space the font keeps
    // above capitals and below the baseline (a quarter of a line at most).
    const float slack = 40.0f * 0.25f;
    text.SetText("4800");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.SetAlignment(c.align);
        text.SetVerticalAlignment(c.verticalAlign);
        const test::Footprint ink = Ink();
        const float x = c.align == TextAlign::Left    ? ink.min.x
                        : c.align == TextAlign::Right ? ink.max.x
                                                      : (ink.min.x + ink.max.x) * 0.5f;
        const float y = c.verticalAlign == TextVerticalAlign::Top ? ink.max.y
                        : c.verticalAlign == TextVerticalAlign::Bottom
                            ? ink.min.y
                            : (ink.min.y + ink.max.y) * 0.5f;
        EXPECT_NEAR(x, c.expectX, slack);
        EXPECT_NEAR(y, c.expectY, slack);
        // Inside the rect.
        EXPECT_GE(ink.min.x, 120.0f - 1e-3f);
        EXPECT_LE(ink.max.x, 420.0f + 1e-3f);
        EXPECT_GE(ink.min.y, 430.0f - 1e-3f);
        EXPECT_LE(ink.max.y, 530.0f + 1e-3f);
    }
}

TEST_F(Texts, WrappingBreaksLinesToTheRectWidth) {
    text.SetText("one two three four five six");
    const test::Footprint oneLine = Ink();
    EXPECT_GT(oneLine.max.x - oneLine.min.x, 300.0f); // overflows the rect
    EXPECT_LT(oneLine.max.y - oneLine.min.y, 40.0f);

    text.SetWrap(true);
    const test::Footprint wrapped = Ink();
    EXPECT_GE(wrapped.min.x, 120.0f - 1e-3f);
    EXPECT_LE(wrapped.max.x, 420.0f + 1e-3f);
    EXPECT_GT(wrapped.max.y - wrapped.min.y, 60.0f); // two lines at least

    // A wider rect takes the text on one line again.
    box.SetSizeDelta({2000, 200});
    EXPECT_LT(Ink().max.y - Ink().min.y, 40.0f);
}

TEST_F(Texts, BestFitShrinksTheTextUntilItFits) {
    text.SetBestFit(UIText::BestFit{20.0f, 150.0f});
    text.SetText("8");
    EXPECT_FLOAT_EQ(text.GetDrawnFontSize(), 150.0f); // fits at the largest size

    text.SetText("1 000 000 000");
    const float size = text.GetDrawnFontSize();
    EXPECT_LT(size, 150.0f);
    EXPECT_GT(size, 20.0f);
    const engine::TextStyle style{size};
    const Vec2 measured = engine::Font::Regular().Measure(text.GetText(), style);
    EXPECT_LE(measured.x, 600.0f + 1e-2f);
    EXPECT_GT(engine::Font::Regular().Measure(text.GetText(), engine::TextStyle{size * 1.02f}).x,
              600.0f); // and no more room to grow
    const test::Footprint ink = Ink();
    EXPECT_GE(ink.min.x, 120.0f - 1e-2f);
    EXPECT_LE(ink.max.x, 420.0f + 1e-2f);

    // Nothing fits: the smallest size, overflowing.
    text.SetText(std::string(200, '8'));
    EXPECT_FLOAT_EQ(text.GetDrawnFontSize(), 20.0f);
    text.SetBestFit(std::nullopt);
    EXPECT_FLOAT_EQ(text.GetDrawnFontSize(), 80.0f);
}

TEST_F(Texts, AnInlineCoinTagDrawsTheCoinSpriteInItsColour) {
    text.SetText("<sprite=\"coin\" index=0 color=FFCC00 > 250");
    const engine::Sprite& coin = engine::SpriteLibrary::Get("coin");
    const engine::DrawList list = Draw();
    int coinQuads = 0;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        if (batch.texture != coin.texture) {
            continue;
        }
        for (const engine::DrawVertex& v : batch.vertices) {
            EXPECT_TRUE(test::SameColor(v.color, engine::Color::Hex(0xFFCC00)));
            EXPECT_GE(v.uv.x, coin.uvMin.x - 1e-6f);
            EXPECT_LE(v.uv.x, coin.uvMax.x + 1e-6f);
        }
        coinQuads += static_cast<int>(batch.vertices.size() / 4);
    }
    EXPECT_EQ(coinQuads, 1);
    EXPECT_EQ(GlyphQuads(), 3);
}

TEST_F(Texts, TheColourTweensAndGroupsFadeIt) {
    engine::CanvasGroup& group = box.GetGameObject().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.5f);
    text.SetText("7");
    const engine::DrawList list = Draw();
    ASSERT_FALSE(list.GetBatches().empty());
    const engine::Color seen = list.GetBatches()[0].vertices[0].color;
    EXPECT_FLOAT_EQ(seen.a, 0.5f);
    EXPECT_FLOAT_EQ(seen.b, c_Ink.b);

    engine::tween::Fade(text, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    world.Step(16, 1.0 / 32);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.5f);
}

} // namespace
