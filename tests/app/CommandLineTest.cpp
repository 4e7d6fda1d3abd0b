#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine Parse(std::vector<std::string> arguments, std::string& error) {
    return CommandLine::Parse(arguments, error);
}

} // namespace

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    const CommandLine line = Parse({"--headless", "--seconds", "2.5", "--frames", "90", "--seed",
                                    "7", "--data-dir", "/tmp/x", "--show-store"},
                                   error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(line.headless);
    EXPECT_DOUBLE_EQ(line.seconds, 2.5);
    EXPECT_EQ(line.frames, 90);
    ASSERT_TRUE(line.seed.has_value());
    EXPECT_EQ(*line.seed, 7u);
    EXPECT_EQ(line.dataDir, "/tmp/x");
    EXPECT_TRUE(line.showStore);
}

TEST(CommandLine, DefaultsRunForever) {
    std::string error;
    const CommandLine line = Parse({}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(line.headless);
    EXPECT_LT(line.seconds, 0.0);
    EXPECT_LT(line.frames, 0);
    EXPECT_FALSE(line.seed.has_value());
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
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const auto& c : cases) {
        std::string error;
        Parse(c.arguments, error);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
    }
}
