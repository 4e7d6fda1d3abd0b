// Laying text out with the baked DejaVu Sans: measuring, kerning, alignment, wrapping and
// inline sprite tags.
#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteTag.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Font;
using engine::TextAlign;
using engine::TextLayout;
using engine::TextStyle;
using engine::TextVerticalAlign;

// The tests share Font::Regular() by reference. Lay and Width both fall back to the default
// TextStyle, so a width from Width can serve as the box of a layout that sets no height of its
// own.
struct TextLayoutTest : ::testing::Test {
    Font& font = Font::Regular();

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below use the
    // font without checking it again.
    void SetUp() override { ASSERT_TRUE(font.IsLoaded()) << "DejaVuSans.ttf is needed"; }

    TextLayout Lay(std::string_view text, const TextStyle& style = {}) {
        TextLayout layout;
        font.Layout(text, style, layout);
        return layout;
    }
    // Measure returns a width and a height, and this keeps the width at the default height.
    float Width(std::string_view text) { return font.Measure(text, {}).x; }
};

// Starts inside out, so the first quad replaces all four limits. A layout without quads leaves min
// at 1e9 and max at -1e9.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// This is the box of the quads, not the measured size. The two differ a little at the sides of a
// line, which is why the alignment tests allow a few units when they compare the edges with the
// box or the origin.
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
    // Both texts have three letters, so the difference comes from the letters' own widths.
    EXPECT_LT(Width("iii"), Width("WWW"));
    // A space has width but no pixels; trailing spaces do not count.
    EXPECT_GT(Width("A B"), Width("AB"));
    EXPECT_FLOAT_EQ(Width("AB  "), Width("AB"));
    // Two quads for three characters: the space moves the pen but makes no quad.
    EXPECT_EQ(Lay("A B").quads.size(), 2u);

    const TextStyle style{.height = 20.0f, .lineSpacing = 1.5f};
    EXPECT_FLOAT_EQ(font.Measure("A", style).y, 20.0f);
    // The first line counts its height and each further line the height times the spacing: 20 + 2
    // × (20 × 1.5) = 80.
    EXPECT_FLOAT_EQ(font.Measure("A\nB\nC", style).y, 20.0f + 2 * 30.0f);
    EXPECT_EQ(Lay("A\nB\nC").lineCount, 3);
    EXPECT_EQ(Lay("").quads.size(), 0u);
    // Empty text has no height either, although a single letter is already a full line high.
    EXPECT_EQ(Lay("").size, engine::Vec2{});

    // Sizes scale with the height.
    EXPECT_NEAR(font.Measure("Score", {.height = 64}).x,
                2.0f * font.Measure("Score", {.height = 32}).x, 1e-3f);
}

TEST_F(TextLayoutTest, KerningPairsSitCloser) {
    for (const char* pair : {"AV", "To", "LT", "Yo"}) {
        const std::string text(pair);
        // The letters measured one by one cannot kern, so their sum is the width the pair would
        // have without it. The pair must come out more than half a unit narrower.
        const float apart = Width(text.substr(0, 1)) + Width(text.substr(1, 1));
        EXPECT_LT(Width(text), apart - 0.5f) << pair;
    }
    EXPECT_FLOAT_EQ(Width("HH"), 2.0f * Width("H")); // no kerning for a pair without one
}

