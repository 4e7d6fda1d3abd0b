#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// An inline sprite in a text: `<sprite="coin" index=0 color=FFCC00 >`. The name is required;
// `index=N` (the frame; every sprite here has one, so it is read and ignored) and
// `color=RRGGBB` or `color=RRGGBBAA` (an optional leading # too) may follow in that order,
// separated by spaces; spaces may precede the closing `>`. Without a colour the sprite shows
// its own colours.
struct SpriteTag {
    std::string_view name;
    int index = 0;
    Color color;
    std::size_t length = 0; // characters of the text the tag takes, `<` to `>`
};

// The tag at the very start of `text`, or nothing when the text does not start with a
// well-formed tag.
std::optional<SpriteTag> ParseSpriteTag(std::string_view text);

} // namespace engine
