/*
 * Writes numbers as text, a float with the fewest digits that read back equal.
 */
#include "engine/core/StoreText.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string StoreValueText(int value) { return std::to_string(value); }

std::string StoreValueText(float value) {
    char text[32];
    // Nine significant digits tell any two finite floats apart; 0.1f already stops at one.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

} // namespace engine
