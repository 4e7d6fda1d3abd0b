/*
 * Exercises scratch folders on the real file system: how they are named, when they are removed,
 * and which ones the sweep for ended processes takes. Two cases fork, because ownership and the
 * sweep both go by process id, and their children leave through _exit so that they don't run on
 * into the parent's tests. The last case reads the environment that main set before the tests
 * started, so it needs that main linked in.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsFreshNamedAfterTheTestAndGoesWithEverythingInIt) {
    fs::path first;
    {
        const test::ScratchFolder a;
        const test::ScratchFolder b;
        first = a.Path();
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(fs::is_directory(a.Path()));
        EXPECT_TRUE(fs::is_empty(a.Path()));
        EXPECT_EQ(a.Path().parent_path(), fs::temp_directory_path());
        EXPECT_EQ(a.Path().filename().string().rfind(
                      "cascade-test-" + std::to_string(getpid()) +
                          "-ScratchFolder.IsFreshNamedAfterTheTestAndGoesWithEverythingInIt-",
                      0),
                  0u)
            << a.Path();
        EXPECT_EQ(a / "x.json", a.Path() / "x.json");

        fs::create_directories(a / "deep" / "locked");
        std::ofstream(a / "deep" / "locked" / "file") << "bytes";
        // Without write permission here an ordinary user cannot delete "file", so the first
        // remove_all fails and the destructor has to unlock the tree and try again.
        fs::permissions(a / "deep" / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(first));
}

TEST(ScratchFolder, AForkedChildThatDropsItLeavesItToTheParent) {
    auto folder = std::make_unique<test::ScratchFolder>();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dropped by hand, since _exit runs no destructors.
        folder.reset();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(fs::is_directory(folder->Path()));
}

// Points TMPDIR at a folder of the test's own while it lives.
class TempFolderOverride {
public:
    explicit TempFolderOverride(const fs::path& folder) {
        if (const char* previous = std::getenv("TMPDIR")) {
            // Copied, because setenv may invalidate the pointer getenv returned.
            m_Previous = previous;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TempFolderOverride() {
        m_Previous ? setenv("TMPDIR", m_Previous->c_str(), 1) : unsetenv("TMPDIR");
    }

private:
    // Empty when TMPDIR was not set, so the destructor unsets it again.
    std::optional<std::string> m_Previous;
};

TEST(ScratchFolder, LeftoversOfEndedProcessesGoAndOthersStay) {
    const test::ScratchFolder scratch;
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        _exit(0);
    }
    // Until it is reaped, an ended child still counts as a process and kill(pid, 0) succeeds, so
    // the sweep would keep its folder.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string dead = "cascade-test-" + std::to_string(ended) + "-Suite.Case-aB3dE6";
    const std::string live = "cascade-test-" + std::to_string(getpid()) + "-process-x1Y2z3";
    // Kept in turn for a running pid, for "x12" and "" which strtol reads as 0, and for lacking
    // the prefix.
    const char* kept[] = {live.c_str(), "cascade-test-x12-odd", "cascade-test-", "unrelated"};
    fs::create_directories(scratch / dead / "home");
    for (const char* name : kept) {
        fs::create_directory(scratch / name);
    }

    {
        const TempFolderOverride temp(scratch.Path());
        test::ScratchFolder::RemoveLeftovers();
    }
    EXPECT_FALSE(fs::exists(scratch / dead));
    for (const char* name : kept) {
        EXPECT_TRUE(fs::is_directory(scratch / name)) << name;
    }
}

// What support/TestMain.cpp gives every test process.
TEST(TestMain, HomeAndXdgFoldersAreTheProcesssOwn) {
    const std::string own = "cascade-test-" + std::to_string(getpid()) + "-process-";
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(variable);
        ASSERT_NE(value, nullptr) << variable;
        const fs::path folder(value);
        EXPECT_TRUE(fs::is_directory(folder)) << variable << "=" << value;
        EXPECT_EQ(folder.parent_path().filename().string().rfind(own, 0), 0u)
            << variable << "=" << value;
    }
    struct stat runtime {};
    ASSERT_EQ(stat(std::getenv("XDG_RUNTIME_DIR"), &runtime), 0);
    // The mask drops the file type bits, leaving the permissions alone.
    EXPECT_EQ(runtime.st_mode & 0777, 0700u);
}

} // namespace
