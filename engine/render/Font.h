#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

struct Sprite;

// A TrueType font baked once into an atlas texture, and the text layout over it: UTF-8
// strings with kerning, line breaks and wrapping, inline sprite tags, alignment, measuring.
//
// The atlas holds printable ASCII, Latin-1 and a few symbols (– — ‘ ’ “ ” • … € ← ↑ → ↓ ▶ ★ ☆
// ♥ ✓ ✔ ✕ ∞); other characters show as U+FFFD. Glyphs are baked c_BakeHeight pixels high
// and mipmapped, so text stays crisp from small labels to titles of about twice that height.
// The atlas is the smallest power-of-two texture that holds the glyphs, and they are
// rasterised into it only when it is first read (its first upload): loading only places and
// measures them, so a headless run that draws no text rasterises none.
//
// The inline tag `<sprite="coin" index=0 color=FFCC00 >` (see SpriteTag.h) draws the named
// sprite of the SpriteLibrary at the height of a line, tinted with the colour given, and
// advances by its width. A tag that is malformed or names no sprite is drawn as plain text.
//
// A font whose file cannot be found or read says so in the log once and then lays out
// nothing (every text is empty), rather than failing.
class Font {
public:
    static constexpr float c_BakeHeight = 64.0f;

    // The process-wide DejaVu Sans fonts, loaded on first use.
    static Font& Regular();
    static Font& Bold();

    // Loads a font file: an absolute path, or a file name looked up in an installed game's
    // fonts folder (the engine's install folder), then in the system's font
    // folders (and ./fonts).
    explicit Font(const std::string& file);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool IsLoaded() const { return m_Loaded; }
    TextureId GetTexture() const { return m_Texture; }
    // The atlas's size in pixels (each side a power of two); zero when the font is not loaded.
    Vec2 GetAtlasSize() const { return m_AtlasSize; }

    // Lays `text` out into `layout` (cleared first). The first line's top is at y = 0 for
    // TextVerticalAlign::Top; lines go down from there.
    void Layout(std::string_view text, const TextStyle& style, TextLayout& layout);
    // The size of `text` laid out in `style` (as TextLayout::size).
    Vec2 Measure(std::string_view text, const TextStyle& style);
    // Lays `text` out and adds it to `list` with its layout origin at `position` (in the
    // space's units: pixels with the origin at the bottom left for DrawSpace::Screen), glyphs
    // in `color`. For UI text redrawn every frame; the layout's buffers are reused.
    void AppendText(DrawList& list, DrawSpace space, std::string_view text, const TextStyle& style,
                    Vec2 position, Color color, float z = 0.0f);

    // Font metrics for a line `height` high: ascent above the baseline, descent below it
    // (negative).
    float GetAscent(float height) const { return m_Ascent / c_BakeHeight * height; }
    float GetDescent(float height) const { return m_Descent / c_BakeHeight * height; }

private:
    struct Glyph {
        Vec2 min; // baked pixels from the pen position on the baseline, y up
        Vec2 max;
        Vec2 uvMin;
        Vec2 uvMax;
        float advance = 0.0f;
        bool visible = false; // has pixels (a space has none)
    };
    // One step of a text: a glyph, a line break, or an inline sprite.
    struct Item {
        enum class Kind : std::uint8_t { Glyph, Space, Newline, Sprite } kind = Kind::Glyph;
        std::uint16_t glyph = 0;
        const Sprite* sprite = nullptr;
        Color color;
        float advance = 0.0f; // layout units
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    static constexpr std::uint16_t c_NoGlyph = 0xFFFF;

    void Load(const std::string& file);
    std::uint16_t GlyphFor(char32_t codePoint) const;
    float Kerning(std::uint16_t left, std::uint16_t right) const;
    // Between neighbouring items, in layout units: glyphs and spaces kern, sprites do not.
    float Kerning(const Item& left, const Item& right, float scale) const;
    void Tokenize(std::string_view text, float scale, float height);
    void BreakLines(const TextStyle& style, float scale);
    // The width of items [begin, end), trailing spaces left out.
    float Width(std::size_t begin, std::size_t end, float scale) const;

    bool m_Loaded = false;
    TextureId m_Texture = c_WhiteTexture;
    float m_Ascent = 0.0f; // baked pixels
    float m_Descent = 0.0f;
    std::vector<Glyph> m_Glyphs;
    std::array<std::uint16_t, 256> m_Latin{};                  // code points below 256 to glyphs
    std::vector<std::pair<char32_t, std::uint16_t>> m_Symbols; // the rest, sorted
    std::uint16_t m_Fallback = 0;
    // The font file, kept for kerning lookups (shared with the atlas's painter).
    std::shared_ptr<const std::vector<unsigned char>> m_Data;
    std::unique_ptr<stbtt_fontinfo> m_Info;
    std::vector<int> m_FontGlyphs; // our glyph index to the font's
    float m_Scale = 0.0f;          // font units to baked pixels
    Vec2 m_AtlasSize;
    // (left << 16 | right) to baked pixels, filled in as pairs meet.
    mutable std::unordered_map<std::uint32_t, float> m_Kerning;

    // Reused by every layout.
    std::vector<Item> m_Items;
    std::vector<Line> m_Lines;
    TextLayout m_Scratch;
};

} // namespace engine
