#include "engine/core/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

TEST(TerminalText, EscapesWhatWouldSteerATerminalAndKeepsPrintableText) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"AB_RV_AddMoreBall", "AB_RV_AddMoreBall"},
        {"Bleu \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1",
         "Bleu \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1"},
        {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
        {"one\nlevel=999", "one\\x0Alevel=999"},
        {"back\rspace\x7F\tend", "back\\x0Dspace\\x7F\\x09end"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        // Bytes that are not UTF-8: a lone lead, a stray continuation, an overlong '/', a
        // surrogate, a sequence cut short at the end.
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"a\x80z", "a\\x80z"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"cut\xE2\x82", "cut\\xE2\\x82"},
        // C1 controls, which terminals obey as ESC sequences (U+009B is CSI).
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::TerminalText(c.text), c.printed) << c.printed;
    }
}
