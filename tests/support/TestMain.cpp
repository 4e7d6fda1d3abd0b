// The main of every test program: runs the tests with a home of their own.
//
// The sound, graphics and window libraries keep caches, settings and sockets under HOME and
// the XDG folders. A test process that used the real ones would leave files behind there and
// share them with the cases ctest runs beside it (each case is a process of its own), so every
// process gets a fresh folder holding a home, the XDG folders and a private runtime folder,
// removed when the process ends. Programs a test starts (the game itself) inherit it.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Points HOME and the XDG folders into a scratch folder of the process's own while it lives.
class ProcessHome {
public:
    ProcessHome()
        : m_Root("process") {
        const struct {
            const char* variable;
            const char* folder;
        } c_Folders[] = {
            {"HOME", "home"},
            {"XDG_DATA_HOME", "data"},
            {"XDG_CONFIG_HOME", "config"},
            {"XDG_CACHE_HOME", "cache"},
            {"XDG_STATE_HOME", "state"},
            {"XDG_RUNTIME_DIR", "runtime"},
        };
        for (const auto& entry : c_Folders) {
            const fs::path folder = m_Root / entry.folder;
            fs::create_directory(folder);
            setenv(entry.variable, folder.c_str(), 1);
        }
        // The XDG rules ask for a runtime folder that only its user may enter.
        fs::permissions(m_Root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

private:
    test::ScratchFolder m_Root;
};

} // namespace

int main(int argc, char** argv) {
    // A death test's child runs this program again; it keeps the home its parent made, which
    // it could not remove if it died as expected.
    bool deathTestChild = false;
    for (int i = 1; i < argc; ++i) {
        deathTestChild |= std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<ProcessHome> home;
    if (!deathTestChild) {
        test::ScratchFolder::RemoveLeftovers();
        try {
            home.emplace();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "cannot make the test home: %s\n", error.what());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
