// Laying text out with the baked DejaVu Sans: measuring, kerning, alignment, wrapping and
// inline sprite tags.
#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteTag.h"
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Font;
using engine::TextAlign;
using engine::TextLayout;
using engine::TextStyle;
using engine::TextVerticalAlign;

struct TextLayoutTest : ::testing::Test {
    Font& font = Font::Regular();

    void SetUp() override { ASSERT_TRUE(font.IsLoaded()) << "DejaVuSans.ttf is needed"; }

    TextLayout Lay(std::string_view text, const TextStyle& style = {}) {
        TextLayout layout;
        font.Layout(text, style, layout);
        return layout;
    }
    float Width(std::string_view text) { return font.Measure(text, {}).x; }
};

struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds BoundsOf(const TextLayout& layout) {
    Bounds b;
    for (const engine::TextQuad& q : layout.quads) {
        b.minX = std::min(b.minX, q.min.x);
        b.minY = std::min(b.minY, q.min.y);
        b.maxX = std::max(b.maxX, q.max.x);
        b.maxY = std::max(b.maxY, q.max.y);
    }
    return b;
}

std::size_t SpriteQuads(const TextLayout& layout) {
    return static_cast<std::size_t>(std::count_if(layout.quads.begin(), layout.quads.end(),
                                                  [](const auto& q) { return q.sprite; }));
}

TEST_F(TextLayoutTest, WidthGrowsWithTheTextAndHeightWithTheLines) {
    EXPECT_GT(Width("A"), 0.0f);
    EXPECT_LT(Width("A"), Width("AB"));
    EXPECT_LT(Width("AB"), Width("ABC"));
    EXPECT_LT(Width("iii"), Width("WWW"));
    // A space has width but no pixels; trailing spaces do not count.
    EXPECT_GT(Width("A B"), Width("AB"));
    EXPECT_FLOAT_EQ(Width("AB  "), Width("AB"));
    EXPECT_EQ(Lay("A B").quads.size(), 2u);

    const TextStyle style{.height = 20.0f, .lineSpacing = 1.5f};
    EXPECT_FLOAT_EQ(font.Measure("A", style).y, 20.0f);
    EXPECT_FLOAT_EQ(font.Measure("A\nB\nC", style).y, 20.0f + 2 * 30.0f);
    EXPECT_EQ(Lay("A\nB\nC").lineCount, 3);
    EXPECT_EQ(Lay("").quads.size(), 0u);
    EXPECT_EQ(Lay("").size, engine::Vec2{});

    // Sizes scale with the height.
    EXPECT_NEAR(font.Measure("Score", {.height = 64}).x,
                2.0f * font.Measure("Score", {.height = 32}).x, 1e-3f);
}

TEST_F(TextLayoutTest, KerningPairsSitCloser) {
    for (const char* pair : {"AV", "To", "LT", "Yo"}) {
        const std::string text(pair);
        const float apart = Width(text.substr(0, 1)) + Width(text.substr(1, 1));
        EXPECT_LT(Width(text), apart - 0.5f) << pair;
    }
    EXPECT_FLOAT_EQ(Width("HH"), 2.0f * Width("H")); // no kerning for a pair without one
}

