// The soak harness: its short form over the real game, and what it reports of a game that
// breaks the rules (a stand-in executable that prints a level won below its first goal).
#include "GameRun.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Paths and arguments are joined unquoted, with one space between script and arguments, so callers
// write the options just as on a command line.
std::string Soak(const std::string& arguments) {
    return std::string(CASCADE_SCRIPTS) + "/soak " + arguments;
}

TEST(Soak, TheShortFormPlaysEveryRunWithoutAFinding) {
    const GameRun run =
        RunCommand(Soak("--binary " + std::string(CASCADE_BINARY) + " --runs 4 --levels 2"));
    EXPECT_EQ(run.status, 0) << run.output;
    // The level total is runs times levels per run: 4 x 2 = 8.
    EXPECT_NE(run.output.find("soak: 4 runs, 8 levels, 0 findings"), std::string::npos)
        << run.output;
}

TEST(Soak, ALevelThatBreaksTheRulesIsAFinding) {
    const test::ScratchFolder scratch;
    const std::filesystem::path fake = scratch / "fake-game";
    // The stream is a temporary, closed at the end of this statement, so the script is fully
    // written before it is run. Called with --show-store, it reports level 1 and exits; with other
    // arguments it prints a win at score 10, though the first goal is 50.
    std::ofstream(fake) << "#!/bin/sh\n"
                           "case \"$*\" in *--show-store*) echo level=1; echo nbrPartie=1; "
                           "exit 0;; esac\n"
                           "echo 'level=1 result=win score=10 balls=10 stars=1 steps=4 "
                           "goals=50/125/200'\n"
                           "echo 'ledger level=1 start=10 added=0 multiplied=0 subtracted=0 "
                           "lost=0 resting=0 final=10'\n";
    // A newly written file has no execute permission, so it must be granted before the harness can
    // start the script.
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const GameRun run = RunCommand(Soak("--binary " + fake.string() + " --runs 1 --levels 1"));
    EXPECT_EQ(run.status, 1) << run.output;
    // This message and the two below are expected from one run of one level, so the first finding
    // must not hide the others.
    EXPECT_NE(run.output.find("the result does not follow the first goal"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the report cannot be read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the store says level=1"), std::string::npos)
        << "a win leaves level 2 saved: " << run.output;
}

} // namespace
