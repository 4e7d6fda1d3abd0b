#include "engine/core/RegularFile.h"
#include "engine/platform/PlatformStore.h"
#include "engine/platform/SqliteStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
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

// Whether a file can be made in `folder`: a folder of a pseudo file system (/proc) or a
// read-only one says no only when asked to make one. The test file has no name where the file
// system allows it (nothing is left if the game is killed here), else it goes at once.
std::string CannotHoldFiles(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        const std::filesystem::path probe =
            folder / (".cascade-write-test-" + std::to_string(::getpid()));
        fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::unlink(probe.c_str());
        }
    }
    if (fd < 0) {
        return std::string("no file can be made in it: ") + std::strerror(errno);
    }
    ::close(fd);
    return {};
}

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

std::string PlatformStoreFilesProblem(const std::filesystem::path& dataDirectory) {
    // SQLite would open a FIFO in the store's place and wait on it for ever.
    const std::string file = StoreFile(dataDirectory).string();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        if (std::string reason = NotRegularFileReason(file + suffix); !reason.empty()) {
            return file + suffix + " " + reason;
        }
    }
    return {};
}

std::string PlatformStoreFolderProblem(const std::filesystem::path& dataDirectory) {
    if (dataDirectory.empty()) {
        return "there is no folder to keep it in: neither XDG_DATA_HOME nor HOME is set, and "
               "the account has no home folder";
    }
    // Named before anything is made: /dev/null is "a device, not a folder".
    std::error_code error;
    const auto status = std::filesystem::status(dataDirectory, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        const std::string kind = NotRegularFileReason(dataDirectory);
        return dataDirectory.string() +
               (kind.empty() ? " is a file" : " " + kind.substr(0, kind.find(','))) +
               ", not a folder";
    }
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        return dataDirectory.string() + " cannot be made a folder: " + error.message();
    }
    if (std::string reason = CannotHoldFiles(dataDirectory); !reason.empty()) {
        return dataDirectory.string() + ": " + reason;
    }
    return PlatformStoreFilesProblem(dataDirectory);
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
