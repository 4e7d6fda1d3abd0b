// The browser's settings store: the page's localStorage, one typed item a setting.
#include "engine/core/TextKeyValueStore.h"
#include "engine/platform/LocalStorageBackend.h"
#include "engine/platform/PlatformStore.h"

namespace engine {

// The page's storage is the origin's: two tabs of the game are not kept apart here.
std::unique_ptr<StoreClaim> ClaimPlatformStore(const std::filesystem::path&, std::string&) {
    return std::make_unique<StoreClaim>();
}

std::unique_ptr<SettingsStore> OpenPlatformStore(const std::filesystem::path&) {
    return std::make_unique<TextKeyValueStore>(std::make_unique<LocalStorageBackend>());
}

StoreInspection InspectPlatformStore(const std::filesystem::path&) {
    // Opening the store sets damaged items aside, which an inspection must not do.
    return {.state = StoreInspection::State::Unreadable,
            .reason = "a page's store is shown by the browser's own tools (localStorage, "
                      "items named cascade:...)"};
}

// localStorage needs no folder.
std::string PlatformStoreFolderProblem(const std::filesystem::path&) {
    return {};
}

std::string PlatformStoreFilesProblem(const std::filesystem::path&) {
    return {};
}

std::string PlatformStoreLocation(const std::filesystem::path&) {
    return "localStorage";
}

} // namespace engine
