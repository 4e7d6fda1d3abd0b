/*
 * Checks how argument lists become settings, and what the built game does when a screenshot run
 * succeeds or fails. Most tests call the parser directly: an accepted list leaves the error text
 * empty, and a refused one must produce a message that names the mistake. The accepted limits in
 * one test pair with the values just past them in the table of mistakes, so a change to a range
 * touches both. The last test starts the game through the shell and judges it by exit status, file
 * header and printed reason.
 */
#include "app/CommandLine.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Taking the vector by value lets a test pass a braced list directly. The error comes back through
// the second parameter, which therefore has to be a named string.
CommandLine Parse(std::vector<std::string> arguments, std::string& error) {
    return CommandLine::Parse(arguments, error);
}

} // namespace

// The values are chosen to differ from the defaults where those are known, such as center against
// careful, so a flag that is read but not stored is noticed.
TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    const CommandLine line = Parse({"--headless",
                                    "--seconds",
                                    "2.5",
                                    "--frames",
                                    "90",
                                    "--seed",
                                    "7",
                                    "--data-dir",
                                    "saves/x",
                                    "--show-store",
                                    "--demo",
                                    "physics",
                                    "--cohort",
                                    "AB_FS_OnEachStep",
                                    "--test-ads",
                                    "--skip-rewarded",
                                    "--autoplay-policy",
                                    "center",
                                    "--consent-applies",
                                    "--level-seed",
                                    "123456",
                                    "--start-level",
                                    "7",
                                    "--frame-stats",
                                    "--draw-list"},
                                   error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(line.headless);
    EXPECT_DOUBLE_EQ(line.seconds, 2.5);
    EXPECT_EQ(line.frames, 90);
    // Asserted before the next line dereferences the optional, which would be undefined if it were
    // empty.
    ASSERT_TRUE(line.seed.has_value());
    EXPECT_EQ(*line.seed, 7u);
    EXPECT_EQ(line.dataDir, "saves/x");
    EXPECT_TRUE(line.showStore);
    EXPECT_EQ(line.demo, "physics");
    EXPECT_EQ(line.cohort, "AB_FS_OnEachStep");
    EXPECT_TRUE(line.testAds);
    // This flag works in reverse: giving --skip-rewarded turns rewardedWatched off.
    EXPECT_FALSE(line.rewardedWatched);
    EXPECT_EQ(line.autoplayPolicy, "center");
    EXPECT_TRUE(line.consentApplies);
    EXPECT_TRUE(Parse({"--verbose"}, error).verbose);
    // An optional compared with a number is unequal when it is empty, so a missing level seed
    // fails here without a separate check.
    EXPECT_EQ(line.levelSeed, 123456);
    EXPECT_EQ(line.startLevel, 7);
    EXPECT_TRUE(line.frameStats);
    EXPECT_TRUE(line.drawList);
}

