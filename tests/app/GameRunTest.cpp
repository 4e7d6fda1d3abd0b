// Runs the real game executable, as a player or a script would.
#include "engine/core/Log.h"
#include "engine/platform/SqliteStore.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs the game with `arguments`, and `environment` (NAME=value ...) set for it alone. The game
// inherits the rest of the test process's environment, whose HOME and XDG folders are the test
// process's own (support/TestMain.cpp).
GameRun RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                std::string(CASCADE_BINARY) + " " + arguments + " 2>&1";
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

// The game's data folder, which the game creates, lies in the test's own folder.
class GameRunTest : public ::testing::Test {
protected:
    std::string DataDir() const { return "--data-dir " + dataDir.string(); }

    test::ScratchFolder scratch;
    const std::filesystem::path dataDir = scratch / "data";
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
    // The run kept what was there and created the sound and vibration switches, the world and
    // the level inside it, which the world view reads (a first read writes the default), and
    // the mark of the consent notice.
    EXPECT_EQ(run.output, "level=4\nlevelInsideWorld=1\nmoney=120\npublisher.consentNoticeShown=1\n"
                          "switchSon=1\nswitchVibrate=0\nvolume=0.5\nworld=1\n");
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

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Pixels within `tolerance` of `rgb` on every channel, in rows [top, bottom) counted from
    // the top of the picture.
    int Count(unsigned rgb, int tolerance, int top = 0, int bottom = -1) const {
        const int r = static_cast<int>((rgb >> 16) & 0xFF);
        const int g = static_cast<int>((rgb >> 8) & 0xFF);
        const int b = static_cast<int>(rgb & 0xFF);
        int count = 0;
        for (int y = top; y < (bottom < 0 ? height : bottom); ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
                if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                    std::abs(p[2] - b) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels) {
        picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

} // namespace

TEST_F(GameRunTest, PhysicsDemoScreenshotShowsTheBallsTheWallsAndItsTitle) {
    const std::filesystem::path file = scratch.Artifacts() / "demo_physics_5s.png";
    std::filesystem::remove(file);
    const GameRun run =
        RunGame("--demo physics --screenshot " + file.string() + " --at 5 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;

    const Picture picture = Load(file);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The sky behind, the dark walls, and balls of each of the four layer colours, poured by 5 s
    // into the bucket in the lower half.
    EXPECT_GT(picture.Count(0xE8F4FF, 6), 540 * 960 / 2);
    EXPECT_GT(picture.Count(0x1D2B53, 40), 1500);
    for (unsigned colour : {0xFF3B6Bu, 0xFFB020u, 0x2FA8FFu, 0x2ED47Au}) {
        EXPECT_GT(picture.Count(colour, 40, 480, 960), 1500) << std::hex << colour;
    }
    // The title "600 balls" at the top: dark glyph pixels between the hopper's walls.
    EXPECT_GT(picture.Count(0x1D2B53, 60, 10, 60), 150);
}

TEST_F(GameRunTest, UnknownDemoIsRefused) {
    const GameRun run = RunGame("--demo nothing --headless --frames 1 " + DataDir());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no demo is called \"nothing\""), std::string::npos) << run.output;
}

namespace {

constexpr unsigned c_BallColour = 0xFF4F7B;
constexpr unsigned c_PlayColour = 0xFF7A3D;
constexpr unsigned c_StarColour = 0xFFC93C;

struct LevelShot {
    const char* name;
    const char* arguments;
    unsigned colour;  // a colour the picture must show...
    int atLeast;      // ...in at least this many pixels
    int ballsAtLeast; // and this many pixels of balls
};

} // namespace

// What a player sees at four moments of a level (the last: the final bucket burst open at its
// third star); the pictures are kept as test artifacts.
TEST_F(GameRunTest, LevelScreenshotsShowTheMenuAPourAndTheFinalBucketFillingThenBursting) {
    const LevelShot shots[] = {
        {"menu_over_level", "--seed 3 --at 1", c_PlayColour, 20000, 200},
        {"pour_in_progress", "--autoplay --seed 1 --at 30", c_BallColour, 0, 1200},
        {"final_bucket", "--autoplay --seed 1 --at 120", c_StarColour, 300, 3000},
        {"final_bucket_burst", "--autoplay --seed 1 --at 135", c_StarColour, 900, 0},
    };
    for (const LevelShot& shot : shots) {
        const std::filesystem::path file = scratch.Artifacts() / (std::string(shot.name) + ".png");
        std::filesystem::remove(file);
        std::filesystem::remove_all(dataDir);
        const GameRun run = RunGame(std::string(shot.arguments) + " --screenshot " + file.string() +
                                    " " + DataDir());
        ASSERT_EQ(run.status, 0) << shot.name << "\n" << run.output;
        const Picture picture = Load(file);
        ASSERT_EQ(picture.width, 540) << shot.name;
        EXPECT_GE(picture.Count(shot.colour, 30), shot.atLeast) << shot.name;
        EXPECT_GE(picture.Count(c_BallColour, 40), shot.ballsAtLeast) << shot.name;
    }
}

// Levels won and lost in a row: each result follows the rules (won iff the value reached the
// first goal, stars from the ball count against the three goals), each ledger balances, and
// the store ends with what the lines say.
TEST_F(GameRunTest, AutoplayPlaysLevelsInARowAndTheStoreKeepsTheProgress) {
    constexpr int c_Levels = 6;
    const GameRun run = RunGame("--headless --autoplay --levels 6 --seed 4 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    int lines = 0;
    int ledgers = 0;
    int wins = 0;
    int stars = 0;
    int lastScore = -1;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);) {
        int level = 0;
        int score = 0;
        int balls = 0;
        int levelStars = 0;
        int steps = 0;
        char result[8] = {};
        int ledger[7] = {};
        if (std::sscanf(line.c_str(), "level=%d result=%7[a-z] score=%d balls=%d stars=%d steps=%d",
                        &level, result, &score, &balls, &levelStars, &steps) == 6) {
            ++lines;
            const bool won = std::string(result) == "win";
            EXPECT_EQ(level, 1 + wins) << line;
            EXPECT_TRUE(won || std::string(result) == "lose") << line;
            EXPECT_EQ(won, score >= 50) << line;
            EXPECT_EQ(levelStars, (balls >= 50) + (balls >= 125) + (balls >= 200)) << line;
            EXPECT_GE(steps, 1) << line;
            wins += won ? 1 : 0;
            stars += levelStars;
            lastScore = score;
        } else if (std::sscanf(line.c_str(),
                               "ledger level=%d start=%d added=%d multiplied=%d subtracted=%d "
                               "lost=%d resting=%d final=%d",
                               &level, &ledger[0], &ledger[1], &ledger[2], &ledger[3], &ledger[4],
                               &ledger[5], &ledger[6]) == 8) {
            ++ledgers;
            EXPECT_EQ(ledger[0] + ledger[1] + ledger[2] - ledger[3] - ledger[4] - ledger[5],
                      ledger[6])
                << line;
            EXPECT_EQ(ledger[6], lastScore) << "the final value is the level's score: " << line;
        }
    }
    EXPECT_EQ(lines, c_Levels) << run.output;
    EXPECT_EQ(ledgers, c_Levels) << run.output;
    EXPECT_GT(wins, 0) << run.output;
    EXPECT_LT(wins, c_Levels) << "levels can be lost: " << run.output;
    const GameRun store = RunGame("--show-store " + DataDir());
    EXPECT_NE(store.output.find("level=" + std::to_string(1 + wins) + "\n"), std::string::npos)
        << store.output;
    EXPECT_NE(store.output.find("cumulatedstars=" + std::to_string(stars) + "\n"),
              std::string::npos)
        << store.output;
    EXPECT_NE(store.output.find("nbrPartie=" + std::to_string(c_Levels) + "\n"), std::string::npos)
        << store.output;
}

