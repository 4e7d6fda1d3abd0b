// The browser's settings store: the page's localStorage, one typed item a setting.
#include "engine/core/TextKeyValueStore.h"
#include "engine/platform/LocalStorageBackend.h"
#include "engine/platform/PlatformStore.h"

namespace engine {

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
