// Fuzzes the settings store's open and read path with arbitrary file contents: opening must
// never fail or crash (a file that is not a usable store is set aside and a fresh store
// starts), and reading every key must work on whatever was opened.
#include "engine/core/Log.h"
#include "engine/platform/SqliteStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetEcho(false);
        const auto path = std::filesystem::temp_directory_path() /
                          ("cascade-store-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                               static_cast<std::streamsize>(size));
    const auto store = engine::SqliteStore::Open(file);
    for (const auto& [key, value] : store->Entries()) {
        store->GetInt(key);
        store->GetFloat(key);
    }
    store->SetInt("level", 2);
    engine::Log::Clear();
    return 0;
}
