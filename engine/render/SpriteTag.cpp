/*
 * Parses one inline sprite tag at the start of a text. ParseSpriteTag moves a Reader through the
 * parts in fixed order and returns nothing at the first part that does not fit; what no optional
 * part took must be the closing bracket.
 */
#include "engine/render/SpriteTag.h"

namespace engine {

namespace {

// Reads from a string view, moving forward only on success.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    bool Take(std::string_view expected) {
        // substr clips at the end of the text, so a remainder that is too short simply compares
        // unequal.
        if (text.substr(at, expected.size()) != expected) {
            return false;
        }
        at += expected.size();
        return true;
    }
    std::size_t SkipSpaces() {
        const std::size_t start = at;
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        return at - start;
    }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Counts the digits before moving past them; on failure only a leading # has been taken.
bool ParseColor(Reader& reader, Color& color) {
    reader.Take("#");
    std::size_t digits = 0;
    unsigned value = 0;
    while (reader.at + digits < reader.text.size() && digits < 8) {
        const int digit = HexDigit(reader.text[reader.at + digits]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<unsigned>(digit);
        ++digits;
    }
    if (digits != 6 && digits != 8) {
        return false;
    }
    reader.at += digits;
    // For FFCC0080 the shift leaves FFCC00 as the colour, and the low byte 80 gives an alpha of
    // 128/255, about 0.5.
    const unsigned rgb = digits == 8 ? value >> 8 : value;
    color = Color::Hex(rgb);
    if (digits == 8) {
        color.a = static_cast<float>(value & 0xFF) / 255.0f;
    }
    return true;
}

} // namespace

std::optional<SpriteTag> ParseSpriteTag(std::string_view text) {
    Reader reader{text};
    if (!reader.Take("<sprite=\"")) {
        return std::nullopt;
    }
    SpriteTag tag;
    const std::size_t nameStart = reader.at;
    // Stopping at > as well keeps an unclosed name from running on to a quote later in the text.
    const std::size_t nameEnd = text.find_first_of("\">", nameStart);
    if (nameEnd == std::string_view::npos || nameEnd == nameStart || text[nameEnd] != '"') {
        return std::nullopt;
    }
    // A view into the caller's text, valid only as long as that text is.
    tag.name = text.substr(nameStart, nameEnd - nameStart);
    reader.at = nameEnd + 1;

    std::size_t spaces = reader.SkipSpaces();
    // A space must come before the attribute: `"coin"index=0` skips this branch and fails at the
    // closing bracket.
    if (spaces > 0 && reader.Take("index=")) {
        const std::size_t start = reader.at;
        // Six digits at most keep the int from overflowing; a seventh is left unread and makes the
        // tag fail.
        while (reader.at < text.size() && text[reader.at] >= '0' && text[reader.at] <= '9' &&
               reader.at - start < 6) {
            tag.index = tag.index * 10 + (text[reader.at] - '0');
            ++reader.at;
        }
        if (reader.at == start) {
            return std::nullopt;
        }
        // Counted afresh so that the colour needs its own space after the index; without an index
        // the first count still applies.
        spaces = reader.SkipSpaces();
    }
    if (spaces > 0 && reader.Take("color=")) {
        if (!ParseColor(reader, tag.color)) {
            return std::nullopt;
        }
        reader.SkipSpaces();
    }
    if (!reader.Take(">")) {
        return std::nullopt;
    }
    tag.length = reader.at;
    return tag;
}

} // namespace engine
