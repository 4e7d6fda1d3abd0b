#include "app/CommandLine.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

CommandLine Parse(std::vector<std::string> arguments, std::string& error) {
    return CommandLine::Parse(arguments, error);
}

} // namespace

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    const CommandLine line =
        Parse({"--headless", "--seconds", "2.5", "--frames", "90", "--seed", "7", "--data-dir",
               "/tmp/x", "--show-store", "--demo", "physics", "--cohort", "AB_FS_OnEachStep",
               "--no-ads", "--skip-rewarded", "--autoplay-policy", "center", "--consent-applies"},
              error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(line.headless);
    EXPECT_DOUBLE_EQ(line.seconds, 2.5);
    EXPECT_EQ(line.frames, 90);
    ASSERT_TRUE(line.seed.has_value());
    EXPECT_EQ(*line.seed, 7u);
    EXPECT_EQ(line.dataDir, "/tmp/x");
    EXPECT_TRUE(line.showStore);
    EXPECT_EQ(line.demo, "physics");
    EXPECT_EQ(line.cohort, "AB_FS_OnEachStep");
    EXPECT_FALSE(line.adsAvailable);
    EXPECT_FALSE(line.rewardedWatched);
    EXPECT_EQ(line.autoplayPolicy, "center");
    EXPECT_TRUE(line.consentApplies);
}

TEST(CommandLine, DefaultsRunForever) {
    std::string error;
    const CommandLine line = Parse({}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(line.headless);
    EXPECT_LT(line.seconds, 0.0);
    EXPECT_LT(line.frames, 0);
    EXPECT_FALSE(line.seed.has_value());
    EXPECT_EQ(line.autoplayPolicy, "careful");
    EXPECT_FALSE(line.consentApplies);
}

TEST(CommandLine, MistakesNameTheArgument) {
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
        {{"--autoplay-policy", "sideways"}, "--autoplay-policy takes careful or center"},
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const auto& c : cases) {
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
    EXPECT_EQ(Parse({}, error).screenshot, "");
}

// The game itself, run for a screenshot as CI does: offscreen, no display needed.
TEST(CommandLine, ScreenshotRunWritesThePngOrSaysWhyNot) {
    const test::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.Path();
    const std::filesystem::path png = folder / "frame.png";
    const std::string run =
        std::string(CASCADE_BINARY) + " --data-dir " + folder.string() + " --at 0.25 --screenshot ";

    const int status = std::system((run + png.string() + " > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream file(png, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof(header));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header + 1), 3), "PNG");
    const auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);

    const std::filesystem::path message = folder / "message.txt";
    const int failed = std::system(
        (run + (folder / "missing" / "frame.png").string() + " > " + message.string() + " 2>&1")
            .c_str());
    ASSERT_TRUE(WIFEXITED(failed));
    EXPECT_NE(WEXITSTATUS(failed), 0);
    std::ifstream said(message);
    const std::string text((std::istreambuf_iterator<char>(said)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("could not write the screenshot"), std::string::npos) << text;
}