TEST(CommandLine, DefaultsRunForever) {
    std::string error;
    const CommandLine line = Parse({}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(line.headless);
    // A negative limit stands for no limit. It cannot be asked for by hand, because the parser
    // refuses negative seconds and frames.
    EXPECT_LT(line.seconds, 0.0);
    EXPECT_LT(line.frames, 0);
    EXPECT_FALSE(line.seed.has_value());
    // An empty optional keeps "not given" apart from 0, which is a valid level seed.
    EXPECT_FALSE(line.levelSeed.has_value());
    EXPECT_FALSE(line.startLevel.has_value());
    EXPECT_EQ(line.autoplayPolicy, "careful");
    EXPECT_FALSE(line.consentApplies);
    EXPECT_FALSE(line.drawList) << "a headless run builds no list nothing reads";
    EXPECT_FALSE(line.testAds) << "no stand-in ads for players";
    EXPECT_FALSE(line.verbose);
}

// No ads is the default: --no-ads is still taken, and says what the default says.
TEST(CommandLine, NoAdsIsTheDefaultAndCannotGoWithTestAds) {
    std::string error;
    const CommandLine line = Parse({"--no-ads"}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(line.testAds);
    // Both orders are tried, so the conflict must be found whichever flag comes first. The first
    // list names its type because the loop cannot deduce it from bare braces.
    for (const std::vector<std::string>& both :
         {std::vector<std::string>{"--no-ads", "--test-ads"}, {"--test-ads", "--no-ads"}}) {
        Parse(both, error);
        EXPECT_NE(error.find("--no-ads and --test-ads ask for opposite things"), std::string::npos)
            << both[0] << ": " << error;
    }
}

TEST(CommandLine, MistakesNameTheArgument) {
    // Each case pairs arguments with a piece of the message they must cause, often just the flag's
    // name so that the wording may change. Several numbers sit one step outside a limit:
    // 2147483648 is one more than the largest 32-bit int, and 9223372036854775808 one more than
    // the largest signed 64-bit number.
    const struct {
        std::vector<std::string> arguments;
        std::string fragment;
    } cases[] = {
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "\"soon\""},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--seed", "x7"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--at", "soon"}, "--at takes a number"},
        {{"--at", "-0.5"}, "--at"},
        // Every numeric flag refuses what would never end, or is not a number at all.
        {{"--at", "1e308"}, "--at takes a number of seconds from 0 to 3600, not \"1e308\""},
        {{"--at", "3600.5"}, "--at takes a number of seconds from 0 to 3600"},
        {{"--at", "inf"}, "--at"},
        {{"--at", "nan"}, "--at"},
        {{"--seconds", "1e308"}, "--seconds takes a number of seconds from 0 to 3600"},
        {{"--seconds", "-inf"}, "--seconds"},
        {{"--frames", " -3"}, "--frames"},
        {{"--frames", "9223372036854775808"}, "--frames"},
        {{"--frames", "nan"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "+1"}, "--seed"},
        {{"--levels", "-1"}, "--levels"},
        {{"--levels", "inf"}, "--levels"},
        {{"--autoplay-policy", "sideways"}, "--autoplay-policy takes careful or center"},
        // A level seed is a store's int; a start level a level a player can reach.
        {{"--level-seed"}, "--level-seed needs a value"},
        {{"--level-seed", "2147483648"},
         "--level-seed takes a whole number from 0 to 2147483647, not \"2147483648\""},
        {{"--level-seed", "-1"}, "--level-seed"},
        {{"--start-level", "0"}, "--start-level takes a level number from 1 to 1000000, not \"0\""},
        {{"--start-level", "1000001"}, "--start-level takes a level number from 1 to 1000000"},
        {{"--start-level", "seven"}, "--start-level"},
        {{"--fly"}, "unknown option \"--fly\""},
        // A flag missing its value never takes the next flag as its value.
        {{"--data-dir", "--autoplay", "--headless"},
         "--data-dir needs a value, not the flag --autoplay"},
        {{"--report", "--levels", "2", "--autoplay"},
         "--report needs a value, not the flag --levels"},
        {{"--cohort", "--headless"}, "--cohort needs a value, not the flag --headless"},
        {{"--seconds", "--frames", "3"}, "--seconds needs a value, not the flag --frames"},
    };
    for (const auto& c : cases) {
        // A new string for each case keeps an earlier message from satisfying a later check. If a
        // mistake is accepted without a message, the fragment is not found and the case fails.
        std::string error;
        Parse(c.arguments, error);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
    }
}