TEST_F(TextLayoutTest, LinesAlignInTheirBoxOrAboutTheOrigin) {
    // A box width of 0 means no box, and the line is then centred on x = 0. In a box of 400 the
    // centre is 200.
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
    // Both layouts hold the same quads, so the small gaps beside the ink cancel out and the shift
    // must equal the free space, 400 minus the width. That allows a far tighter tolerance than the
    // checks on the edges themselves.
    EXPECT_NEAR(right.minX - left.minX, 400.0f - width, 1e-3f);
    // Without a box, right-aligned text ends at the origin and extends to negative x.
    const Bounds rightOfOrigin = BoundsOf(Lay("Hello", {.align = TextAlign::Right}));
    EXPECT_NEAR(rightOfOrigin.maxX, 0.0f, 4.0f);

    // Each line aligns on its own.
    const TextLayout two = Lay("Hi\nHello there", {.align = TextAlign::Right, .boxWidth = 400});
    // Quad 1 is the "i" that ends the first line and the last quad is the "e" that ends the
    // second. If the block were aligned as a whole, the short line would end far to the left of
    // the long one.
    EXPECT_NEAR(two.quads[1].max.x, two.quads.back().max.x, 4.0f);
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlockAroundZero) {
    // Y grows upwards, so text aligned to the top hangs below zero. Two lines of 32 make a block
    // 64 high, which should fill 0 down to -64.
    const TextStyle top{.height = 32, .verticalAlign = TextVerticalAlign::Top};
    const Bounds t = BoundsOf(Lay("Hg\nHg", top));
    EXPECT_LE(t.maxY, 0.0f);
    EXPECT_GE(t.minY, -64.0f);
    const Bounds m =
        BoundsOf(Lay("Hg\nHg", {.height = 32, .verticalAlign = TextVerticalAlign::Middle}));
    // Centring the block of 64 raises it by half its height, 32, compared with the top alignment.
    EXPECT_NEAR(m.maxY, t.maxY + 32.0f, 1e-3f);
    const Bounds b =
        BoundsOf(Lay("Hg\nHg", {.height = 32, .verticalAlign = TextVerticalAlign::Bottom}));
    // Bottom alignment raises the block by its whole height, 64, so that even the descender of the
    // lower "g" ends at about zero.
    EXPECT_NEAR(b.minY, t.minY + 64.0f, 1e-3f);
    EXPECT_GE(b.minY, -0.5f);
    // Baselines: the second line sits one line lower.
    const TextLayout lines = Lay("H\nH", top);
    EXPECT_NEAR(lines.quads[0].min.y - lines.quads[1].min.y, 32.0f, 1e-3f);
    // An "H" stands on the baseline, so the bottom of its quad shows where the baseline is: one
    // ascent below the top of the block.
    EXPECT_NEAR(lines.quads[0].min.y, -font.GetAscent(32), 1.0f);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesToFitTheBox) {
    const std::string text = "one two three four five";
    // The spare unit keeps rounding from pushing "three" to the next line, and is too little for "
    // four" to fit.
    const float box = Width("one two three") + 1.0f;
    const TextLayout wrapped = Lay(text, {.boxWidth = box});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, box);
    // The size is that of the widest line, here the first. The space at which the line broke adds
    // nothing to it.
    EXPECT_NEAR(wrapped.size.x, Width("one two three"), 1e-3f);
    EXPECT_EQ(wrapped.quads.size(), 19u); // every letter, no spaces

    // Narrower: one word a line; a hard break always breaks.
    EXPECT_EQ(Lay(text, {.boxWidth = Width("three") + 1.0f}).lineCount, 5);
    // The box has ample room for both words, so the second line comes from the newline alone.
    EXPECT_EQ(Lay("one\ntwo", {.boxWidth = 1000}).lineCount, 2);
    EXPECT_EQ(Lay(text).lineCount, 1);

    // A word wider than the box breaks inside, and no line is left empty.
    const TextLayout word = Lay("abcdefghij", {.boxWidth = Width("abcd") + 0.5f});
    // About four letters fit on a line, so ten letters take three lines. The quad count below
    // shows that breaking inside a word drops no letter.
    EXPECT_EQ(word.lineCount, 3);
    EXPECT_EQ(word.quads.size(), 10u);
    EXPECT_LE(word.size.x, Width("abcd") + 0.5f);
}

