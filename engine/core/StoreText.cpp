/*
 * Turns stored numbers into text and converts a value of one numeric kind to the other when
 * nothing is lost. AsInt and AsFloat go through Report, which uses the text functions here to log
 * the key and both forms. Both share one set of reported keys, so a key is logged once, whichever
 * conversion came first.
 */
#include "engine/core/StoreText.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string StoreValueText(int value) {
    return std::to_string(value);
}

std::string StoreValueText(float value) {
    char text[32];
    // Tries one significant digit more each round until the text reads back equal: 0.1f stops at
    // "0.1", while nine digits are enough for every finite float. A NaN equals nothing, so it runs
    // through all nine.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

std::string EscapedText(std::string_view bytes, std::string_view alsoEscaped) {
    static constexpr char c_Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\' &&
            alsoEscaped.find(c) == std::string_view::npos) {
            text += c;
        } else {
            text += "\\x";
            text += c_Hex[byte >> 4];
            text += c_Hex[byte & 0xf];
        }
    }
    return text;
}

std::optional<int> StoreKinds::AsInt(std::string_view key, double value) const {
    // The range test is on doubles, where both bounds are exact.
    if (!(value >= -2147483648.0 && value <= 2147483647.0) || std::trunc(value) != value) {
        return std::nullopt;
    }
    const int converted = static_cast<int>(value);
    Report(key, "the float " + StoreValueText(static_cast<float>(value)),
           "the int " + StoreValueText(converted));
    return converted;
}

std::optional<float> StoreKinds::AsFloat(std::string_view key, int value) const {
    const auto converted = static_cast<float>(value);
    // A double holds both sides exactly: 16777217 rounds to the float 16777216, the comparison
    // differs and the int is refused.
    if (static_cast<double>(converted) != static_cast<double>(value)) {
        return std::nullopt;
    }
    Report(key, "the int " + StoreValueText(value), "the float " + StoreValueText(converted));
    return converted;
}

void StoreKinds::Report(std::string_view key, const std::string& from,
                        const std::string& to) const {
    if (m_Reported.emplace(key).second) {
        Log::Warning("settings store: \"" + EscapedText(key) + "\" holds " + from + ", read as " +
                     to);
    }
}

} // namespace engine
