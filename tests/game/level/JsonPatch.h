#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace test {

// The JSON text `valid` with the value at `pointer` (a JSON pointer, "/NbrStep/Min") replaced by
// `value`, or removed when `value` is empty: one broken field of a tuning file that passes.
inline std::string Patched(const char* valid, const char* pointer,
                           const std::optional<nlohmann::json>& value) {
    nlohmann::json patched = nlohmann::json::parse(valid);
    const nlohmann::json::json_pointer at(pointer);
    if (value) {
        patched[at] = *value;
    } else {
        patched[at.parent_pointer()].erase(at.back());
    }
    return patched.dump();
}

} // namespace test