TEST_F(TextLayoutTest, SpriteTagInsertsOneTintedCoinAndTheTextGoesOn) {
    const engine::Sprite& coin = engine::SpriteLibrary::Get("coin");
    const TextStyle style{.height = 40};
    const TextLayout layout = Lay("Win <sprite=\"coin\" index=0 color=FFCC00 > now", style);
    // This must be a fatal check, because the iterator found below is dereferenced without
    // comparing it with end().
    ASSERT_EQ(SpriteQuads(layout), 1u);
    // One quad for the coin and six for the letters of "Win" and "now". In text order the letters
    // of "Win" are quads 0 to 2, the coin is quad 3 and the "n" of "now" is quad 4.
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
    // The tag takes the place of a square as wide as the line is high, 40. The spaces on both
    // sides of it stay, hence the two spaces in the text measured for comparison.
    EXPECT_NEAR(layout.size.x, font.Measure("Win  now", style).x + 40.0f, 1e-3f);

    // Drawn: the coin in the tag's colour (its alpha following the text's), the glyphs in the
    // text's colour, from the font's atlas.
    engine::DrawList list;
    layout.AppendTo(list, engine::DrawSpace::Screen, {}, {0, 0, 0, 0.5f});
    // Batches follow the text order and a change of texture starts a new one: "Win", the coin,
    // "now". Merging the two runs of glyphs would give two batches and change the order.
    ASSERT_EQ(list.GetBatches().size(), 3u);
    EXPECT_EQ(list.GetBatches()[0].texture, font.GetTexture());
    EXPECT_EQ(list.GetBatches()[1].texture, coin.texture);
    EXPECT_EQ(list.GetBatches()[1].vertices.size(), 4u);
    // FFCC00 is red 1, green 204 / 255 = 0.8 and blue 0. The alpha of 0.5 comes from the text, and
    // the vertex colour is not multiplied by it here.
    EXPECT_TRUE(
        rendertest::SameColor(list.GetBatches()[1].vertices[0].color, {1.0f, 0.8f, 0.0f, 0.5f}));
    EXPECT_TRUE(rendertest::SameColor(list.GetBatches()[2].vertices[0].color, {0, 0, 0, 0.5f}));
}

TEST_F(TextLayoutTest, MalformedOrUnknownTagsAreDrawnAsText) {
    // Among these are a tag without its end, a name without quotes, five colour digits instead of
    // six, a misspelt attribute, an index without digits, and attributes not set apart by a space.
    // The tag for "nosuch" has the right form but names a sprite the library does not hold.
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
        // One quad for each character that is not a space means a refused tag is shown whole. For
        // example, "<sprite=coin>" has 13 characters and gives 13 quads.
        EXPECT_EQ(layout.quads.size(), static_cast<std::size_t>(std::count_if(
                                           s.begin(), s.end(), [](char c) { return c != ' '; })))
            << text;
    }
    // A good tag after a bad one still works.
    EXPECT_EQ(SpriteQuads(Lay("<sprite=coin> <sprite=\"star\">")), 1u);
}

TEST(SpriteTag, ReadsNameIndexAndColour) {
    // The length runs from "<" through ">", so the caller knows where the text goes on. In the
    // second case that is 37 of 38 characters, leaving the "x". Without an index the result is 0,
    // without a colour it is the default Color, and the eight-digit form carries alpha last: 80 is
    // 128 / 255.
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
    // The tag must begin at the first character; leading spaces are not skipped.
    EXPECT_FALSE(engine::ParseSpriteTag(" <sprite=\"coin\">").has_value());
    // An index of seven digits makes the whole tag invalid.
    EXPECT_FALSE(engine::ParseSpriteTag("<sprite=\"coin\" index=1234567>").has_value());
}

TEST_F(TextLayoutTest, Utf8SymbolsHaveGlyphsAndBrokenBytesShowTheReplacement) {
    // These bytes are U+FFFD, the replacement character. Its place in the atlas identifies it in
    // the comparisons below.
    const TextLayout replacement = Lay("\xEF\xBF\xBD");
    ASSERT_EQ(replacement.quads.size(), 1u);
    for (const char* symbol : {"\xC3\x97", "\xE2\x98\x85", "\xC3\xA9", "\xE2\x80\xA6"}) { // × ★ é …
        const TextLayout layout = Lay(symbol);
        ASSERT_EQ(layout.quads.size(), 1u) << symbol;
        EXPECT_NE(layout.quads[0].uvMin, replacement.quads[0].uvMin) << symbol;
    }
    // In turn: a byte that never occurs in UTF-8, a three-byte sequence cut short, a lead byte
    // followed by "(" instead of a continuation byte, and a valid four-byte character the atlas
    // lacks.
    for (const char* broken : {"\xFF", "\xE2\x98", "\xC3(", "\xF0\x9F\x98\x80" /* not baked */}) {
        const TextLayout layout = Lay(broken);
        // How many quads a broken sequence gives is left open; the first one has to be the
        // replacement.
        ASSERT_FALSE(layout.quads.empty()) << broken;
        EXPECT_EQ(layout.quads[0].uvMin, replacement.quads[0].uvMin);
    }
}

