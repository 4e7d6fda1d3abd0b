// The game's saves under a store it cannot write for a while, or shares with another copy.
#include "GameRun.h"
#include "engine/platform/SqliteStore.h"
#include "support/ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class SavingRunTest : public ::testing::Test {
protected:
    std::string DataDir() const { return " --data-dir " + dataDir.string(); }
    std::string Saved(const std::string& key) const {
        for (const auto& [name, value] :
             engine::SqliteStore::Inspect(dataDir / "settings.sqlite").entries) {
            if (name == key) {
                return value;
            }
        }
        return "";
    }

    test::ScratchFolder scratch;
    const fs::path dataDir = scratch / "data";
};

// One copy of the game a data folder: a second one is refused at once, with the reason, and
// leaves the store to the first.
TEST_F(SavingRunTest, ASecondCopyOnOneDataFolderIsRefused) {
    fs::create_directories(dataDir);
    const int folder = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(flock(folder, LOCK_EX | LOCK_NB), 0);
    const GameRun second = RunGame("--headless --autoplay --seed 3" + DataDir());
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("another copy of the game is playing on the store in " +
                                 dataDir.string()),
              std::string::npos)
        << second.output;
    EXPECT_FALSE(fs::exists(dataDir / "settings.sqlite"));
    close(folder);

    const GameRun alone = RunGame("--headless --autoplay --seed 3" + DataDir());
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_EQ(Saved("level"), "2");
}

// Another program holds the store's write lock for the whole run: the level plays to its end
// at its usual pace, and the run fails saying its progress could not be saved.
TEST_F(SavingRunTest, AStoreLockedForTheWholeRunFailsTheRunWithTheReason) {
    ASSERT_EQ(RunGame("--headless --frames 2" + DataDir()).status, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "settings.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const GameRun locked = RunGame("--headless --autoplay --seed 3" + DataDir());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.status, 1) << locked.output;
    EXPECT_NE(locked.output.find("result=win"), std::string::npos) << locked.output;
    EXPECT_NE(locked.output.find("cascade: progress could not be saved in"), std::string::npos)
        << locked.output;
    EXPECT_EQ(Saved("level"), "1");
}

// Tries of a level stopped before its end (here by the run's time limit, after the first
// stars) add no stars; the try that ends adds the level's stars once.
TEST_F(SavingRunTest, ALevelsStarsCountOnceWhateverTriesCameBefore) {
    for (int tries = 0; tries < 3; ++tries) {
        const GameRun cut = RunGame("--headless --autoplay --seed 3 --seconds 29" + DataDir());
        ASSERT_EQ(cut.status, 0) << cut.output;
        ASSERT_EQ(cut.output.find("result="), std::string::npos) << "the try ended: " << cut.output;
    }
    EXPECT_EQ(Saved("cumulatedstars"), "");
    const GameRun won = RunGame("--headless --autoplay --seed 3" + DataDir());
    ASSERT_NE(won.output.find("result=win score=366 balls=231 stars=3"), std::string::npos)
        << won.output;
    EXPECT_EQ(Saved("cumulatedstars"), "3");
    EXPECT_EQ(Saved("level"), "2");
}

} // namespace