TEST_F(GameRunTest, ABadTuningFileStopsTheGameWithItsFileFieldAndValue) {
    const std::filesystem::path assets = dataDir / "assets";
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(CASCADE_ASSETS_SOURCE)) {
        std::filesystem::copy_file(entry.path(), assets / entry.path().filename());
    }
    std::ifstream in(assets / "level_data.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t at = text.find("\"NbrStep\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t min = text.find("\"Min\"", at);
    const std::size_t colon = text.find(':', min);
    const std::size_t end = text.find_first_of(",}", colon);
    text.replace(colon + 1, end - colon - 1, " 0");
    std::ofstream(assets / "level_data.json") << text;

    const GameRun run =
        RunGame("--headless --frames 5 " + DataDir(), "CASCADE_ASSETS=" + assets.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("level_data.json: NbrStep.Min"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("got 0"), std::string::npos) << run.output;
}

// Values the parser cannot take stop the game with the same clean message, never a crash.
TEST_F(GameRunTest, ADeepOrOverflowingTuningFileStopsTheGameCleanly) {
    struct Case {
        std::string width;
        const char* message;
    };
    const Case cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'),
         "level_data.json: nests arrays and objects too deeply: they must be at most 64 levels "
         "deep"},
        {"1e999", "level_data.json: is not valid JSON: number out of range at line 4, column "
                  "18, got 1e999"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::filesystem::path assets = dataDir / ("assets" + std::to_string(i));
        std::filesystem::create_directories(assets);
        for (const auto& entry : std::filesystem::directory_iterator(CASCADE_ASSETS_SOURCE)) {
            std::filesystem::copy_file(entry.path(), assets / entry.path().filename());
        }
        std::ifstream in(assets / "level_data.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string width = "\"Width\": 15";
        const std::size_t at = text.find(width);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, width.size(), "\"Width\": " + cases[i].width);
        std::ofstream(assets / "level_data.json") << text;

        const GameRun run =
            RunGame("--headless --frames 5 " + DataDir(), "CASCADE_ASSETS=" + assets.string());
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(cases[i].message), std::string::npos)
            << run.output.substr(0, 2000);
    }
}