// Every character the atlas holds, in UTF-8: printable ASCII and Latin-1, and the symbols.
std::string EveryBakedCharacter() {
    std::u32string codePoints;
    // Starting at 0x21 leaves out the space, and the condition skips 0x7F to 0xA0: delete, the
    // control codes and the no-break space. That keeps 94 ASCII and 95 Latin-1 characters.
    for (char32_t c = 0x21; c <= 0xFF; ++c) {
        if (c < 0x7F || c > 0xA0) {
            codePoints += c;
        }
    }
    codePoints += U"–—‘’“”•…€←↑→↓∞▶★☆♥✓✔✕\uFFFD";
    std::string text;
    for (const char32_t c : codePoints) {
        // Three bytes are enough because no code point here lies above 0xFFFF. For example, U+00D7
        // becomes C3 97 and U+2605 becomes E2 98 85. Adding a character beyond 0xFFFF would need a
        // four-byte branch.
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

bool IsPowerOfTwo(int n) {
    // Subtracting 1 flips the lowest set bit and the zeros below it, so the AND is zero when just
    // one bit was set: 512 & 511 is 0, but 768 & 767 is 512. The first test rules out zero and
    // negative numbers.
    return n > 0 && (n & (n - 1)) == 0;
}

// A font of its own, so that nothing else has read its atlas: laying text out does not paint
// it; the first read does, each glyph inside the rectangle its quads sample and nothing
// outside; and the atlas is a power-of-two texture the glyphs fill well, not a fixed large
// one.
TEST(FontAtlas, IsSizedToItsGlyphsAndPaintedWhereTheLayoutSamplesAtFirstRead) {
    Font font("DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font.IsLoaded()) << "DejaVuSans-Bold.ttf is needed";
    const engine::TextureLibrary& library = engine::TextureLibrary::Get();
    TextLayout layout;
    font.Layout(EveryBakedCharacter(), {}, layout);
    // This has to come before GetImage below, which is the read that paints the atlas.
    EXPECT_FALSE(library.IsPainted(font.GetTexture()));
    // 94 ASCII characters, 95 from Latin-1 and 22 symbols make 211. The "<" among them is followed
    // by "=", so no sprite tag starts there.
    ASSERT_EQ(layout.quads.size(), 211u) << "every glyph but the spaces";

    const int width = static_cast<int>(font.GetAtlasSize().x);
    const int height = static_cast<int>(font.GetAtlasSize().y);
    EXPECT_TRUE(IsPowerOfTwo(width) && IsPowerOfTwo(height)) << width << "x" << height;
    struct Rect {
        int x0, y0, x1, y1;
    };
    std::vector<Rect> rects;
    // Compared with the atlas area below. Glyphs covering half the atlas pass the limit of a
    // third, while the same glyphs in an atlas of twice the area would cover a quarter and fail.
    long glyphArea = 0;
    for (const engine::TextQuad& quad : layout.quads) {
        // Turns texture coordinates back into whole texels. Rounding matters, because a product
        // such as 36.9999 would lose a texel if it were cut off.
        const Rect rect{static_cast<int>(std::lround(quad.uvMin.x * static_cast<float>(width))),
                        static_cast<int>(std::lround(quad.uvMin.y * static_cast<float>(height))),
                        static_cast<int>(std::lround(quad.uvMax.x * static_cast<float>(width))),
                        static_cast<int>(std::lround(quad.uvMax.y * static_cast<float>(height)))};
        // Rectangles are half open: x1 and y1 lie just past the last texel, so they may equal the
        // atlas size.
        ASSERT_TRUE(rect.x0 >= 0 && rect.y0 >= 0 && rect.x1 <= width && rect.y1 <= height &&
                    rect.x0 < rect.x1 && rect.y0 < rect.y1);
        // Each character occurs once in the text, so any two rectangles belong to different
        // glyphs. With half-open rectangles, neighbours that share an edge do not count as
        // overlapping.
        for (const Rect& other : rects) {
            ASSERT_FALSE(rect.x0 < other.x1 && other.x0 < rect.x1 && rect.y0 < other.y1 &&
                         other.y0 < rect.y1)
                << "glyphs overlap in the atlas";
        }
        rects.push_back(rect);
        glyphArea += static_cast<long>(rect.x1 - rect.x0) * (rect.y1 - rect.y0);
    }
    // The glyphs alone cover half of this font's well-sized atlas; under a third would mean an
    // atlas one size too big.
    EXPECT_GT(glyphArea * 3, static_cast<long>(width) * height) << width << "x" << height;

    const engine::Image& atlas = library.GetImage(font.GetTexture());
    EXPECT_TRUE(library.IsPainted(font.GetTexture()));
    ASSERT_EQ(atlas.width, width);
    ASSERT_EQ(atlas.height, height);
    // One flag per texel, row by row at y * width + x. The loop below marks what belongs to a
    // glyph, and the last loop looks for paint anywhere else.
    std::vector<bool> inGlyph(static_cast<std::size_t>(width * height), false);
    for (const Rect& rect : rects) {
        int covered = 0;
        for (int y = rect.y0; y < rect.y1; ++y) {
            for (int x = rect.x0; x < rect.x1; ++x) {
                inGlyph[static_cast<std::size_t>(y * width + x)] = true;
                // Byte 3 is alpha. Asking for more than 128 means a faint edge alone does not
                // count as a painted glyph.
                covered += atlas.At(x, y)[3] > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 0) << "a glyph's rectangle holds its pixels";
    }
    int stray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Any alpha above zero counts here, so even a faint edge spilling out of its rectangle
            // is found.
            stray += !inGlyph[static_cast<std::size_t>(y * width + x)] && atlas.At(x, y)[3] != 0;
        }
    }
    EXPECT_EQ(stray, 0) << "every painted pixel lies inside the glyph it belongs to";
}

// Glyphs are rasterised at the size they are laid out at: at the bake height a quad is as
// big as its atlas rectangle, an "x" stands on the baseline, and the pictures are upright and
// whole ("H" and "O" look the same turned half round, a "T" is heavy at the top).
TEST(FontAtlas, GlyphsArePaintedUprightAtTheSizeTheyAreDrawn) {
    Font font("DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font.IsLoaded());
    // The descent is negative, so subtracting it adds the part below the baseline: ascent and
    // descent together fill the line height.
    EXPECT_NEAR(font.GetAscent(Font::c_BakeHeight) - font.GetDescent(Font::c_BakeHeight),
                Font::c_BakeHeight, 0.01f);
    EXPECT_GT(font.GetDescent(Font::c_BakeHeight), -20.0f);
    EXPECT_LT(font.GetDescent(Font::c_BakeHeight), -5.0f);
    // At the bake height one layout unit is one texel, which lets the quads be compared with the
    // atlas directly.
    TextStyle style;
    style.height = Font::c_BakeHeight;
    const engine::Image& atlas = engine::TextureLibrary::Get().GetImage(font.GetTexture());
    const float width = static_cast<float>(atlas.width);
    const float height = static_cast<float>(atlas.height);
    // The alpha of a glyph's atlas rectangle at (column, row from the bottom).
    struct Picture {
        int x0, y0, w, h;
        const engine::Image* atlas;
        // Coordinates are relative to the glyph's rectangle and are not checked against w and h,
        // so callers must stay inside them.
        int At(int x, int y) const { return atlas->At(x0 + x, y0 + y)[3]; }
    };
    // The lambda returns a value, so it cannot use ASSERT macros, which return nothing. If the
    // layout is empty, at(0) throws instead of reading past the end.
    const auto glyph = [&](const char* text) {
        TextLayout layout;
        font.Layout(text, style, layout);
        EXPECT_EQ(layout.quads.size(), 1u) << text;
        const engine::TextQuad& quad = layout.quads.at(0);
        const Picture picture{static_cast<int>(std::lround(quad.uvMin.x * width)),
                              static_cast<int>(std::lround(quad.uvMin.y * height)),
                              static_cast<int>(std::lround((quad.uvMax.x - quad.uvMin.x) * width)),
                              static_cast<int>(std::lround((quad.uvMax.y - quad.uvMin.y) * height)),
                              &atlas};
        EXPECT_NEAR(quad.max.x - quad.min.x, static_cast<float>(picture.w), 0.01f) << text;
        EXPECT_NEAR(quad.max.y - quad.min.y, static_cast<float>(picture.h), 0.01f) << text;
        return std::pair{quad, picture};
    };

    const auto [x, xPicture] = glyph("x");
    const float baseline = -font.GetAscent(Font::c_BakeHeight);
    EXPECT_NEAR(x.min.y, baseline, 1.5f);
    EXPECT_GT(x.max.y, baseline + 20.0f);

    // Each pixel is compared with the one opposite it through the centre, and the differences must
    // stay under a fifth of the total alpha. A glyph that is cut off or shifted in its rectangle
    // raises them, and a blank one fails too, since 0 is not less than 0.
    for (const char* symmetric : {"H", "O"}) {
        const Picture picture = glyph(symmetric).second;
        long total = 0;
        long mirrored = 0;
        for (int row = 0; row < picture.h; ++row) {
            for (int column = 0; column < picture.w; ++column) {
                total += picture.At(column, row);
                mirrored += std::abs(picture.At(column, row) -
                                     picture.At(picture.w - 1 - column, picture.h - 1 - row));
            }
        }
        EXPECT_LT(mirrored * 5, total) << symmetric << " is whole and centred in its rectangle";
    }
    const Picture t = glyph("T").second;
    long top = 0;
    long bottom = 0;
    for (int column = 0; column < t.w; ++column) {
        // Compares the lowest quarter of the rows with the highest. With 40 rows these are 0 to 9
        // and 39 down to 30. The bar of the "T" fills the top while the stem alone reaches the
        // bottom, so a picture stored upside down would fail.
        for (int row = 0; row < t.h / 4; ++row) {
            bottom += t.At(column, row);
            top += t.At(column, t.h - 1 - row);
        }
    }
    EXPECT_GT(top, 2 * bottom) << "rows run bottom up, as the quads sample them";
}

TEST(FontFile, MissingFontLogsOnceAndDrawsNothing) {
    test::TestWorld world;
    Font missing("NoSuchFont.ttf");
    EXPECT_FALSE(missing.IsLoaded());
    // The error is logged on loading. The same count at the end of the test shows that measuring
    // and drawing with the font add no further message.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "NoSuchFont.ttf"), 1u);

    engine::DrawList list;
    // The text includes a valid sprite tag, so this also shows that a missing font suppresses
    // sprites along with glyphs.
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
    // Submits straight into the list used above, without running a frame. The count below
    // therefore covers both ways of drawing.
    text->Submit(list);
    EXPECT_EQ(list.GetTriangleCount(), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "NoSuchFont.ttf"), 1u);
}

// A FIFO or a folder in a font's place is refused without waiting on it, naming what it is.
TEST(FontFile, AFontThatIsNotARegularFileIsRefusedWithoutWaiting) {
    test::TestWorld world;
    const test::ScratchFolder scratch;
    const std::filesystem::path fifo = scratch / "font.ttf";
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a loader that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Font piped(fifo.string());
    EXPECT_FALSE(piped.IsLoaded());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "is a FIFO"), 1u);
    Font folder(scratch.Path().string());
    EXPECT_FALSE(folder.IsLoaded());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "is a folder"), 1u);
}

