#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` made safe to print on a terminal: control characters (C0, DEL and the C1 range that
// terminals also obey) and bytes that are not UTF-8 are written as `\xNN` (a C1 character as
// `\u00NN`), so that text from outside (a cohort, a key, a file name) cannot move the cursor,
// recolour the screen or start a line of its own. Printable text, UTF-8 included, is kept.
std::string TerminalText(std::string_view text);

} // namespace engine
