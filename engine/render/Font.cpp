/*
 * Loads a TrueType font, works out where its glyphs sit in one atlas texture, and turns text into
 * textured quads. Loading measures and packs the glyphs at one bake height and leaves their pixels
 * to a painter that the texture library runs later. Layout then cuts text into items, groups the
 * items into lines and places a quad for each visible glyph or sprite, scaling the baked measures
 * to the style's height. The items, lines, kerning cache and scratch layout belong to the font and
 * are reused, so a font must lay out one text at a time.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteTag.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/Engine.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

namespace {

// Atlas sides tried, in pixels: the smallest that holds every glyph is used.
constexpr int c_SmallestAtlas = 64;
// Both limits are powers of two because PackAtlas doubles from one to the other: 64, 128 and so on
// up to 4096.
constexpr int c_LargestAtlas = 4096;
// Empty pixels around each glyph, so that the mipmaps of small text do not blend neighbours.
constexpr int c_GlyphPadding = 4;

// Tried in this order. The last is relative, so it depends on the working directory.
constexpr const char* c_FontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",
    "fonts",
};

constexpr char32_t c_Symbols[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
    0x2192, 0x2193, 0x221E, 0x25B6, 0x2605, 0x2606, 0x2665, 0x2713, 0x2714, 0x2715, 0xFFFD,
};

// An absolute path is taken as it is or not at all; a relative one is looked for in the font
// folders. An empty path means that nothing was found.
std::filesystem::path FindFile(const std::string& file) {
    const std::filesystem::path path(file);
    if (path.is_absolute()) {
        return std::filesystem::exists(path) ? path : std::filesystem::path();
    }
    // An installed game's own fonts first, then the system's.
    std::error_code error;
    // Exists comes first so that a font can also load when no engine is there to ask for its
    // install folder.
    if (Engine::Exists() && !Engine::Get().GetInstallFolder().empty()) {
        const std::filesystem::path own = Engine::Get().GetInstallFolder() / "fonts" / path;
        // With an error code passed in, a folder that cannot be read counts as a miss instead of
        // throwing.
        if (std::filesystem::is_regular_file(own, error)) {
            return own;
        }
    }
    for (const char* folder : c_FontFolders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / path;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

// Decodes one UTF-8 character at `at`, moving past it; malformed bytes read as U+FFFD, one
// at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    // Plain char may be signed, and a byte such as 0xE2 would then be negative and pass the test
    // for ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte's high bits give the length, and the mask keeps the bits that belong to
        // the character.
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // The text ends inside the character. Moving on by one byte keeps Tokenize's loop advancing.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        // Skipping just the lead byte keeps the character that follows: 0xC3 0x41 reads as U+FFFD
        // and then 'A'.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        // Each following byte adds six bits: 0xE2 0x82 0xAC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return codePoint;
}

} // namespace

// The font is loaded by the first call and shared by the later ones. A failed load is not tried
// again.
Font& Font::Regular() {
    static Font font("DejaVuSans.ttf");
    return font;
}

Font& Font::Bold() {
    static Font font("DejaVuSans-Bold.ttf");
    return font;
}

// The table is filled before Load, which sets entries just for the glyphs it finds; the rest must
// read as c_NoGlyph and not as some glyph's index.
Font::Font(const std::string& file) {
    m_Latin.fill(c_NoGlyph);
    Load(file);
}

// Defaulted where stbtt_fontinfo is a complete type, so that what m_Info holds can be deleted.
Font::~Font() = default;

namespace {

// The smallest atlas, in power-of-two sides (for mipmaps), that the packer fits every glyph
// rect into, wider before taller; empty when even the largest is too small. `rects` come
// back placed, their padding included.
std::optional<std::pair<int, int>> PackAtlas(const stbtt_fontinfo& info, stbtt_pack_range range,
                                             std::vector<stbrp_rect>& rects) {
    // Total of the rects with their padding. It is a lower bound: an atlas of at least this area
    // can still fail to pack.
    std::size_t area = 0;
    bool gathered = false;
    for (int width = c_SmallestAtlas; width <= c_LargestAtlas; width *= 2) {
        // Gives 64 x 32, 64 x 64, 128 x 64, 128 x 128 and so on. With an area of 600,000, 1024 x
        // 512 is skipped and 1024 x 1024 is the first to be packed.
        for (const int height : {width / 2, width}) {
            // Sizes smaller than the glyphs' area cannot hold them: no need to try.
            if (gathered && static_cast<std::size_t>(width * height) < area) {
                continue;
            }
            stbtt_pack_context context;
            // No pixel buffer is passed, as just the places are wanted here. A packer that cannot
            // start gives the same empty answer as glyphs that do not fit.
            if (!stbtt_PackBegin(&context, nullptr, width, height, 0, c_GlyphPadding, nullptr)) {
                return std::nullopt;
            }
            stbtt_PackSetOversampling(&context, 1, 1);
            // The rect sizes depend on the font, padding and oversampling but not on the atlas
            // size, so they are gathered once, with the first context.
            if (!gathered) {
                const int count =
                    stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
                rects.resize(static_cast<std::size_t>(count));
                for (const stbrp_rect& rect : rects) {
                    area += static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h);
                }
                gathered = true;
                // The first size could not be judged before the area was known, so it is judged
                // here. The context is already open and has to be ended before moving on.
                if (static_cast<std::size_t>(width * height) < area) {
                    stbtt_PackEnd(&context);
                    continue;
                }
            }
            // Packing sets the position and was_packed of the rects afresh, so those from a failed
            // size can go straight into the next.
            stbtt_PackFontRangesPackRects(&context, rects.data(), static_cast<int>(rects.size()));
            stbtt_PackEnd(&context);
            if (std::all_of(rects.begin(), rects.end(),
                            [](const stbrp_rect& rect) { return rect.was_packed != 0; })) {
                return std::pair{width, height};
            }
        }
    }
    return std::nullopt;
}

// What stbtt_PackFontRangesRenderIntoRects answers for a glyph placed at `rect`, without
// rasterising it (no oversampling).
stbtt_packedchar PlacedChar(const stbtt_fontinfo& info, int glyph, float scale,
                            const stbrp_rect& rect) {
    // The padding lies on the left and top of the rect. One at (10, 20) measuring 34 x 44 holds a
    // 30 x 40 glyph at (14, 24).
    const int x = rect.x + c_GlyphPadding;
    const int y = rect.y + c_GlyphPadding;
    const int w = rect.w - c_GlyphPadding;
    const int h = rect.h - c_GlyphPadding;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen on the baseline with y running down, so y0 is negative for a
    // glyph that rises above the line.
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    stbtt_packedchar placed{};
    placed.x0 = static_cast<unsigned short>(x);
    placed.y0 = static_cast<unsigned short>(y);
    placed.x1 = static_cast<unsigned short>(x + w);
    placed.y1 = static_cast<unsigned short>(y + h);
    // The advance comes in font units, unlike the box, and is scaled to pixels here.
    placed.xadvance = scale * static_cast<float>(advance);
    placed.xoff = static_cast<float>(x0);
    placed.yoff = static_cast<float>(y0);
    placed.xoff2 = static_cast<float>(x0 + w);
    placed.yoff2 = static_cast<float>(y0 + h);
    return placed;
}

// Rasterises the glyphs into the rects PackAtlas placed: white with coverage as alpha,
// premultiplied, rows bottom up.
Image PaintAtlas(const std::vector<unsigned char>& data, std::vector<int> codePoints,
                 std::vector<stbrp_rect> rects, int width, int height) {
    stbtt_fontinfo info;
    // Set up again from the bytes instead of borrowing the Font's own info, so painting does not
    // depend on the Font object.
    stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height));
    std::vector<stbtt_packedchar> packed(codePoints.size());
    stbtt_pack_range range{};
    range.font_size = Font::c_BakeHeight;
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = packed.data();
    range.h_oversample = 1;
    range.v_oversample = 1;
    stbtt_pack_context context;
    if (stbtt_PackBegin(&context, coverage.data(), width, height, 0, c_GlyphPadding, nullptr)) {
        stbtt_PackSetOversampling(&context, 1, 1);
        // This shifts the rects by their padding as it goes. They were passed by value, so the
        // painter's own copy stays as PackAtlas placed it.
        stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects.data());
        stbtt_PackEnd(&context);
    }
    Image atlas(width, height);
    for (int y = 0; y < height; ++y) {
        // Turns the rows over: in an atlas 64 high, image row 0 comes from coverage row 63. The
        // texture coordinates set in Load count on this.
        const unsigned char* row = &coverage[static_cast<std::size_t>((height - 1 - y) * width)];
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = atlas.At(x, y);
            // White times alpha leaves the same number in all four channels: a coverage of 128
            // gives (128, 128, 128, 128).
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = row[x];
        }
    }
    return atlas;
}

} // namespace

namespace {
// More than any font the game would draw with (DejaVu Sans is under 1 MB).
constexpr std::size_t c_MaxFontBytes = 32u << 20;
} // namespace

// Finds, reads and measures the font, then registers its atlas. m_Loaded is set at the very end,
// so each early return leaves a font whose Layout produces nothing.
void Font::Load(const std::string& file) {
    const std::filesystem::path path = FindFile(file);
    if (path.empty()) {
        Log::Error("Font " + file +
                   " not found (looked in /usr/share/fonts/truetype/dejavu and the other font "
                   "folders): text will not be drawn. Install the fonts-dejavu-core package.");
        return;
    }
    // Read as a regular file only: a FIFO in a font's place would hold the start for ever.
    std::string bytes;
    std::string reason;
    if (!ReadRegularFile(path, c_MaxFontBytes, bytes, reason)) {
        Log::Error("Font " + path.string() + " " + reason + ": text will not be drawn.");
        return;
    }
    // Shared because two users need the bytes: m_Info, which points into them without copying, and
    // the atlas painter, which may run long after this call.
    auto data = std::make_shared<std::vector<unsigned char>>(bytes.begin(), bytes.end());
    m_Info = std::make_unique<stbtt_fontinfo>();
    // The empty test has to come first, since finding the font's offset already reads the bytes.
    if (data->empty() ||
        !stbtt_InitFont(m_Info.get(), data->data(), stbtt_GetFontOffsetForIndex(data->data(), 0))) {
        Log::Error("Font " + path.string() + " could not be read: text will not be drawn.");
        return;
    }
    m_Data = data;

    std::vector<int> codePoints;
    for (int c = 0x20; c <= 0xFF; ++c) {
        // Leaves out the control characters 0x7F to 0x9F. Glyph index 0 is the font's own
        // missing-glyph shape, so it counts as not found.
        if ((c < 0x7F || c >= 0xA0) && stbtt_FindGlyphIndex(m_Info.get(), c) != 0) {
            codePoints.push_back(c);
        }
    }
    for (char32_t c : c_Symbols) {
        if (stbtt_FindGlyphIndex(m_Info.get(), static_cast<int>(c)) != 0) {
            codePoints.push_back(static_cast<int>(c));
        }
    }

    // Only the places of the glyphs are worked out now; their pixels are rasterised when the
    // atlas is first read (its first upload), so a run that draws no text pays for none.
    stbtt_pack_range range{};
    range.font_size = c_BakeHeight;
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = static_cast<int>(codePoints.size());
    // Runs parallel to codePoints: the rect at i belongs to the character at i, both in the loop
    // below and in PaintAtlas.
    std::vector<stbrp_rect> rects(codePoints.size());
    const std::optional<std::pair<int, int>> atlasSize = PackAtlas(*m_Info, range, rects);
    if (!atlasSize) {
        Log::Error("Font " + path.string() + " does not fit its atlas: text will not be drawn.");
        return;
    }
    // Not a structured binding: the painter below captures them, which the web build's
    // compiler does not allow for bindings.
    const int atlasWidth = atlasSize->first;
    const int atlasHeight = atlasSize->second;
    m_AtlasSize = {static_cast<float>(atlasWidth), static_cast<float>(atlasHeight)};

    // This scale makes ascent minus descent equal c_BakeHeight. The glyph measures, ascent and
    // descent kept from here on are pixels at that height.
    const float scale = stbtt_ScaleForPixelHeight(m_Info.get(), c_BakeHeight);
    m_Scale = scale;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(m_Info.get(), &ascent, &descent, &lineGap);
    m_Ascent = static_cast<float>(ascent) * scale;
    // Negative for a font that reaches below the baseline, as y runs up here.
    m_Descent = static_cast<float>(descent) * scale;

    const float texelX = 1.0f / static_cast<float>(atlasWidth);
    const float texelY = 1.0f / static_cast<float>(atlasHeight);
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        const int fontGlyph = stbtt_FindGlyphIndex(m_Info.get(), codePoints[i]);
        const stbtt_packedchar p = PlacedChar(*m_Info, fontGlyph, scale, rects[i]);
        Glyph glyph;
        // stb's y runs down and ours up, so the offsets change sign and swap places: yoff -30 and
        // yoff2 8 become a box from -8 to 30.
        glyph.min = {p.xoff, -p.yoff2};
        glyph.max = {p.xoff2, -p.yoff};
        // The atlas rows run down, the image's up.
        glyph.uvMin = {static_cast<float>(p.x0) * texelX, 1.0f - static_cast<float>(p.y1) * texelY};
        // In an atlas 256 high, a glyph whose top row is 64 gets 1 - 0.25 = 0.75 as its upper v.
        glyph.uvMax = {static_cast<float>(p.x1) * texelX, 1.0f - static_cast<float>(p.y0) * texelY};
        glyph.advance = p.xadvance;
        // A space has an empty box: it moves the pen but gets no quad.
        glyph.visible = p.x1 > p.x0 && p.y1 > p.y0;
        const auto index = static_cast<std::uint16_t>(m_Glyphs.size());
        m_Glyphs.push_back(glyph);
        // Kept in step with m_Glyphs, so that Kerning can get from our index back to the font's
        // glyph number.
        m_FontGlyphs.push_back(fontGlyph);
        const auto codePoint = static_cast<char32_t>(codePoints[i]);
        // Low code points are looked up directly by number; the others go into a list that is
        // searched.
        if (codePoint < m_Latin.size()) {
            m_Latin[codePoint] = index;
        } else {
            m_Symbols.emplace_back(codePoint, index);
        }
    }
    // Must come before the GlyphFor calls below, whose binary search needs the list in order.
    std::sort(m_Symbols.begin(), m_Symbols.end());
    const std::uint16_t replacement = GlyphFor(0xFFFD);
    m_Fallback = replacement != c_NoGlyph ? replacement : GlyphFor('?');

    // Everything is captured by value, because the painter runs after this function's locals are
    // gone.
    m_Texture = TextureLibrary::Get().AddDeferred(
        [data, codePoints, rects, atlasWidth, atlasHeight] {
            return PaintAtlas(*data, codePoints, rects, atlasWidth, atlasHeight);
        },
        TextureFilter::LinearMipmapped);
    m_Loaded = true;
}

std::uint16_t Font::GlyphFor(char32_t codePoint) const {
    if (codePoint < m_Latin.size()) {
        return m_Latin[codePoint];
    }
    const auto found = std::lower_bound(m_Symbols.begin(), m_Symbols.end(), codePoint,
                                        [](const std::pair<char32_t, std::uint16_t>& entry,
                                           char32_t c) { return entry.first < c; });
    return found != m_Symbols.end() && found->first == codePoint ? found->second : c_NoGlyph;
}

// Takes our glyph indices, not the font's, and answers pixels at c_BakeHeight. Being free of the
// text's scale, one remembered value serves all heights. The order matters: left 3 with right 5
// has the key 196613, and the reverse pair has its own.
float Font::Kerning(std::uint16_t left, std::uint16_t right) const {
    // Looked up in the font the first time a pair meets, then remembered: the font's table
    // is slow to search and most pairs never meet.
    const std::uint32_t key = static_cast<std::uint32_t>(left) << 16 | right;
    const auto found = m_Kerning.find(key);
    if (found != m_Kerning.end()) {
        return found->second;
    }
    const int kern =
        stbtt_GetGlyphKernAdvance(m_Info.get(), m_FontGlyphs[left], m_FontGlyphs[right]);
    const float pixels = static_cast<float>(kern) * m_Scale;
    m_Kerning.emplace(key, pixels);
    return pixels;
}

// Fills m_Items with glyphs, spaces, sprites and newlines, their advances already scaled. A '<'
// that does not begin a sprite tag, or whose sprite is unknown, falls through and is read as an
// ordinary character.
void Font::Tokenize(std::string_view text, float scale, float height) {
    m_Items.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            if (const std::optional<SpriteTag> tag = ParseSpriteTag(text.substr(at))) {
                if (const Sprite* sprite = SpriteLibrary::Find(tag->name)) {
                    Item item;
                    item.kind = Item::Kind::Sprite;
                    item.sprite = sprite;
                    item.color = tag->color;
                    // The sprite is as high as the text and keeps its proportions: 32 x 16 pixels
                    // at height 20 advance by 40.
                    item.advance = height * sprite->pixelSize.x / sprite->pixelSize.y;
                    m_Items.push_back(item);
                    at += tag->length;
                    continue;
                }
            }
        }
        const char32_t codePoint = DecodeUtf8(text, at);
        Item item;
        if (codePoint == '\n') {
            item.kind = Item::Kind::Newline;
        } else if (codePoint == '\r') {
            // Makes no item, so a Windows line ending counts as one newline. DecodeUtf8 has
            // already moved past it.
            continue;
        } else {
            // A tab is laid out as a single space.
            const bool space = codePoint == ' ' || codePoint == '\t';
            item.kind = space ? Item::Kind::Space : Item::Kind::Glyph;
            const std::uint16_t glyph = GlyphFor(space ? U' ' : codePoint);
            item.glyph = glyph != c_NoGlyph ? glyph : m_Fallback;
            item.advance = m_Glyphs[item.glyph].advance * scale;
        }
        m_Items.push_back(item);
    }
}

// Measures items begin up to but not including end, with the kerning between them. Trailing spaces
// are left out, so they do not shift centred or right-aligned lines.
float Font::Width(std::size_t begin, std::size_t end, float scale) const {
    while (end > begin && m_Items[end - 1].kind == Item::Kind::Space) {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) {
            width += Kerning(m_Items[i - 1], m_Items[i], scale);
        }
        width += m_Items[i].advance;
    }
    return width;
}

// Sprites and newlines carry no glyph to look up, so a pair with either of them gets no kerning.
float Font::Kerning(const Item& left, const Item& right, float scale) const {
    const auto glyphLike = [](const Item& item) {
        return item.kind == Item::Kind::Glyph || item.kind == Item::Kind::Space;
    };
    return glyphLike(left) && glyphLike(right) ? Kerning(left.glyph, right.glyph) * scale : 0.0f;
}

// Fills m_Lines with ranges of m_Items, end excluded, putting as much on a line as fits.
// Throughout, x is the width of the current line up to item i, and lastSpace is the latest space
// on that line. A box width of zero or less turns wrapping off, leaving newlines as the sole
// breaks.
void Font::BreakLines(const TextStyle& style, float scale) {
    m_Lines.clear();
    const bool wrap = style.boxWidth > 0.0f;
    constexpr std::size_t c_None = static_cast<std::size_t>(-1);
    std::size_t lineStart = 0;
    std::size_t lastSpace = c_None;
    float x = 0.0f;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const Item& item = m_Items[i];
        if (item.kind == Item::Kind::Newline) {
            // The newline item falls between two ranges and belongs to neither line.
            m_Lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = c_None;
            x = 0.0f;
            continue;
        }
        // A lambda because it is evaluated again after a break: the item may by then be first on
        // its line and lose its kerning.
        auto step = [&] {
            return item.advance + (i > lineStart ? Kerning(m_Items[i - 1], item, scale) : 0.0f);
        };
        // A space never starts a new line but hangs over the edge. Asking for i > lineStart leaves
        // at least one item on a line, even one wider than the box.
        if (wrap && item.kind != Item::Kind::Space && i > lineStart &&
            x + step() > style.boxWidth) {
            // Break at the last space of the line, or inside a word too long for a line.
            if (lastSpace != c_None) {
                // With advances of 10 and a box of 40, "aa bb" overflows at the last b: the first
                // line is items 0 to 1, the space is dropped and the next line starts at item 3.
                m_Lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                m_Lines.push_back({lineStart, i});
                lineStart = i;
            }
            lastSpace = c_None;
            // Measures what moves down to the new line, such as the first b in that case; after a
            // break inside a word it is zero.
            x = Width(lineStart, i, scale);
        }
        if (item.kind == Item::Kind::Space) {
            lastSpace = i;
        }
        x += step();
    }
    // Whatever follows the last break is a line too, even when empty: "a" and a newline make two
    // lines.
    m_Lines.push_back({lineStart, m_Items.size()});
}

// Places the text around (0, 0) with y running up: lines hang down from top, which alignment
// raises by half or all of the text's height. The layout is cleared first, so a font that did not
// load, or text without items, leaves no quads from an earlier use.
void Font::Layout(std::string_view text, const TextStyle& style, TextLayout& layout) {
    layout.Clear();
    if (!m_Loaded) {
        return;
    }
    const float scale = style.height / c_BakeHeight;
    Tokenize(text, scale, style.height);
    if (m_Items.empty()) {
        return;
    }
    BreakLines(style, scale);

    const float lineAdvance = style.height * style.lineSpacing;
    // Line spacing counts between lines and not after the last: three lines at height 20 and
    // spacing 1.5 take 20 + 2 * 30 = 80.
    const float totalHeight = style.height + static_cast<float>(m_Lines.size() - 1) * lineAdvance;
    float top = 0.0f;
    if (style.verticalAlign == TextVerticalAlign::Middle) {
        top = totalHeight * 0.5f;
    } else if (style.verticalAlign == TextVerticalAlign::Bottom) {
        top = totalHeight;
    }

    float widest = 0.0f;
    for (std::size_t lineIndex = 0; lineIndex < m_Lines.size(); ++lineIndex) {
        const Line line = m_Lines[lineIndex];
        const float width = Width(line.begin, line.end, scale);
        widest = std::max(widest, width);
        float x = 0.0f;
        if (style.align == TextAlign::Center) {
            x = (style.boxWidth - width) * 0.5f;
        } else if (style.align == TextAlign::Right) {
            x = style.boxWidth - width;
        }
        // The first baseline lies one ascent below the top, and later ones a line advance further
        // down each.
        const float baseline = top - m_Ascent * scale - static_cast<float>(lineIndex) * lineAdvance;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = m_Items[i];
            if (i > line.begin) {
                // The same kerning as in Width, so that the glyphs end where the alignment
                // assumed.
                x += Kerning(m_Items[i - 1], item, scale);
            }
            if (item.kind == Item::Kind::Glyph && m_Glyphs[item.glyph].visible) {
                const Glyph& glyph = m_Glyphs[item.glyph];
                TextQuad quad;
                quad.min = {x + glyph.min.x * scale, baseline + glyph.min.y * scale};
                quad.max = {x + glyph.max.x * scale, baseline + glyph.max.y * scale};
                quad.uvMin = glyph.uvMin;
                quad.uvMax = glyph.uvMax;
                quad.texture = m_Texture;
                layout.quads.push_back(quad);
            } else if (item.kind == Item::Kind::Sprite) {
                TextQuad quad;
                // From descent to ascent is exactly the style's height, the height that Tokenize
                // used for the sprite's advance, so its proportions hold.
                quad.min = {x, baseline + m_Descent * scale};
                quad.max = {x + item.advance, baseline + m_Ascent * scale};
                quad.uvMin = item.sprite->uvMin;
                quad.uvMax = item.sprite->uvMax;
                quad.texture = item.sprite->texture;
                // Marks the quad as a sprite's, with the colour from its tag.
                quad.sprite = true;
                quad.color = item.color;
                layout.quads.push_back(quad);
            }
            x += item.advance;
        }
    }
    // The width is that of the widest line as measured, not the box's.
    layout.size = {widest, totalHeight};
    layout.lineCount = static_cast<int>(m_Lines.size());
}

// Does a full layout and overwrites m_Scratch, which AppendText uses as well, so nothing in it
// lasts from one call to the next.
Vec2 Font::Measure(std::string_view text, const TextStyle& style) {
    Layout(text, style, m_Scratch);
    return m_Scratch.size;
}

void Font::AppendText(DrawList& list, DrawSpace space, std::string_view text,
                      const TextStyle& style, Vec2 position, Color color, float z) {
    Layout(text, style, m_Scratch);
    // The quads are relative to (0, 0); the frame carries the position and depth at which they are
    // drawn.
    m_Scratch.AppendTo(list, space, PlaneFrame{{position.x, position.y, z}}, color);
}

} // namespace engine
