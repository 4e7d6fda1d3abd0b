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
#include <iterator>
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
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto store = engine::SqliteStore::Open(file);
    for (const auto& [key, value] : store->Entries()) {
        store->GetInt(key);
        store->GetFloat(key);
    }
    store->SetInt("level", 2);

    // The same bytes as the write-ahead log or the rollback journal (the first byte chooses)
    // beside a real store: a look and an opening read what they can and never crash.
    static const std::string real = [] {
        const auto path = folder.string() + "-real.sqlite";
        {
            const auto made = engine::SqliteStore::Open(path);
            for (int i = 0; i < 40; ++i) {
                made->SetInt("key-" + std::to_string(i), i);
            }
        }
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        return bytes;
    }();
    if (size > 0) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(file, std::ios::binary).write(real.data(), static_cast<long>(real.size()));
        const char* companion = data[0] % 2 == 0 ? "-wal" : "-journal";
        std::ofstream(file.string() + companion, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        engine::SqliteStore::Inspect(file);
        engine::SqliteStore::Open(file)->Entries();
    }
    engine::Log::Clear();
    return 0;
}