TEST_F(TextLayoutTest, LinesAlignInTheirBoxOrAboutTheOrigin) {
    const struct {
        TextAlign align;
        float boxWidth;
        float expectedCentre; // of the ink, horizontally
    } cases[] = {
        {TextAlign::Center, 0.0f, 0.0f},
        {TextAlign::Center, 400.0f, 200.0f},
    };
    for (const auto& c : cases) {
        const Bounds b = BoundsOf(Lay("Hello", {.align = c.align, .boxWidth = c.boxWidth}));
        EXPECT_NEAR((b.minX + b.maxX) * 0.5f, c.expectedCentre, 2.0f);
    }
    const float width = Width("Hello");
    const Bounds left = BoundsOf(Lay("Hello", {.align = TextAlign::Left, .boxWidth = 400}));
    EXPECT_NEAR(left.minX, 0.0f, 4.0f);
    const Bounds right = BoundsOf(Lay("Hello", {.align = TextAlign::Right, .boxWidth = 400}));
    EXPECT_NEAR(right.maxX, 400.0f, 4.0f);
    EXPECT_NEAR(right.minX - left.minX, 400.0f - width, 1e-3f);
    const Bounds rightOfOrigin = BoundsOf(Lay("Hello", {.align = TextAlign::Right}));
    EXPECT_NEAR(rightOfOrigin.maxX, 0.0f, 4.0f);

    // Each line aligns on its own.
    const TextLayout two = Lay("Hi\nHello there", {.align = TextAlign::Right, .boxWidth = 400});
    EXPECT_NEAR(two.quads[1].max.x, two.quads.back().max.x, 4.0f);
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlockAroundZero) {
    const TextStyle top{.height = 32, .verticalAlign = TextVerticalAlign::Top};
    const Bounds t = BoundsOf(Lay("Hg\nHg", top));
    EXPECT_LE(t.maxY, 0.0f);
    EXPECT_GE(t.minY, -64.0f);
    const Bounds m =
        BoundsOf(Lay("Hg\nHg", {.height = 32, .verticalAlign = TextVerticalAlign::Middle}));
    EXPECT_NEAR(m.maxY, t.maxY + 32.0f, 1e-3f);
    const Bounds b =
        BoundsOf(Lay("Hg\nHg", {.height = 32, .verticalAlign = TextVerticalAlign::Bottom}));
    EXPECT_NEAR(b.minY, t.minY + 64.0f, 1e-3f);
    EXPECT_GE(b.minY, -0.5f);
    // Baselines: the second line sits one line lower.
    const TextLayout lines = Lay("H\nH", top);
    EXPECT_NEAR(lines.quads[0].min.y - lines.quads[1].min.y, 32.0f, 1e-3f);
    EXPECT_NEAR(lines.quads[0].min.y, -font.GetAscent(32), 1.0f);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesToFitTheBox) {
    const std::string text = "one two three four five";
    const float box = Width("one two three") + 1.0f;
    const TextLayout wrapped = Lay(text, {.boxWidth = box});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, box);
    EXPECT_NEAR(wrapped.size.x, Width("one two three"), 1e-3f);
    EXPECT_EQ(wrapped.quads.size(), 19u); // every letter, no spaces

    // Narrower: one word a line; a hard break always breaks.
    EXPECT_EQ(Lay(text, {.boxWidth = Width("three") + 1.0f}).lineCount, 5);
    EXPECT_EQ(Lay("one\ntwo", {.boxWidth = 1000}).lineCount, 2);
    EXPECT_EQ(Lay(text).lineCount, 1);

    // A word wider than the box breaks inside, and no line is left empty.
    const TextLayout word = Lay("abcdefghij", {.boxWidth = Width("abcd") + 0.5f});
    EXPECT_EQ(word.lineCount, 3);
    EXPECT_EQ(word.quads.size(), 10u);
    EXPECT_LE(word.size.x, Width("abcd") + 0.5f);
}

TEST_F(TextLayoutTest, SpriteTagInsertsOneTintedCoinAndTheTextGoesOn) {
    const engine::Sprite& coin = engine::SpriteLibrary::Get("coin");
    const TextStyle style{.height = 40};
    const TextLayout layout = Lay("Win <sprite=\"coin\" index=0 color=FFCC00 > now", style);
    ASSERT_EQ(SpriteQuads(layout), 1u);
    EXPECT_EQ(layout.quads.size(), 1u + 6u);
    const auto sprite = std::find_if(layout.quads.begin(), layout.quads.end(),
                                     [](const auto& q) { return q.sprite; });
    EXPECT_EQ(sprite->texture, coin.texture);
    EXPECT_EQ(sprite->uvMin, coin.uvMin);
    EXPECT_EQ(sprite->uvMax, coin.uvMax);
    EXPECT_EQ(sprite->color, engine::Color::Hex(0xFFCC00));
    EXPECT_NEAR(sprite->max.y - sprite->min.y, 40.0f, 1e-3f); // a line high
    // The glyphs after the sprite start after it.
    EXPECT_GT(layout.quads[4].min.x, sprite->max.x);
    EXPECT_NEAR(layout.size.x, font.Measure("Win  now", style).x + 40.0f, 1e-3f);

    // Drawn: the coin in the tag's colour (its alpha following the text's), the glyphs in the
    // text's colour, from the font's atlas.
    engine::DrawList list;
    layout.AppendTo(list, engine::DrawSpace::Screen, {}, {0, 0, 0, 0.5f});
    ASSERT_EQ(list.GetBatches().size(), 3u);
    EXPECT_EQ(list.GetBatches()[0].texture, font.GetTexture());
    EXPECT_EQ(list.GetBatches()[1].texture, coin.texture);
    EXPECT_EQ(list.GetBatches()[1].vertices.size(), 4u);
    EXPECT_TRUE(
        rendertest::SameColor(list.GetBatches()[1].vertices[0].color, {1.0f, 0.8f, 0.0f, 0.5f}));
    EXPECT_TRUE(rendertest::SameColor(list.GetBatches()[2].vertices[0].color, {0, 0, 0, 0.5f}));
}

TEST_F(TextLayoutTest, MalformedOrUnknownTagsAreDrawnAsText) {
    const char* texts[] = {
        "<sprite=\"coin\"",
        "<sprite=coin>",
        "<sprite=\"coin\" color=FFCC0 >",
        "<sprite=\"coin\" colour=FFCC00>",
        "<sprite=\"coin\" index= >",
        "<sprite=\"\">",
        "<sprite=\"nosuch\">",
        "<sprite=\"coin\"color=FFCC00>",
        "<<sprite>>",
        "<",
    };
    for (const char* text : texts) {
        const TextLayout layout = Lay(text);
        const std::string s(text);
        EXPECT_EQ(SpriteQuads(layout), 0u) << text;
        EXPECT_EQ(layout.quads.size(), static_cast<std::size_t>(std::count_if(
                                           s.begin(), s.end(), [](char c) { return c != ' '; })))
            << text;
    }
    // A good tag after a bad one still works.
    EXPECT_EQ(SpriteQuads(Lay("<sprite=coin> <sprite=\"star\">")), 1u);
}

