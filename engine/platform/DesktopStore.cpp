#include "engine/platform/PlatformStore.h"
#include "engine/platform/SqliteStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path StoreFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "settings.sqlite";
}

// An advisory lock on the data folder itself: it needs no file of its own, and it goes with the
// process however that ends (a kill included), so a stale claim never locks a player out.
class FolderClaim final : public StoreClaim {
public:
    explicit FolderClaim(int folder)
        : m_Folder(folder) {}
    ~FolderClaim() override {
        if (m_Folder >= 0) {
            close(m_Folder);
        }
    }
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

private:
    int m_Folder;
};

} // namespace

std::unique_ptr<StoreClaim> ClaimPlatformStore(const std::filesystem::path& dataDirectory,
                                               std::string& refusal) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    const int folder = open(dataDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (folder < 0) {
        return std::make_unique<FolderClaim>(-1);
    }
    if (flock(folder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(folder);
        refusal = "another copy of the game is playing on the store in " + dataDirectory.string() +
                  "; close it first (two copies would overwrite each other's progress), or give "
                  "this one its own --data-dir";
        return nullptr;
    }
    return std::make_unique<FolderClaim>(folder);
}

std::unique_ptr<SettingsStore> OpenPlatformStore(const std::filesystem::path& dataDirectory) {
    return SqliteStore::Open(StoreFile(dataDirectory));
}

StoreInspection InspectPlatformStore(const std::filesystem::path& dataDirectory) {
    return SqliteStore::Inspect(StoreFile(dataDirectory));
}

std::string PlatformStoreLocation(const std::filesystem::path& dataDirectory) {
    return StoreFile(dataDirectory).string();
}

} // namespace engine