namespace {

struct CohortGoals {
    const char* cohort;
    int goals[3];
};

// How a case reads in the test log.
void PrintTo(const CohortGoals& c, std::ostream* out) {
    *out << c.cohort << " " << c.goals[0] << "/" << c.goals[1] << "/" << c.goals[2];
}

class CohortRunTest : public GameRunTest, public ::testing::WithParamInterface<CohortGoals> {};

} // namespace

// One level of each cohort: the level line shows that cohort's goals, and its result and stars
// follow them.
TEST_P(CohortRunTest, TheLevelLineShowsTheCohortsGoalsAndFollowsThem) {
    const CohortGoals& c = GetParam();
    const GameRun run = RunGame("--headless --autoplay --levels 1 --seed 2 --cohort " +
                                std::string(c.cohort) + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("Game launch with Cohort : ") + c.cohort),
              std::string::npos)
        << run.output;
    int lines = 0;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);) {
        int level = 0;
        int score = 0;
        int balls = 0;
        int stars = 0;
        int steps = 0;
        int goals[3] = {};
        char result[8] = {};
        if (std::sscanf(line.c_str(),
                        "level=%d result=%7[a-z] score=%d balls=%d stars=%d steps=%d "
                        "goals=%d/%d/%d",
                        &level, result, &score, &balls, &stars, &steps, &goals[0], &goals[1],
                        &goals[2]) != 9) {
            continue;
        }
        ++lines;
        EXPECT_EQ(level, 1) << line;
        EXPECT_EQ(goals[0], c.goals[0]) << line;
        EXPECT_EQ(goals[1], c.goals[1]) << line;
        EXPECT_EQ(goals[2], c.goals[2]) << line;
        EXPECT_EQ(std::string(result) == "win", score >= c.goals[0]) << line;
        EXPECT_EQ(stars, (balls >= c.goals[0]) + (balls >= c.goals[1]) + (balls >= c.goals[2]))
            << line;
    }
    EXPECT_EQ(lines, 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cohorts, CohortRunTest,
    ::testing::Values(CohortGoals{"AB_FS_OnEachStep", {50, 125, 200}},
                      CohortGoals{"AB_RV_AddMoreBall", {50, 125, 200}},
                      CohortGoals{"AB_StarsThersholds_Easier1", {40, 105, 170}},
                      CohortGoals{"AB_StarsThersholds_Harder1", {50, 175, 300}},
                      CohortGoals{"AB_AddMoreBallsInterStep", {50, 125, 200}},
                      CohortGoals{"AB_MysteryMultiplier", {50, 125, 200}},
                      CohortGoals{"AB_SandBallsObstacles", {50, 125, 200}},
                      CohortGoals{"AB_Mystery_SandBalls_Concat", {50, 125, 200}},
                      CohortGoals{"AB_RefactoLevelSystem", {50, 125, 200}}),
    [](const ::testing::TestParamInfo<CohortGoals>& param) {
        return std::string(param.param.cohort);
    });
