// The engine log: what it echoes to standard error at each setting, and that its journal keeps
// every level whatever is echoed.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

// The log is reached through static calls, so entries and switches outlive a test: SetUp drops old
// entries, and TearDown turns both switches off for whichever test runs next.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    void TearDown() override {
        Log::SetEcho(false);
        Log::SetVerbose(false);
    }

    // Writes one entry of each level and answers what reached standard error.
    static std::string EchoOfEachLevel() {
        // Capture has to start before the first write; reading it back at the end also stops it,
        // so each call returns its own four entries' output and no earlier text.
        testing::internal::CaptureStderr();
        Log::Debug("step 3 ended");
        Log::Info("no sound device");
        Log::Warning("saved \"level\" = -3");
        Log::Error("store damaged");
        return testing::internal::GetCapturedStderr();
    }
};

} // namespace

TEST_F(LogTest, DebugLinesAreEchoedOnlyWhenVerboseAndTheRestAlways) {
    const std::string fromInfo =
        "[info] no sound device\n[warning] saved \"level\" = -3\n[error] store damaged\n";
    // Debug needs both switches, the other levels only echo: with echo off, verbose alone prints
    // nothing.
    const struct {
        bool echo;
        bool verbose;
        std::string printed;
    } cases[] = {
        {true, false, fromInfo},
        {true, true, "[debug] step 3 ended\n" + fromInfo},
        {false, true, ""},
        {false, false, ""},
    };
    // Verbose is deliberately not set before this first expectation, which must stay ahead of the
    // loop that changes it.
    Log::SetEcho(true);
    EXPECT_EQ(EchoOfEachLevel(), fromInfo) << "not verbose unless asked";
    for (const auto& c : cases) {
        Log::SetEcho(c.echo);
        Log::SetVerbose(c.verbose);
        EXPECT_EQ(EchoOfEachLevel(), c.printed) << "echo " << c.echo << ", verbose " << c.verbose;
        EXPECT_EQ(Log::Echoes(LogLevel::Debug), c.echo && c.verbose);
        EXPECT_EQ(Log::Echoes(LogLevel::Warning), c.echo);
    }
}

TEST_F(LogTest, TheJournalKeepsEveryLevelWhateverIsEchoed) {
    Log::SetEcho(false);
    Log::Debug("End Game");
    Log::Info("End Game soon");
    Log::Error("End Game failed");
    ASSERT_EQ(Log::Entries().size(), 3u);
    EXPECT_EQ(Log::Entries().front().level, LogLevel::Debug);
    EXPECT_EQ(Log::Entries().front().text, "End Game");
    // Count filters by level and accepts a text that is only part of an entry: "End Game" finds
    // "End Game soon" at Info and "End Game failed" at Error, yet each count stays 1 because the
    // other levels are left out.
    EXPECT_EQ(Log::Count(LogLevel::Debug, "End Game"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Info, "End Game"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "End Game"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Warning, "End Game"), 0u);
}
