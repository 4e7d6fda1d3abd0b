// Runs the real game executable, as a player or a script would.
#include "GameRun.h"

#include "engine/core/Log.h"
#include "engine/platform/SqliteStore.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game's data folder, which the game creates, lies in the test's own folder.
class GameRunTest : public ::testing::Test {
protected:
    // The path goes through a shell without quotes, so it must not contain blanks.
    std::string DataDir() const { return "--data-dir " + dataDir.string(); }

    test::ScratchFolder scratch;
    // Declared after scratch because members are initialised in that order and this one is built
    // from it.
    const std::filesystem::path dataDir = scratch / "data";
};

} // namespace

// A quiet console: a problem is printed, a normal event (the launch line) only with --verbose.
TEST_F(GameRunTest, HeadlessRunPrintsProblemsAndItsNormalEventsOnlyWhenVerbose) {
    const std::string warning = "[warning] saved \"level\" = -3 is out of range";
    const std::string launch = "[debug] [OrreryHub] Game launch with Cohort : ";
    engine::SqliteStore::Open(dataDir / "settings.sqlite")->SetInt("level", -3);
    const GameRun quiet = RunGame("--headless --autoplay --seed 3 " + DataDir());
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_NE(quiet.output.find(warning), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("[debug]"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("[error]"), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("\nlevel=1 result="), std::string::npos) << quiet.output;

    engine::SqliteStore::Open(dataDir / "settings.sqlite")->SetInt("level", -3);
    const GameRun verbose = RunGame("--headless --autoplay --seed 3 --verbose " + DataDir());
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find(warning), std::string::npos) << verbose.output;
    EXPECT_NE(verbose.output.find(launch), std::string::npos) << verbose.output;
}

TEST_F(GameRunTest, AWindowedRunStopsAtItsFrameLimitWithStatusZero) {
    const GameRun run = RunGame("--frames 20 --verbose " + DataDir(), "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Window 540x960 on offscreen"), std::string::npos) << run.output;
}