// A text of more glyphs than one batch holds still goes in batches that 16-bit indices reach,
// in order and whole.
TEST_F(TextLayoutTest, AVeryLongTextSplitsIntoBatchesThatFit) {
    // Each quad takes four vertices, so this is 100 glyphs more than one batch can hold.
    const std::string text(engine::DrawList::c_MaxBatchVertices / 4 + 100, 'x');
    const TextLayout layout = Lay(text);
    ASSERT_EQ(layout.quads.size(), text.size());
    engine::DrawList list;
    // The zero offset leaves the layout's positions unchanged, which the exact comparison at the
    // end relies on.
    layout.AppendTo(list, engine::DrawSpace::Screen, {}, {});
    std::size_t vertices = 0;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        EXPECT_LE(batch.vertices.size(), engine::DrawList::c_MaxBatchVertices);
        vertices += batch.vertices.size();
    }
    EXPECT_GE(list.GetBatches().size(), 2u);
    EXPECT_EQ(vertices, 4 * text.size());
    // The first batch is filled before the second starts, so the second begins with the quad 100
    // from the end, at its left edge.
    EXPECT_EQ(list.GetBatches().back().vertices[0].position.x,
              layout.quads[layout.quads.size() - 100].min.x);
}

using TextRendererTest = rendertest::RenderWorld;

