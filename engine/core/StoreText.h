#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// How a stored value is written by diagnostics (`--show-store`): ints as is, floats in their
// shortest form that reads back to the same float.
std::string StoreValueText(int value);
std::string StoreValueText(float value);

// `bytes` safe to print as one line of a terminal: bytes outside printable ASCII, the backslash
// and any byte of `alsoEscaped` are written \xNN, so that no newline, NUL or escape sequence in a
// key or value can start a line of its own or move the cursor.
std::string EscapedText(std::string_view bytes, std::string_view alsoEscaped = "");

// Reads a value stored as the other kind than the one asked for, when it converts exactly (a
// float 4.0 read as the int 4, an int read as the float that holds it): a file edited by hand or
// by another program may hold either. Each key read this way logs one warning a store's life.
class StoreKinds {
public:
    std::optional<int> AsInt(std::string_view key, double value) const;
    std::optional<float> AsFloat(std::string_view key, int value) const;

private:
    void Report(std::string_view key, const std::string& from, const std::string& to) const;

    mutable std::set<std::string, std::less<>> m_Reported;
};

} // namespace engine
