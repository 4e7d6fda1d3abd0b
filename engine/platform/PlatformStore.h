#pragma once

#include "engine/core/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a look at a settings store found; nothing is created, moved or written to find it.
struct StoreInspection {
    enum class State { Missing, Ok, Damaged, Unreadable };
    State state = State::Missing;
    std::string reason; // why the store is damaged or unreadable
    std::vector<std::pair<std::string, std::string>> entries; // as Entries(), when Ok
    // What the game would set aside or report on opening it: settings it cannot read, objects it
    // does not make, a write-ahead log of another store, a format it does not know.
    std::vector<std::string> notes;
};

// The settings store of this platform: a SQLite file in `dataDirectory` on a desktop, the
// page's localStorage in a browser (where `dataDirectory` plays no part). Never null; a
// damaged store is set aside and a fresh one starts, as each backend documents.
std::unique_ptr<SettingsStore> OpenPlatformStore(const std::filesystem::path& dataDirectory);

// Reads this platform's store without changing anything (for `--show-store`).
StoreInspection InspectPlatformStore(const std::filesystem::path& dataDirectory);

// Where this platform's store lives, for messages: the file, or "localStorage".
std::string PlatformStoreLocation(const std::filesystem::path& dataDirectory);

} // namespace engine
