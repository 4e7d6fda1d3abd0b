// The game run with files and folders it cannot use: each is refused with its name and the
// reason, nothing waits on a FIFO, and the exit status says whether everything was written.
#include "GameRun.h"
#include "engine/platform/SqliteStore.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class HonestExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets);
        for (const auto& entry : std::filesystem::directory_iterator(CASCADE_ASSETS_SOURCE)) {
            std::filesystem::copy_file(entry.path(), assets / entry.path().filename());
        }
    }
    // The game on the test's own copy of the tuning files, stopped by SIGKILL after a minute
    // (a run that waits for ever ignores SIGTERM): a status of -1 then.
    GameRun Run(const std::string& arguments) const {
        return RunCommand("cd " + scratch.Path().string() +
                          " && env CASCADE_ASSETS=" + assets.string() + " timeout -s KILL 60 " +
                          CASCADE_BINARY + " " + arguments);
    }

    test::ScratchFolder scratch;
    const std::filesystem::path assets = scratch / "assets";
};

} // namespace

TEST_F(HonestExitTest, OutputsAndDataFoldersThatCannotBeWrittenEndWithStatusOneAndTheReason) {
    std::filesystem::create_directory(scratch / "folder");
    std::ofstream(scratch / "plain") << "a file";
    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(scratch / "piped");
    ASSERT_EQ(mkfifo((scratch / "piped" / "settings.sqlite").c_str(), 0600), 0);
    const std::string play = "--headless --autoplay --seed 1 ";
    const std::string data = "--data-dir " + (scratch / "data").string() + " ";
    const std::string longName(520, 'x');
    const struct {
        std::string arguments;
        std::string said;
    } cases[] = {
        {play + data + "--report /dev/full",
         "cannot write the report to /dev/full: it is a character device, not a regular file"},
        {play + data + "--report fifo",
         "cannot write the report to fifo: it is a FIFO (a named pipe), not a regular file"},
        {play + data + "--dump-level missing/level.json",
         "cannot write the level dump to missing/level.json: it is in a folder that does not "
         "exist (missing)"},
        {play + data + "--dump-level folder",
         "cannot write the level dump to folder: it is a folder, not a regular file"},
        {play + "--data-dir plain",
         "cannot keep the settings store: plain is a file, not a folder"},
        {play + "--data-dir /dev/null",
         "cannot keep the settings store: /dev/null is a character device, not a folder"},
        {play + "--data-dir /proc", "cannot keep the settings store: /proc: no file can be made"},
        {play + "--data-dir " + longName,
         "cannot keep the settings store: " + longName + " cannot be made a folder"},
        {play + "--data-dir piped",
         "cannot keep the settings store: piped/settings.sqlite is a FIFO (a named pipe)"},
        {"--show-store --data-dir piped",
         "the settings store cannot be read: piped/settings.sqlite is a FIFO"},
    };
    for (const auto& c : cases) {
        const GameRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("cascade: " + c.said), std::string::npos) << c.arguments << "\n"
                                                                            << run.output;
    }
}

// A FIFO, a device or a folder in a tuning file's place is named for what it is, at once; a
// file past the size bound is refused before it is read through.
TEST_F(HonestExitTest, TuningFilesThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    const std::filesystem::path obstacles = assets / "obstacles.json";
    const struct {
        const char* kind;
        std::string reason;
    } cases[] = {
        {"fifo", "is a FIFO (a named pipe), not a regular file"},
        {"folder", "is a folder, not a regular file"},
        {"device", "is a character device, not a regular file"},
        {"huge", "is larger than 4194304 bytes, the most read here"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(obstacles);
        const std::string kind = c.kind;
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(obstacles.c_str(), 0600), 0);
        } else if (kind == "folder") {
            std::filesystem::create_directory(obstacles);
        } else if (kind == "device") {
            std::filesystem::create_symlink("/dev/zero", obstacles);
        } else {
            std::ofstream(obstacles) << std::string(4 * 1024 * 1024 + 1, ' ');
        }
        const GameRun run = Run("--headless --frames 5 --data-dir " + (scratch / "data").string());
        EXPECT_EQ(run.status, 1) << kind << "\n" << run.output;
        EXPECT_NE(run.output.find(obstacles.string() + ": " + c.reason), std::string::npos)
            << kind << "\n"
            << run.output;
    }
}

// A cohort that is not UTF-8 nor safe to print: the report writes it replaced, the terminal
// sees it escaped, and the level's win is saved.
TEST_F(HonestExitTest, ACohortFromOutsideIsReportedEscapedAndTheWinSaved) {
    const std::filesystem::path data = scratch / "data";
    const GameRun run = Run("--headless --autoplay --seed 1 --verbose --report r.jsonl "
                            "--data-dir " +
                            data.string() + " --cohort \"$(printf '\\377\\376\\033[31m')\"");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Cohort : \\xFF\\xFE\\x1B[31m"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    const std::vector<nlohmann::json> levels = ReadJsonLines(scratch / "r.jsonl");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["cohort"], std::string("\xEF\xBF\xBD\xEF\xBF\xBD\x1b[31m"));
    ASSERT_EQ(levels[0]["result"], "win") << levels[0];
    EXPECT_EQ(engine::SqliteStore::Open(data / "settings.sqlite")->GetInt("level"), 2);
}

// The analytics log beside the store is never followed through a symlink.
TEST_F(HonestExitTest, TheAnalyticsLogDoesNotFollowASymlink) {
    const std::filesystem::path data = scratch / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_symlink(scratch / "elsewhere", data / "analytics.jsonl");
    const GameRun run = Run("--headless --autoplay --seed 1 --data-dir " + data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(scratch / "elsewhere"));
    EXPECT_NE(run.output.find("analytics.jsonl: it is a symbolic link"), std::string::npos)
        << run.output;
}
