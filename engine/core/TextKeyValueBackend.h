#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A storage of text values under text keys, as a browser page's local storage offers it: what a
// TextKeyValueStore keeps its settings in. The storage may be shared with other programs, so it
// may hold keys that are not the store's.
//
// No call throws: a storage that is missing, disabled or full answers nothing or refuses the
// write, and says so by its result. Keys and values passed in hold no NUL byte.
class TextKeyValueBackend {
public:
    virtual ~TextKeyValueBackend() = default;

    // The text under `key`; nothing when there is none or it cannot be read.
    virtual std::optional<std::string> GetItem(std::string_view key) const = 0;
    // Stores `value` under `key`, replacing what was there. False when the storage refuses.
    virtual bool SetItem(std::string_view key, std::string_view value) = 0;
    // Removes `key` if it is there. False when the storage refuses.
    virtual bool RemoveItem(std::string_view key) = 0;
    // Every key the storage holds, in no particular order; none when it cannot be read.
    virtual std::vector<std::string> Keys() const = 0;
};

} // namespace engine