TEST_F(TextRendererTest, WorldTextIsCentredOnTheObjectAtItsScale) {
    engine::TextRenderer* text = nullptr;
    // The scene owns the component; the pointer is kept so that the text can be measured and
    // changed after loading.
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
    // GetSize gives the size before the object's scale: 0.5 high, although the object is drawn at
    // scale 2.
    EXPECT_NEAR(size.y, 0.5f, 1e-5f);
    EXPECT_NEAR((minX + maxX) * 0.5f, 5.0f, 0.05f);
    // The tolerance is wider than for x because the line is centred, not the ink, and these
    // characters do not fill the line evenly above and below its middle.
    EXPECT_NEAR((minY + maxY) * 0.5f, -1.0f, 0.25f);
    EXPECT_LE(maxX - minX, 2.0f * size.x + 1e-3f);
    // Together with the upper limit of twice the size, this shows that the scale of 2 reaches the
    // vertices. Unscaled text would be no wider than about size.x.
    EXPECT_GT(maxX - minX, 1.5f * size.x);

    text->SetText("+250");
    // Asked before the next frame, so the size must already follow the new text and not wait for
    // drawing.
    EXPECT_GT(text->GetSize().x, size.x);
    EXPECT_EQ(rendertest::AllVertices(Frame()).size(), 4u * 4u);
}

