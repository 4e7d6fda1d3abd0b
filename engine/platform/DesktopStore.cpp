/*
 * Forwards opening, inspecting and locating the settings store to SqliteStore or a plain path. The
 * three share one helper for the file name, so they cannot disagree on which file a data directory
 * means.
 */
#include "engine/platform/PlatformStore.h"
#include "engine/platform/SqliteStore.h"

namespace engine {

namespace {

std::filesystem::path StoreFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "settings.sqlite";
}

} // namespace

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
