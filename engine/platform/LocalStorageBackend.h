#pragma once

#include "engine/core/TextKeyValueBackend.h"

namespace engine {

// The page's window.localStorage, for the web build only (its source compiles to nothing
// elsewhere). A browser with storage disabled, or blocked for the page, answers no items and
// refuses every write; a full one refuses the write that would not fit. Nothing is thrown into
// C++: every call catches the browser's exceptions. Main thread only.
//
// The web's settings store is TextKeyValueStore(std::make_unique<LocalStorageBackend>()).
class LocalStorageBackend final : public TextKeyValueBackend {
public:
    std::optional<std::string> GetItem(std::string_view key) const override;
    bool SetItem(std::string_view key, std::string_view value) override;
    bool RemoveItem(std::string_view key) override;
    std::vector<std::string> Keys() const override;
};

} // namespace engine
