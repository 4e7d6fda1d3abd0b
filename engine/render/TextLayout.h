#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PlaneFrame.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

// How a text is laid out. Units are the caller's: pixels for the UI, world units for a
// TextRenderer. The layout's y axis points up.
struct TextStyle {
    // The height of a line of text, from the font's ascent to its descent.
    float height = 32.0f;
    // Horizontal alignment of each line within the box [0, boxWidth]; with no box, about
    // x = 0 (Left starts there, Center centres on it, Right ends there).
    TextAlign align = TextAlign::Left;
    // Which part of the whole text sits at y = 0: the top of the first line, the middle of
    // the block, or the bottom of the last line.
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    // > 0: lines break at spaces (inside a word only when the word alone is too wide) to fit
    // this width. 0: lines break only at '\n'.
    float boxWidth = 0.0f;
    // Distance between baselines, in lines.
    float lineSpacing = 1.0f;
};

// One textured rectangle of a laid-out text: a glyph, or an inline sprite.
struct TextQuad {
    Vec2 min; // layout units, bottom left
    Vec2 max;
    Vec2 uvMin;
    Vec2 uvMax;
    TextureId texture = c_WhiteTexture;
    // An inline sprite draws in `color` (its alpha scaled by the text's); glyphs draw in the
    // colour the text is appended with.
    bool sprite = false;
    Color color;
};

// A text laid out by Font::Layout, ready to be drawn any number of times, anywhere. Keep one
// per text that does not change every frame (a TextRenderer does).
struct TextLayout {
    std::vector<TextQuad> quads;
    // The widest line and the height of all lines (zero for an empty text).
    Vec2 size;
    int lineCount = 0;

    void Clear() {
        quads.clear();
        size = {};
        lineCount = 0;
    }

    // Adds the quads to `list`, the layout's point (x, y) placed at frame(x, y), glyphs in
    // `color`.
    void AppendTo(DrawList& list, DrawSpace space, const PlaneFrame& frame, Color color) const;
};

} // namespace engine