// Laid out once per change: every setter after the first frame shows in the next one, the same
// as a renderer given those values from the start.
TEST_F(TextRendererTest, TextChangedAfterItsFirstFrameDrawsTheNewLayout) {
    using Set = std::function<void(engine::TextRenderer&)>;
    const Set plain = [](engine::TextRenderer& t) { t.SetText("12"); };
    const struct {
        const char* name;
        Set change;
    } cases[] = {
        {"text", [](engine::TextRenderer& t) { t.SetText("x3 <sprite=\"coin\">"); }},
        {"height", [](engine::TextRenderer& t) { t.SetHeight(2.0f); }},
        {"alignment", [](engine::TextRenderer& t) { t.SetAlignment(TextAlign::Left); }},
        {"font", [](engine::TextRenderer& t) { t.SetFont(Font::Bold()); }},
        {"style",
         [](engine::TextRenderer& t) {
             // Changes one field of a copy of the current style, so the other settings stay as
             // they were.
             TextStyle style = t.GetStyle();
             style.verticalAlign = TextVerticalAlign::Top;
             t.SetStyle(style);
         }},
    };
    // Position and rotation make the vertices depend on the object's transform too. The return
    // type is written out because plain deduction would return a copy of the component instead of
    // a reference.
    auto place = [](engine::Scene& scene) -> engine::TextRenderer& {
        engine::GameObject& object = scene.CreateObject("label");
        object.GetTransform().SetPosition({-2, 1, 0});
        object.GetTransform().SetLocalEulerAngles({0, 0, 20});
        return object.AddComponent<engine::TextRenderer>();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TextRenderer* text = nullptr;
        Load([&](engine::Scene& scene) { plain(*(text = &place(scene))); });
        // This frame must come before the change. It makes the renderer lay out the old text, so a
        // setter that failed to discard that layout would show up as old vertices in the next
        // frame.
        const auto before = rendertest::AllVertices(Frame());
        c.change(*text);
        const auto after = rendertest::AllVertices(Frame());

        // Builds the reference: the same object with the change applied before its first frame.
        // The pointer from the first scene is not used after this.
        Load([&](engine::Scene& scene) {
            engine::TextRenderer& fresh = place(scene);
            plain(fresh);
            c.change(fresh);
        });
        const auto expected = rendertest::AllVertices(Frame());
        ASSERT_EQ(after.size(), expected.size());
        // A different vertex count already proves a change. It also protects the loop: once moved
        // is true the || stops early, so before[i] is not read when the two lists differ in
        // length.
        bool moved = after.size() != before.size();
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Exact equality is intended, since both renderers should go through the same
            // calculation with the same values.
            EXPECT_EQ(after[i].position, expected[i].position) << "vertex " << i;
            EXPECT_EQ(after[i].uv, expected[i].uv) << "vertex " << i;
            EXPECT_EQ(after[i].color, expected[i].color) << "vertex " << i;
            moved = moved || !(after[i].position == before[i].position);
        }
        EXPECT_TRUE(moved) << "the change shows";
    }
}

} // namespace