TEST(CommandLine, ScreenshotTakesAFileAndAMomentThatDefaultsToOneSecond) {
    std::string error;
    const CommandLine line = Parse({"--screenshot", "shot.png", "--at", "2.5"}, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(line.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(line.at, 2.5);
    const CommandLine plain = Parse({"--screenshot", "shot.png"}, error);
    EXPECT_DOUBLE_EQ(plain.at, 1.0);
    // An empty name means that no screenshot was asked for, which is why an empty value after
    // --screenshot is refused among the mistakes.
    EXPECT_EQ(Parse({}, error).screenshot, "");
}

// Both ends of each range belong to it. The neighbours -1 and 2147483648 for the seed, and 0 and
// 1000001 for the level, are refused in the table above.
TEST(CommandLine, LevelSeedAndStartLevelTakeTheEndsOfTheirRanges) {
    std::string error;
    const CommandLine ends =
        Parse({"--level-seed", "2147483647", "--start-level", "1000000"}, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(ends.levelSeed, 2147483647);
    EXPECT_EQ(ends.startLevel, 1000000);
    const CommandLine starts = Parse({"--level-seed", "0", "--start-level", "1"}, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(starts.levelSeed, 0);
    EXPECT_EQ(starts.startLevel, 1);
}

TEST(CommandLine, SecondsAndTheMomentReachAnHourAndFramesTheLargestCount) {
    std::string error;
    const CommandLine longest =
        Parse({"--at", "3600", "--seconds", "3600", "--frames", "9223372036854775807"}, error);
    ASSERT_EQ(error, "");
    EXPECT_DOUBLE_EQ(longest.at, 3600.0);
    EXPECT_DOUBLE_EQ(longest.seconds, 3600.0);
    EXPECT_EQ(longest.frames, 9223372036854775807LL);
    // Zero is a real value for all three flags and must not be mixed up with the negative defaults
    // of --seconds and --frames, which set no limit.
    const CommandLine shortest = Parse({"--at", "0", "--seconds", "0", "--frames", "0"}, error);
    ASSERT_EQ(error, "");
    EXPECT_DOUBLE_EQ(shortest.at, 0.0);
    EXPECT_DOUBLE_EQ(shortest.seconds, 0.0);
    EXPECT_EQ(shortest.frames, 0);
}

// The game itself, run for a screenshot as CI does: offscreen, no display needed.
TEST(CommandLine, ScreenshotRunWritesThePngOrSaysWhyNot) {
    const test::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.Path();
    const std::filesystem::path png = folder / "frame.png";
    // The text ends with the flag itself, so appending a path completes the command. The
    // successful run and the failing ones below share it.
    const std::string run =
        std::string(CASCADE_BINARY) + " --data-dir " + folder.string() + " --at 0.25 --screenshot ";

    const int status = std::system((run + png.string() + " > /dev/null 2>&1").c_str());
    // WEXITSTATUS has a meaning only for a process that exited by itself, so this must be known
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream file(png, std::ios::binary);
    // A PNG starts with an 8-byte signature, then 4 bytes of length and 4 of chunk name, which
    // puts the width at byte 16 and the height at byte 20. The zeros make a missing or short file
    // fail the checks below instead of leaving stray bytes.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof(header));
    // The first byte of the signature is not a letter, so the name is read from bytes 1 to 3.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header + 1), 3), "PNG");
    // PNG stores numbers with the highest byte first. A width of 540 is the bytes 0, 0, 2, 28,
    // since 2 * 256 + 28 = 540.
    const auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);

    // Status 1 and the reason for each write that fails: the open, a write or the close.
    std::filesystem::create_directory(folder / "taken.png");
    // An ordinary file, used below as if it were a folder in a path, which makes the open fail
    // with "Not a directory".
    std::ofstream(folder / "plain.txt") << "a file, not a folder";
    std::filesystem::create_directory(folder / "locked");
    // Without the write permission the owner can enter and list the folder but cannot create a
    // file in it.
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
    struct Failure {
        std::filesystem::path target;
        std::string reason;
    };
    // The targets fail for different reasons: a parent folder that was never made, a parent that
    // is a file, a target that is a folder, and a device. The reason is matched along with the
    // path, so a general failure message is not enough.
    std::vector<Failure> failures = {
        {folder / "missing" / "frame.png",
         "is in a folder that does not exist (" + (folder / "missing").string() + ")"},
        {folder / "plain.txt" / "frame.png", "cannot be opened: Not a directory"},
        {folder / "taken.png", "is a folder, not a regular file"},
        {"/dev/full", "is a character device, not a regular file"},
    };
    if (geteuid() != 0) { // the superuser writes in any folder
        failures.push_back({folder / "locked" / "frame.png", "Permission denied"});
    }
    const std::filesystem::path message = folder / "message.txt";
    for (const Failure& failure : failures) {
        // The shell empties the message file at the start of each run, so the text read below
        // belongs to this target alone. Both output streams go into it.
        const int failed = std::system(
            (run + failure.target.string() + " > " + message.string() + " 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(failed)) << failure.target;
        EXPECT_EQ(WEXITSTATUS(failed), 1) << failure.target;
        std::ifstream said(message);
        const std::string text((std::istreambuf_iterator<char>(said)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("could not write the screenshot to " + failure.target.string() + ": " +
                            failure.reason),
                  std::string::npos)
            << text;
    }
    // Gives the owner full access again, which removing anything inside the folder would need.
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
}
