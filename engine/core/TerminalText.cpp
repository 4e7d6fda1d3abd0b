/*
 * Walks text from the front, one character at a time, copying it or replacing it with a visible
 * escape. SequenceLength decides whether the bytes at the front form a valid UTF-8 character;
 * AppendEscaped writes the replacement.
 */
#include "engine/core/TerminalText.h"

#include <cstdio>

namespace engine {

namespace {

void AppendEscaped(std::string& out, const char* format, unsigned value) {
    char code[8];
    std::snprintf(code, sizeof code, format, value);
    out += code;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (2 to 4), or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so neither
    // counts as a lead byte.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const unsigned char second = byte(1);
    // For example, E0 80 80 would spell U+0000 in three bytes, and ED A0 80 is the surrogate
    // U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

} // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = c >= 0x80 ? SequenceLength(text) : 0;
        if (length == 0) {
            AppendEscaped(out, "\\x%02X", c);
            // Drops just the bad byte, so a valid character right after it is still recognised.
            text.remove_prefix(1);
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            AppendEscaped(out, "\\u%04X", static_cast<unsigned char>(text[1]));
            text.remove_prefix(2);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

} // namespace engine
