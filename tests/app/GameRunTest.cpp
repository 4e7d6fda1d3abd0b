// Runs the real game executable, as a player or a script would.
#include "engine/core/Log.h"
#include "engine/platform/SqliteStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct GameRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

GameRun RunGame(const std::string& arguments) {
    const std::string command = std::string(CASCADE_BINARY) + " " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("cascade-run-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::string DataDir() const { return "--data-dir " + dataDir.string(); }

    std::filesystem::path dataDir;
};

} // namespace

TEST_F(GameRunTest, HeadlessRunBootsTheGameAndLogsTheLaunchLine) {
    const GameRun run = RunGame("--headless --seconds 2 " + DataDir());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[OrreryHub] Game launch with Cohort : "), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "settings.sqlite"));
}

TEST_F(GameRunTest, ShowStorePrintsTheSavedKeysAndAGameRunKeepsThem) {
    {
        const auto store = engine::SqliteStore::Open(dataDir / "settings.sqlite");
        store->SetInt("level", 4);
        store->SetInt("money", 120);
        store->SetFloat("volume", 0.5f);
    }
    ASSERT_EQ(RunGame("--headless --frames 30 " + DataDir()).status, 0);
    const GameRun run = RunGame("--show-store " + DataDir());
    EXPECT_EQ(run.status, 0) << run.output;
    // The run kept what was there and created the sound and vibration switches.
    EXPECT_EQ(run.output, "level=4\nmoney=120\nswitchSon=1\nswitchVibrate=0\nvolume=0.5\n");
}

TEST_F(GameRunTest, HelpVersionAndMistakes) {
    const GameRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);

    const GameRun version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("cascade ", 0), 0u) << version.output;

    const GameRun mistake = RunGame("--frames many");
    EXPECT_EQ(mistake.status, 2);
    EXPECT_NE(mistake.output.find("--frames"), std::string::npos) << mistake.output;
}
