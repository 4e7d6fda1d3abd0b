// The crash-test harness, short form: the game killed with SIGKILL at random moments of
// autoplayed levels, its store checked after each kill.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CrashTest, KillsAtRandomMomentsLeaveAStoreThatOpensWhole) {
    const GameRun run = RunCommand(std::string(CASCADE_SCRIPTS) + "/crash-test --binary " +
                                   std::string(CASCADE_BINARY) + " --trials 12 --longest 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("crash-test: 12 trials, 0 failures"), std::string::npos)
        << run.output;
}

} // namespace