TEST(SpriteTag, ReadsNameIndexAndColour) {
    const struct {
        const char* text;
        std::string_view name;
        int index;
        engine::Color color;
        std::size_t length;
    } cases[] = {
        {"<sprite=\"coin\">", "coin", 0, {}, 15},
        {"<sprite=\"coin\" index=0 color=FFCC00 >x", "coin", 0, engine::Color::Hex(0xFFCC00), 37},
        {"<sprite=\"star\"  index=12>", "star", 12, {}, 25},
        {"<sprite=\"ring\" color=#00FF0080>", "ring", 0, {0, 1, 0, 128.0f / 255.0f}, 31},
    };
    for (const auto& c : cases) {
        const auto tag = engine::ParseSpriteTag(c.text);
        ASSERT_TRUE(tag.has_value()) << c.text;
        EXPECT_EQ(tag->name, c.name);
        EXPECT_EQ(tag->index, c.index);
        EXPECT_TRUE(rendertest::SameColor(tag->color, c.color)) << c.text;
        EXPECT_EQ(tag->length, c.length) << c.text;
    }
    EXPECT_FALSE(engine::ParseSpriteTag(" <sprite=\"coin\">").has_value());
    EXPECT_FALSE(engine::ParseSpriteTag("<sprite=\"coin\" index=1234567>").has_value());
}

TEST_F(TextLayoutTest, Utf8SymbolsHaveGlyphsAndBrokenBytesShowTheReplacement) {
    const TextLayout replacement = Lay("\xEF\xBF\xBD");
    ASSERT_EQ(replacement.quads.size(), 1u);
    for (const char* symbol : {"\xC3\x97", "\xE2\x98\x85", "\xC3\xA9", "\xE2\x80\xA6"}) { // × ★ é …
        const TextLayout layout = Lay(symbol);
        ASSERT_EQ(layout.quads.size(), 1u) << symbol;
        EXPECT_NE(layout.quads[0].uvMin, replacement.quads[0].uvMin) << symbol;
    }
    for (const char* broken : {"\xFF", "\xE2\x98", "\xC3(", "\xF0\x9F\x98\x80" /* not baked */}) {
        const TextLayout layout = Lay(broken);
        ASSERT_FALSE(layout.quads.empty()) << broken;
        EXPECT_EQ(layout.quads[0].uvMin, replacement.quads[0].uvMin);
    }
}

TEST(FontFile, MissingFontLogsOnceAndDrawsNothing) {
    test::TestWorld world;
    Font missing("NoSuchFont.ttf");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "NoSuchFont.ttf"), 1u);

    engine::DrawList list;
    missing.AppendText(list, engine::DrawSpace::Screen, "Score <sprite=\"coin\">", {}, {10, 10},
                       {1, 1, 1, 1});
    EXPECT_EQ(list.GetTriangleCount(), 0u);
    EXPECT_EQ(missing.Measure("Score", {}), engine::Vec2{});

    engine::TextRenderer* text = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        text = &scene.CreateObject("text").AddComponent<engine::TextRenderer>();
    });
    text->SetFont(missing);
    text->SetText("Hello");
    text->Submit(list);
    EXPECT_EQ(list.GetTriangleCount(), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "NoSuchFont.ttf"), 1u);
}

using TextRendererTest = rendertest::RenderWorld;

TEST_F(TextRendererTest, WorldTextIsCentredOnTheObjectAtItsScale) {
    engine::TextRenderer* text = nullptr;
    Load([&](engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("label");
        object.GetTransform().SetPosition({5, -1, 0});
        object.GetTransform().SetLocalScale(2.0f);
        text = &object.AddComponent<engine::TextRenderer>();
        text->SetText("+25");
        text->SetHeight(0.5f);
        text->SetColor(engine::Color::Hex(0x202020));
    });
    const auto vertices = rendertest::AllVertices(Frame());
    ASSERT_EQ(vertices.size(), 3u * 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        EXPECT_EQ(v.color, engine::Color::Hex(0x202020));
    }
    const engine::Vec2 size = text->GetSize();
    EXPECT_NEAR(size.y, 0.5f, 1e-5f);
    EXPECT_NEAR((minX + maxX) * 0.5f, 5.0f, 0.05f);
    EXPECT_NEAR((minY + maxY) * 0.5f, -1.0f, 0.25f);
    EXPECT_LE(maxX - minX, 2.0f * size.x + 1e-3f);
    EXPECT_GT(maxX - minX, 1.5f * size.x);

    text->SetText("+250");
    EXPECT_GT(text->GetSize().x, size.x);
    EXPECT_EQ(rendertest::AllVertices(Frame()).size(), 4u * 4u);
}

} // namespace