TEST_F(GameRunTest, APlainStartWithNoDisplayPlaysAFewLevelsAndLeavesTheProgressAlone) {
    {
        // The block ends the store's life before the game starts, so the child process opens a
        // file that nobody else holds.
        const auto store = engine::SqliteStore::Open(dataDir / "settings.sqlite");
        store->SetInt("level", 4);
    }
    const GameRun run =
        RunGame("--seed 3 " + DataDir(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("No display available: the built-in player plays 3 levels"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
    std::size_t levels = 0;
    // The newline in front keeps the ledger lines out, where "level=" follows a blank. Searching
    // again from at + 1 steps past the match just found; without it the loop would find the same
    // line forever.
    for (std::size_t at = run.output.find("\nlevel="); at != std::string::npos;
         at = run.output.find("\nlevel=", at + 1)) {
        ++levels;
    }
    EXPECT_EQ(levels, 3u) << run.output;
    // Levels were played, yet the stored level must still be the 4 written above.
    EXPECT_EQ(engine::SqliteStore::Open(dataDir / "settings.sqlite")->GetInt("level"), 4);
}

TEST_F(GameRunTest, TheWindowOpensAtTheSizeItWasLeftAt) {
    {
        const auto store = engine::SqliteStore::Open(dataDir / "settings.sqlite");
        store->SetInt("window.width", 600);
        store->SetInt("window.height", 800);
    }
    const GameRun run = RunGame("--frames 5 --verbose " + DataDir(), "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Window 600x800 on offscreen"), std::string::npos) << run.output;

    // A size no screen has is not taken: the window opens as on a first start.
    engine::SqliteStore::Open(dataDir / "settings.sqlite")->SetInt("window.width", 100000);
    const GameRun unreasonable =
        RunGame("--frames 5 --verbose " + DataDir(), "SDL_VIDEODRIVER=offscreen");
    EXPECT_NE(unreasonable.output.find("Window 540x960 on offscreen"), std::string::npos)
        << unreasonable.output;
}

TEST_F(GameRunTest, AnInstalledGameRunsFromAnywhereOnTheFilesItInstalled) {
    const std::filesystem::path prefix = scratch / "prefix";
    // Installs from the build folder into the scratch folder, so nothing outside the test's own
    // files is touched.
    const GameRun install = RunCommand(std::string(CASCADE_CMAKE) + " --install " +
                                       CASCADE_BUILD_DIR + " --prefix " + prefix.string());
    ASSERT_EQ(install.status, 0) << install.output;
    const std::filesystem::path share = prefix / "share";
    for (const auto& file :
         {prefix / "bin" / "cascade", share / "cascade" / "assets" / "level_data.json",
          share / "cascade" / "fonts" / "DejaVuSans-Bold.ttf",
          share / "applications" / "cascade.desktop",
          share / "icons" / "hicolor" / "256x256" / "apps" / "cascade.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    std::ifstream desktop(share / "applications" / "cascade.desktop");
    // The default-constructed second iterator marks the end of the stream, so the whole file is
    // read.
    const std::string entry{std::istreambuf_iterator<char>(desktop), {}};
    EXPECT_NE(entry.find("Exec=cascade"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=cascade"), std::string::npos) << entry;

    // From another folder, with nothing pointing it at the repository.
    const std::string installed = "cd " + scratch.Path().string() + " && env -u CASCADE_ASSETS " +
                                  (prefix / "bin" / "cascade").string() + " ";
    // The command changes folder and unsets CASCADE_ASSETS, which leaves the game no relative path
    // or override to find its files by. The data folder is still passed, to keep the store inside
    // the test.
    const GameRun run = RunCommand(installed + "--headless --frames 30 " + DataDir());
    EXPECT_EQ(run.status, 0) << run.output;

    // The tuning files it reads are the installed ones: a broken copy there is the one named.
    std::ofstream(share / "cascade" / "assets" / "level_data.json") << "{";
    // A lone brace is incomplete JSON, and the temporary stream has already closed the file. If
    // the game read its tuning from the repository instead, this run would succeed.
    const GameRun broken = RunCommand(installed + "--headless --frames 30 " + DataDir());
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find((share / "cascade" / "assets").string()), std::string::npos)
        << broken.output;
}

TEST_F(GameRunTest, TheIconIsASkyTileWithPinkBallsFallingIntoATealBucket) {
    const std::filesystem::path file = scratch / "icon.png";
    ASSERT_EQ(RunGame("--write-icon " + file.string()).status, 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the lookup
    // below can step by 4; channels receives the file's own count and is not used.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 256);
    ASSERT_EQ(height, 256);
    const auto at = [&](int x, int y) {
        // Rows are stored from the top, four bytes a pixel: (200, 20) lies at (20 * 256 + 200) * 4
        // = 21280.
        const unsigned char* p = pixels + (y * width + x) * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // Only the alpha is compared here, because a fully transparent pixel has no visible colour.
    EXPECT_EQ(at(0, 0)[3], 0);                                        // a rounded corner
    EXPECT_EQ(at(200, 20), (std::array<int, 4>{143, 212, 255, 255})); // the sky
    EXPECT_EQ(at(128, 51), (std::array<int, 4>{237, 69, 112, 255}));  // the top ball
    EXPECT_EQ(at(128, 200), (std::array<int, 4>{43, 153, 140, 255})); // the bucket's floor
    EXPECT_EQ(at(72, 150), (std::array<int, 4>{43, 153, 140, 255}));  // its left wall
    stbi_image_free(pixels);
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
    // the level inside it, which the world view reads (a first read writes the default), the
    // seed of the level it built, and the mark of the consent notice.
    EXPECT_TRUE(std::regex_match(
        run.output, std::regex("level=4\nlevelInsideWorld=1\nlevelSeed=\\d+\nmoney=120\n"
                               "publisher.consentNoticeShown=1\nswitchSon=1\nswitchVibrate=0\n"
                               "volume=0.5\nworld=1\n")))
        << run.output;
}

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(GameRunTest, ShowStoreOnlyLooksAndSaysWhatItFound) {
    // No store has been created yet, so the first run meets a data folder that does not exist.
    const std::string showStore = "--show-store " + DataDir();
    const GameRun missing = RunGame(showStore);
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.output,
              "no settings store at " + (dataDir / "settings.sqlite").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "an inspection makes no folder";

    // A header whose schema format no SQLite knows.
    engine::SqliteStore::Open(dataDir / "settings.sqlite")->SetInt("level", 4);
    std::string bytes = ReadFile(dataDir / "settings.sqlite");
    // The schema format is a big-endian number in bytes 44 to 47 of the header, so changing the
    // last byte makes it 0x24, or 36, while the formats in use go from 1 to 4.
    bytes[47] = '\x24';
    std::ofstream(dataDir / "settings.sqlite", std::ios::binary) << bytes;
    const GameRun damaged = RunGame(showStore);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find("is damaged: cannot check it: unsupported file format"),
              std::string::npos)
        << damaged.output;
    // The file must be byte for byte what was written: a repair, or an upgrade on opening, would
    // show here.
    EXPECT_EQ(ReadFile(dataDir / "settings.sqlite"), bytes);
    // Counts the entries of the folder; a journal, a write-ahead log or a renamed copy would make
    // it more than the one database.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing is moved aside or created";
}

// Keys and values from the file are escaped, so that no key can print a line of its own; what
// the game would set aside is said on stderr.
TEST_F(GameRunTest, ShowStoreEscapesWhatItPrints) {
    {
        const auto store = engine::SqliteStore::Open(dataDir / "settings.sqlite");
        store->SetInt("level", 4);
        store->SetInt(std::string("x\nlevel=999", 11), 1);
        store->SetInt(std::string("nul\0\x1b[2J", 8), 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "settings.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "INSERT INTO settings VALUES ('money', 'a\nb')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const GameRun run = RunGame("--show-store " + DataDir());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level=4\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nul\\x00\\x1b[2J=2\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("x\\x0alevel\\x3d999=1\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\nlevel=999"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the setting 'money' = 'a\\x0ab' cannot be read"), std::string::npos)
        << run.output;
}

TEST_F(GameRunTest, AKilledGameKeepsWhatItSavedAndShowStoreSeesIt) {
    engine::SqliteStore::Open(dataDir / "settings.sqlite")->SetInt("level", 4);
    std::fflush(nullptr);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // No time limit: on the virtual clock a minute of menu is over in some 30 ms, before
        // the kill would come.
        execl(CASCADE_BINARY, CASCADE_BINARY, "--headless", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The game has saved its switches once they show up in the store.
    bool saved = false;
    for (int wait = 0; wait < 200 && !saved; ++wait) {
        usleep(25000);
        const auto found = engine::SqliteStore::Inspect(dataDir / "settings.sqlite");
        saved = std::count_if(found.entries.begin(), found.entries.end(), [](const auto& entry) {
                    return entry.first == "switchVibrate";
                }) == 1;
    }
    kill(game, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(saved) << "the game saved nothing in 5 s";
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(dataDir / "settings.sqlite-wal"))
        << "the game left its write-ahead log";

    const GameRun run = RunGame("--show-store " + DataDir());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level=4\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("switchSon=1\nswitchVibrate=0\n"), std::string::npos) << run.output;
    std::string reopened;
    for (const auto& [key, value] :
         engine::SqliteStore::Open(dataDir / "settings.sqlite")->Entries()) {
        reopened += key + "=" + value + "\n";
    }
    EXPECT_EQ(reopened, run.output);
}

TEST_F(GameRunTest, HelpVersionAndMistakes) {
    const GameRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* shown :
         {"--headless", "--verbose", "--test-ads", "(the default: there is no ad network)",
          "--level-seed S", "--start-level N"}) {
        EXPECT_NE(help.output.find(shown), std::string::npos) << shown;
    }

    const GameRun version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    // The version, and the commit it was built from (unknown outside a git checkout).
    EXPECT_TRUE(std::regex_match(
        version.output,
        std::regex(R"(cascade \d+\.\d+\.\d+ \(commit ([0-9a-f]{12}(-modified)?|unknown)\)\n)")))
        << version.output;

    const GameRun mistake = RunGame("--frames many");
    EXPECT_EQ(mistake.status, 2);
    EXPECT_NE(mistake.output.find("--frames"), std::string::npos) << mistake.output;
}

namespace {

// A decoded picture, four bytes a pixel with the top row first. The vector stays empty if the file
// could not be decoded, so tests assert the size before they count pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Pixels within `tolerance` of `rgb` on every channel, in rows [top, bottom) counted from
    // the top of the picture.
    int Count(unsigned rgb, int tolerance, int top = 0, int bottom = -1) const {
        // Splits 0xRRGGBB into its channels: 0xFF4F7B becomes 255, 79 and 123.
        const int r = static_cast<int>((rgb >> 16) & 0xFF);
        const int g = static_cast<int>((rgb >> 8) & 0xFF);
        const int b = static_cast<int>(rgb & 0xFF);
        int count = 0;
        // A negative bottom stands for the last row. Rows beyond the picture are not caught here,
        // so the caller has to know the height.
        for (int y = top; y < (bottom < 0 ? height : bottom); ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
                // The tolerance applies to each channel by itself, and alpha is ignored.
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
        // The pixels are copied so that stb's buffer can be released here and the picture owns its
        // memory.
        picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

} // namespace

TEST_F(GameRunTest, PhysicsDemoScreenshotShowsTheBallsTheWallsAndItsTitle) {
    const std::filesystem::path file = scratch.Artifacts() / "demo_physics_5s.png";
    // The artifacts folder can still hold the picture of an earlier run, which would otherwise be
    // examined if this run wrote none.
    std::filesystem::remove(file);
    const GameRun run =
        RunGame("--demo physics --screenshot " + file.string() + " --at 5 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;

    const Picture picture = Load(file);
    // The row ranges below reach down to 960, so a smaller picture has to stop the test before its
    // pixels are indexed.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The sky behind, the dark walls, and balls of each of the four layer colours, poured by 5 s
    // into the bucket in the lower half.
    EXPECT_GT(picture.Count(0xE8F4FF, 6), 540 * 960 / 2);
    EXPECT_GT(picture.Count(0x1D2B53, 40), 1500);
    // Each pair of these colours differs by at least 117 on some channel, more than twice the
    // tolerance of 40, so no pixel can count for two of them.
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

} // namespace

// What a player sees at four moments of a level (the last: the final bucket burst open at its
// third star), taken at moments its report gives; the pictures are kept as test artifacts.
TEST_F(GameRunTest, LevelScreenshotsShowTheMenuAPourAndTheFinalBucketFillingThenBursting) {
    const std::filesystem::path report = scratch / "seed1.jsonl";
    const GameRun played =
        RunGame("--headless --autoplay --seed 1 --report " + report.string() + " " + DataDir());
    ASSERT_EQ(played.status, 0) << played.output;
    const std::vector<nlohmann::json> lines = ReadJsonLines(report);
    ASSERT_FALSE(lines.empty()) << played.output;
    const nlohmann::json& level = lines.front();
    ASSERT_TRUE(level["after_third_star"].is_number()) << "seed 1's first level has three stars";
    const double start = level["started_at"].get<double>();
    const double third =
        start + level["seconds"].get<double>() - level["after_third_star"].get<double>();
    const auto at = [](double seconds) { return " --at " + std::to_string(seconds); };
    const std::string autoplay = "--autoplay --seed 1";
    const std::string shots[][2] = {
        {"menu_over_level", "--seed 3 --at 1"},
        {"pour_in_progress", autoplay + at((start + third) / 2.0)},
        {"final_bucket", autoplay + at(third - 1.0)},
        {"final_bucket_burst", autoplay + at(third + 0.5)},
    };
    const struct {
        unsigned colour; // a colour the picture must show...
        int atLeast;     // ...in at least this many pixels
        int ballsAtLeast;
        // In the menu the first balls show only in their last drop into the bucket, below the band
        // that keeps the HUD clear of the level.
    } expected[] = {{c_PlayColour, 20000, 60},
                    {c_BallColour, 0, 1200},
                    {c_StarColour, 300, 3000},
                    {c_StarColour, 900, 0}};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        const std::string& name = shots[i][0];
        const std::filesystem::path file = scratch.Artifacts() / (name + ".png");
        std::filesystem::remove(file);
        std::filesystem::remove_all(dataDir);
        const GameRun run =
            RunGame(shots[i][1] + " --screenshot " + file.string() + " " + DataDir());
        ASSERT_EQ(run.status, 0) << name << "\n" << run.output;
        const Picture picture = Load(file);
        ASSERT_EQ(picture.width, 540) << name;
        EXPECT_GE(picture.Count(expected[i].colour, 30), expected[i].atLeast) << name;
        EXPECT_GE(picture.Count(c_BallColour, 40), expected[i].ballsAtLeast) << name;
    }
}

// A player's screen has no banner over its bottom; with the stand-in ads a screenshot shows
// the bar there, as the window would.
TEST_F(GameRunTest, OnlyTestAdsPutTheBannerOverTheBottomOfTheScreen) {
    constexpr unsigned c_BannerColour = 0x1D2B53;
    int bannerPixels[2] = {};
    for (const bool testAds : {false, true}) {
        std::filesystem::remove_all(dataDir);
        // The privacy notice of a first start, already seen: nothing covers the banner.
        engine::SqliteStore::Open(dataDir / "settings.sqlite")
            ->SetInt("publisher.consentNoticeShown", 1);
        const std::filesystem::path file =
            scratch.Artifacts() / (testAds ? "menu_test_ads.png" : "menu_no_ads.png");
        const GameRun run =
            RunGame(std::string("--seed 3 --at 1 ") + (testAds ? "--test-ads " : "") +
                    "--screenshot " + file.string() + " " + DataDir());
        ASSERT_EQ(run.status, 0) << run.output;
        const Picture picture = Load(file);
        ASSERT_EQ(picture.height, 960);
        // The bottom 5% of the window, under the banner's 7%.
        bannerPixels[testAds] = picture.Count(c_BannerColour, 10, 912, 960);
    }
    EXPECT_LT(bannerPixels[0], 540 * 48 / 20) << "without test ads";
    EXPECT_GT(bannerPixels[1], 540 * 48 * 9 / 10) << "with test ads";
}

// Levels won and lost in a row: each result follows the rules (won iff the value reached the
// first goal, stars from the ball count against the three goals), each ledger balances, and
// the store ends with what the lines say.
TEST_F(GameRunTest, AutoplayPlaysLevelsInARowAndTheStoreKeepsTheProgress) {
    constexpr int c_Levels = 6;
    // From level 8: past the first levels, which teach the game and are hardly ever lost.
    constexpr int c_First = 8;
    const GameRun run =
        RunGame("--headless --autoplay --levels 6 --seed 9 --start-level 8 " + DataDir());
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
        int ledger[8] = {};
        if (std::sscanf(line.c_str(), "level=%d result=%7[a-z] score=%d balls=%d stars=%d steps=%d",
                        &level, result, &score, &balls, &levelStars, &steps) == 6) {
            ++lines;
            const bool won = std::string(result) == "win";
            EXPECT_EQ(level, c_First + wins) << line;
            EXPECT_TRUE(won || std::string(result) == "lose") << line;
            EXPECT_EQ(won, score >= 50) << line;
            EXPECT_EQ(levelStars, (balls >= 50) + (balls >= 125) + (balls >= 200)) << line;
            EXPECT_GE(steps, 1) << line;
            wins += won ? 1 : 0;
            stars += levelStars;
            lastScore = score;
        } else if (std::sscanf(line.c_str(),
                               "ledger level=%d start=%d added=%d multiplied=%d subtracted=%d "
                               "lost=%d resting=%d final=%d settled=%d",
                               &level, &ledger[0], &ledger[1], &ledger[2], &ledger[3], &ledger[4],
                               &ledger[5], &ledger[6], &ledger[7]) == 9) {
            ++ledgers;
            EXPECT_EQ(ledger[0] + ledger[1] + ledger[2] - ledger[3] - ledger[4] - ledger[5] -
                          ledger[7],
                      ledger[6])
                << line;
            EXPECT_EQ(ledger[6] + ledger[7], lastScore)
                << "the final and the settled value are the level's score: " << line;
        }
    }
    EXPECT_EQ(lines, c_Levels) << run.output;
    EXPECT_EQ(ledgers, c_Levels) << run.output;
    EXPECT_GT(wins, 0) << run.output;
    EXPECT_LT(wins, c_Levels) << "levels can be lost: " << run.output;
    const GameRun store = RunGame("--show-store " + DataDir());
    EXPECT_NE(store.output.find("level=" + std::to_string(c_First + wins) + "\n"),
              std::string::npos)
        << store.output;
    EXPECT_NE(store.output.find("cumulatedstars=" + std::to_string(stars) + "\n"),
              std::string::npos)
        << store.output;
    EXPECT_NE(store.output.find("nbrPartie=" + std::to_string(c_Levels) + "\n"), std::string::npos)
        << store.output;
}

// A level's seed stays in the store until the level is won: a restart builds the same level,
// --level-seed builds it anywhere, --seed builds its own whatever the store holds, and
// --start-level sets the level played.
TEST_F(GameRunTest, TheStoredLevelSeedSurvivesARestartAndTheSeedFlagsChooseTheLevel) {
    const auto dumped = [this](const std::string& arguments, const std::filesystem::path& data,
                               const std::string& name) {
        const std::filesystem::path dump = scratch / (name + ".json");
        const GameRun run = RunGame("--headless --frames 5 " + arguments + " --dump-level " +
                                    dump.string() + " --data-dir " + data.string());
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadFile(dump);
    };
    const std::string first = dumped("", dataDir, "first");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(dumped("", dataDir, "restarted"), first);

    const GameRun store = RunGame("--show-store " + DataDir());
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(store.output, seed, std::regex("levelSeed=(\\d+)\n")))
        << store.output;
    EXPECT_EQ(dumped("--level-seed " + seed[1].str(), scratch / "elsewhere", "given"), first);

    const std::string seeded = dumped("--seed 9", scratch / "fresh", "seeded");
    EXPECT_EQ(dumped("--seed 9", dataDir, "seeded_again"), seeded) << "the stored seed is ignored";
    EXPECT_NE(seeded, first);

    ASSERT_EQ(RunGame("--headless --frames 5 --start-level 7 " + DataDir()).status, 0);
    const GameRun moved = RunGame("--show-store " + DataDir());
    EXPECT_TRUE(std::regex_search(moved.output, std::regex("(^|\n)level=7\n"))) << moved.output;
}

TEST_F(GameRunTest, ABadTuningFileStopsTheGameWithItsFileFieldAndValue) {
    const std::filesystem::path assets = dataDir / "assets";
    std::filesystem::create_directories(assets);
    // The whole folder is copied so that the one value changed below is the only difference from
    // the real files. copy_file takes regular files, so the source folder must hold no subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(CASCADE_ASSETS_SOURCE)) {
        std::filesystem::copy_file(entry.path(), assets / entry.path().filename());
    }
    std::ifstream in(assets / "level_data.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same file is opened again for writing.
    in.close();
    const std::size_t at = text.find("\"NbrStep\"");
    ASSERT_NE(at, std::string::npos);
    // Edits the text in place, leaving the rest of the file as it is. From the field's name it
    // finds the next "Min", then its colon, then the comma or brace after the number; a value such
    // as "3" between them is replaced by " 0".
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
    // The first value nests 100000 arrays, far past the limit of 64, where a parser that recursed
    // for each bracket could run out of stack. The second is beyond the largest double, about
    // 1.8e308. Its message names a line and column, so it holds only while the field keeps its
    // place in the file.
    const Case cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'),
         "level_data.json: nests arrays and objects too deeply: they must be at most 64 levels "
         "deep"},
        {"1e999", "level_data.json: is not valid JSON: number out of range at line 4, column "
                  "18, got 1e999"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // One folder for each case, because copy_file fails when the target already exists.
        const std::filesystem::path assets = dataDir / ("assets" + std::to_string(i));
        std::filesystem::create_directories(assets);
        for (const auto& entry : std::filesystem::directory_iterator(CASCADE_ASSETS_SOURCE)) {
            std::filesystem::copy_file(entry.path(), assets / entry.path().filename());
        }
        std::ifstream in(assets / "level_data.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string width = "\"Width\": 15";
        // Looks for the exact text, so the assertion below stops the test if the shipped value, or
        // the spacing before it, changes.
        const std::size_t at = text.find(width);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, width.size(), "\"Width\": " + cases[i].width);
        std::ofstream(assets / "level_data.json") << text;

        const GameRun run =
            RunGame("--headless --frames 5 " + DataDir(), "CASCADE_ASSETS=" + assets.string());
        // Only the first 2000 characters go into the log, which keeps a failure readable even if
        // the output repeats the 200000 brackets.
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(cases[i].message), std::string::npos)
            << run.output.substr(0, 2000);
    }
}

namespace {

// One parameter of the test below: a cohort's name and the ball counts that earn its first, second
// and third star.
struct CohortGoals {
    const char* cohort;
    int goals[3];
};

// How a case reads in the test log.
void PrintTo(const CohortGoals& c, std::ostream* out) {
    *out << c.cohort << " " << c.goals[0] << "/" << c.goals[1] << "/" << c.goals[2];
}

// Adds the parameter to the plain fixture, so each cohort gets a scratch folder of its own.
class CohortRunTest : public GameRunTest, public ::testing::WithParamInterface<CohortGoals> {};

} // namespace

// One level of each cohort: the level line shows that cohort's goals, and its result and stars
// follow them.
TEST_P(CohortRunTest, TheLevelLineShowsTheCohortsGoalsAndFollowsThem) {
    const CohortGoals& c = GetParam();
    const GameRun run = RunGame("--headless --autoplay --levels 1 --seed 2 --verbose --cohort " +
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

// Only the two threshold cohorts move the goals; the others are listed to show that they keep
// 50/125/200.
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
        // Names each test after its cohort instead of a number. Such names may hold only letters,
        // digits and underscores, which restricts the cohorts that can be listed.
        return std::string(param.param.cohort);
    });

namespace {

// A game started in one mode, to be stopped by a signal.
struct StopCase {
    const char* mode;
    // Appended after the --data-dir that Spawn passes to each run.
    std::vector<std::string> arguments;
    const char* environment; // NAME=value for this run alone, or null
    int signal;
};

// A game run in the background, its output in a file, until it is waited for.
struct Child {
    // Stays -1 when the game could not be started, which the caller has to check before sending
    // signals to it.
    pid_t pid = -1;
    std::filesystem::path dataDir;
    std::filesystem::path output;
};

// Starts the game without a shell, so that the returned pid is the game's own and a signal reaches
// it directly. It returns at once, and the caller must wait for the child to reap it.
Child Spawn(const StopCase& c, const std::filesystem::path& folder) {
    Child child;
    child.dataDir = folder / "data";
    child.output = folder / "output.txt";
    // A key the run did not write, to find again after the stop.
    engine::SqliteStore::Open(child.dataDir / "settings.sqlite")->SetInt("money", 120);
    std::vector<std::string> arguments = {CASCADE_BINARY, "--data-dir", child.dataDir.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    // Runs only after the list is complete, and by reference: argv holds pointers into these
    // strings, which a copy or a growing vector would leave dangling. The strings must live until
    // the spawn below.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // An environment passed to posix_spawn replaces the inherited one, so the test's own variables
    // are copied before the extra one is added.
    for (char** variable = environ; *variable; ++variable) {
        envp.push_back(*variable);
    }
    // Held in a local because envp needs a writable pointer that stays valid until the spawn.
    std::string extra = c.environment ? c.environment : "";
    if (!extra.empty()) {
        envp.push_back(extra.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, child.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, since the actions run in order: descriptor 1 is the file by now, and 2
    // is made a copy of it, so both streams land in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawn returns an error number and may leave the pid unset, hence the explicit -1.
    if (posix_spawn(&child.pid, CASCADE_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the process catches SIGINT and SIGTERM yet (Linux shows it in /proc).
bool CatchesStopSignals(pid_t pid) {
    // If the process has already gone the file does not open, the loop finds no line, and the
    // answer is false.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            // The mask is hexadecimal and follows the 7 characters of the label; stoull skips the
            // tab between them. Signal n is bit n - 1: SIGINT is 2 and SIGTERM 15, so both
            // together make 0x4002.
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            const unsigned long long both = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
            return (caught & both) == both;
        }
    }
    return false;
}

// The child's wait status, or -1 (after killing it) if it is still running after `patience`.
int WaitFor(pid_t pid, std::chrono::milliseconds patience) {
    // A steady clock, so that an adjustment of the system time cannot shorten or stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, which lets the loop look at the
    // deadline between polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child is still waited for, so that no zombie remains.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

} // namespace

// Each mode, stopped by SIGTERM and by SIGINT once it runs: it stops at once with 128 + the
// signal's number, its store closed with what it held. The game's modes are verbose so that
// the test sees their scene waking (the launch line) before it stops them: a loaded machine
// can take longer than any fixed wait to open a window.
TEST_F(GameRunTest, EveryModeStopsCleanlyOnSigtermAndSigint) {
    const std::string never = (scratch / "never.png").string();
    std::vector<StopCase> cases;
    for (const int signal : {SIGTERM, SIGINT}) {
        cases.push_back({"windowed", {"--verbose"}, "SDL_VIDEODRIVER=offscreen", signal});
        cases.push_back({"headless", {"--headless", "--verbose"}, nullptr, signal});
        // Levels played on the way keep the hour of a screenshot from passing in a second.
        cases.push_back({"screenshot",
                         {"--screenshot", never, "--at", "3600", "--autoplay", "--levels", "100000",
                          "--verbose"},
                         nullptr,
                         signal});
        cases.push_back({"autoplay",
                         {"--headless", "--autoplay", "--levels", "100000", "--verbose"},
                         nullptr,
                         signal});
        cases.push_back({"demo", {"--demo", "physics", "--headless"}, nullptr, signal});
    }
    // All at once, each in its own folder.
    std::vector<Child> children;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::filesystem::path folder = scratch / ("run" + std::to_string(i));
        std::filesystem::create_directories(folder);
        children.push_back(Spawn(cases[i], folder));
        ASSERT_GT(children.back().pid, 0) << cases[i].mode;
    }
    // Up: each catches the signals and the game's scene has woken (its first store write is
    // made then); the demo, which writes nothing, has had a second to run frames.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (int tries = 0; tries < 1000 && !CatchesStopSignals(children[i].pid); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const bool game = std::string(cases[i].mode) != "demo";
        for (int tries = 0; tries < 1000 && game &&
                            ReadText(children[i].output).find("Game launch") == std::string::npos;
             ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        kill(children[i].pid, cases[i].signal);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const StopCase& c = cases[i];
        const std::string label = std::string(c.mode) + " " + strsignal(c.signal);
        const int status = WaitFor(children[i].pid, std::chrono::seconds(10));
        const std::string output = ReadText(children[i].output);
        ASSERT_NE(status, -1) << label << ": still running\n" << output;
        ASSERT_TRUE(WIFEXITED(status)) << label << ": died of " << WTERMSIG(status) << "\n"
                                       << output;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << label << "\n" << output;
        if (std::string(c.mode) == "windowed") {
            EXPECT_EQ(output.find("running headless"), std::string::npos) << label << output;
        }
        const auto entries =
            engine::SqliteStore::Open(children[i].dataDir / "settings.sqlite")->Entries();
        EXPECT_NE(std::find(entries.begin(), entries.end(),
                            std::pair<std::string, std::string>("money", "120")),
                  entries.end())
            << label;
        if (std::string(c.mode) != "demo") { // the game's own first write is kept too
            EXPECT_NE(std::find(entries.begin(), entries.end(),
                                std::pair<std::string, std::string>("switchSon", "1")),
                      entries.end())
                << label;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(never)) << "a stopped screenshot writes no picture";
}
