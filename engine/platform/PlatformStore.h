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

// Keeps other copies of the game off this platform's store while it lives.
class StoreClaim {
public:
    virtual ~StoreClaim() = default;
};

// Claims the store in `dataDirectory` for this process (making the folder if missing), so that
// two copies of the game never play on one store and overwrite each other's progress. Null,
// with `refusal` saying so, while another process holds it. A folder that cannot be claimed
// (not a folder, no rights) is left to the store's own checks: the claim then holds nothing.
std::unique_ptr<StoreClaim> ClaimPlatformStore(const std::filesystem::path& dataDirectory,
                                               std::string& refusal);

// Reads this platform's store without changing anything (for `--show-store`).
StoreInspection InspectPlatformStore(const std::filesystem::path& dataDirectory);

// Why this platform's store cannot be kept in `dataDirectory`, empty when it can. On a desktop
// the folder is made if missing; it is a problem when there is no folder at all (an empty
// path), when the name is taken by a file or a device or is too long, when the folder holds no
// files (as /proc), or when the store or one of its companion files is not a regular file.
std::string PlatformStoreFolderProblem(const std::filesystem::path& dataDirectory);

// Why this platform's store files cannot be read as a store (one of them, where present, is a
// FIFO, a device or a folder), empty when they can; creates and opens nothing.
std::string PlatformStoreFilesProblem(const std::filesystem::path& dataDirectory);

// Where this platform's store lives, for messages: the file, or "localStorage".
std::string PlatformStoreLocation(const std::filesystem::path& dataDirectory);

} // namespace engine
