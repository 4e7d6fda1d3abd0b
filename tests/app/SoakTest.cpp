// The soak harness: its short form over the real game, and what it reports of a game that
// breaks the rules (stand-in executables: a level won below its first goal; a level over 10
// minutes and a stuck one).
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

// Every corner of the tuning bounds is a file the game accepts, and its level ends by the rules.
TEST(Soak, EveryCornerOfTheTuningBoundsPlaysALevelThatEnds) {
    const GameRun run = RunCommand(Soak("--binary " + std::string(CASCADE_BINARY) +
                                        " --runs 0 --corners --levels 1 --jobs 3"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" levels, 0 findings"), std::string::npos) << run.output;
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

// Two levels whose lines carry the newer fields (and one more the harness does not know): the
// first took over 10 minutes, the second is stuck, and the game stopped there with status 1.
// The settled value balances the first ledger. Only the report's second record says how to play
// its level again; the first is played again by the run's own arguments.
TEST(Soak, ALevelOverTenMinutesOrStuckIsAFindingWithTheCommandThatPlaysItAgain) {
    const test::ScratchFolder scratch;
    const std::filesystem::path fake = scratch / "fake-game";
    std::ofstream(fake)
        << "#!/bin/sh\n"
           "case \"$*\" in *--show-store*) echo level=2; echo nbrPartie=2; exit 0;; esac\n"
           "while [ $# -gt 0 ]; do case \"$1\" in --report) report=$2; shift;; esac; shift; "
           "done\n"
           "echo 'level=1 result=win score=70 balls=70 stars=1 steps=4 goals=50/125/200 "
           "seconds=612.5 level_seed=77 later=x'\n"
           "echo 'ledger level=1 start=10 added=0 multiplied=60 subtracted=0 lost=0 resting=0 "
           "final=60 settled=10'\n"
           "echo 'level=2 result=stuck score=20 balls=20 stars=0 steps=4 goals=50/125/200 "
           "seconds=600.0 level_seed=78'\n"
           "echo 'ledger level=2 start=10 added=0 multiplied=10 subtracted=0 lost=0 resting=0 "
           "final=20 settled=0'\n"
           "echo '{\"result\": \"win\", \"score\": 70}' > \"$report\"\n"
           "echo '{\"result\": \"stuck\", \"score\": 20, \"replay\": \"--autoplay "
           "--level-seed 78 --levels 1\"}' >> \"$report\"\n"
           "exit 1\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const GameRun run = RunCommand(Soak("--binary " + fake.string() + " --runs 1 --levels 3"));
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string again = fake.string() + " --headless --data-dir $(mktemp -d) --autoplay ";
    EXPECT_NE(run.output.find("seconds=612.5 level_seed=77 later=x: 612.5 s, over the 10 minutes "
                              "a level may take; replay: " +
                              again + "--levels 3 --seed 1 --autoplay-policy careful\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("level_seed=78: stuck, the built-in player gave up; replay: " +
                              again + "--level-seed 78 --levels 1\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("soak: 1 runs, 2 levels, 2 findings"), std::string::npos)
        << "nothing else: the ledgers balance with settled, and the stuck level explains the "
           "status and the missing level\n"
        << run.output;
}

} // namespace
