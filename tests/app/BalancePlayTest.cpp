// The balance runner: scripts/balance-play plays one game per seed side by side and gathers
// their reports, in seed order, into one file; a game that fails or hangs is reported.
#include "GameRun.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Gives each test a scratch folder with an empty temporary directory inside, and points the runner
// at that directory through TMPDIR. Both tests end by checking that it is empty again.
class BalancePlayTest : public ::testing::Test {
protected:
    // The directory has to exist before the runner starts, since mktemp does not create the folder
    // that TMPDIR names.
    BalancePlayTest() { std::filesystem::create_directory(temporary); }

    // The runner with its temporary folders made here, so that a test sees them all go.
    GameRun BalancePlay(const std::string& arguments) const {
        // env sets the variable for this one command only. The parts are joined without quoting,
        // so paths and arguments must not contain spaces of their own.
        return RunCommand("env TMPDIR=" + temporary.string() + " " + std::string(CASCADE_SCRIPTS) +
                          "/balance-play " + arguments);
    }

    // Must stay declared before `temporary`, which is initialised from it: members are initialised
    // in declaration order.
    test::ScratchFolder scratch;
    const std::filesystem::path temporary = scratch / "tmp";
};

} // namespace

TEST_F(BalancePlayTest, EachSeedPlaysTheGameItPlaysAloneAndTheReportsComeInSeedOrder) {
    const std::filesystem::path out = scratch / "center.jsonl";
    // Three jobs for three seeds let the games overlap and finish in any order, so seed order in
    // the file has to come from the runner.
    const GameRun run =
        BalancePlay("--binary " + std::string(CASCADE_BINARY) +
                    " --policy center --seeds 5-7 --levels 2 -j 3 --out " + out.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("3/3 runs, 6 levels"), std::string::npos) << run.output;
    const std::vector<nlohmann::json> levels = ReadJsonLines(out);
    ASSERT_EQ(levels.size(), 6u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Two lines per seed: i = 0 and 1 are seed 5, 2 and 3 seed 6, 4 and 5 seed 7, with
        // `played` going 1, 2 within each.
        EXPECT_EQ(levels[i]["seed"], 5 + static_cast<int>(i) / 2) << i;
        EXPECT_EQ(levels[i]["played"], 1 + static_cast<int>(i) % 2) << i;
        EXPECT_EQ(levels[i]["policy"], "center") << i;
    }

    const std::filesystem::path alone = scratch / "alone.jsonl";
    // The middle seed is played again directly, with the same policy and level count, to compare
    // with what the runner gathered.
    const GameRun six = RunGame("--headless --autoplay --autoplay-policy center --levels 2 "
                                "--seed 6 --report " +
                                alone.string() + " --data-dir " + (scratch / "data").string());
    ASSERT_EQ(six.status, 0) << six.output;
    const std::vector<nlohmann::json> expected = ReadJsonLines(alone);
    ASSERT_EQ(expected.size(), 2u);
    // Indices 2 and 3 are seed 6's lines. Whole objects are compared, so a report field that
    // differs from run to run, such as a time or a path, would fail here.
    EXPECT_EQ(levels[2], expected[0]);
    EXPECT_EQ(levels[3], expected[1]);
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "every data folder is removed";
}

// A stand-in game: each run writes a report line of its arguments; seed 2 then hangs, seed 3
// fails with status 1.
TEST_F(BalancePlayTest, AGameThatFailsOrHangsIsReportedAndAHungOneCountsAsStuck) {
    const std::filesystem::path fake = scratch / "fake-game";
    // The arguments are saved in `all` before the loop shifts them away. exec puts sleep in the
    // shell's own process, so killing the game leaves no sleeping child behind. The unnamed stream
    // closes at the end of the statement, so the script is complete before it is run.
    std::ofstream(fake) << "#!/bin/sh\n"
                           "all=\"$*\"\n"
                           "while [ $# -gt 0 ]; do case \"$1\" in --report) report=$2; shift;; "
                           "--seed) seed=$2; shift;; esac; shift; done\n"
                           "echo \"{\\\"seed\\\": $seed, \\\"args\\\": \\\"$all\\\"}\" > "
                           "\"$report\"\n"
                           "case $seed in 2) exec sleep 30;; 3) echo 'no end in sight' >&2; "
                           "exit 1;; esac\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const std::filesystem::path out = scratch / "careful.jsonl";
    // The start levels are dealt out in turn: seeds 1 to 4 get 4, 5, 4, 5. No policy is given, so
    // the "careful" expected below is the runner's default.
    const GameRun run = BalancePlay("--binary " + fake.string() +
                                    " --seeds 1-4 --start-level 4-5 --cohort AB_X --timeout 1 "
                                    "-j 4 --out " +
                                    out.string());
    EXPECT_EQ(run.status, 1) << run.output;
    // `$(mktemp -d)` is expected literally: the printed command makes a fresh data folder when it
    // is run again in a shell.
    const std::string again = fake.string() + " --headless --data-dir $(mktemp -d) --autoplay "
                                              "--autoplay-policy careful --seed ";
    EXPECT_NE(run.output.find("seed 2: killed after 1 s: " + again +
                              "2 --levels 1 --cohort AB_X --start-level 5"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("seed 3: exit status 1: " + again +
                              "3 --levels 1 --cohort AB_X --start-level 4"),
              std::string::npos)
        << run.output;
    // The failed game wrote this to its error output, which the runner has to pass on.
    EXPECT_NE(run.output.find("no end in sight"), std::string::npos) << run.output;

    const std::vector<nlohmann::json> lines = ReadJsonLines(out);
    // Four games give five lines: each wrote its own, and the runner adds a second for the hung
    // seed 2. The failed seed 3 gets no extra line.
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<int> seeds = {1, 2, 2, 3, 4};
    const std::vector<std::string> starts = {"4", "5", "5", "4", "5"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seed"], seeds[i]) << i;
        // The runner's own line for seed 2 has no `args`; only its seed is checked here, and the
        // whole of it below.
        if (lines[i].contains("args")) {
            EXPECT_NE(lines[i]["args"].get<std::string>().find("--start-level " + starts[i]),
                      std::string::npos)
                << lines[i];
        }
    }
    EXPECT_EQ(lines[2], (nlohmann::json{{"result", "stuck"},
                                        {"seed", 2},
                                        {"policy", "careful"},
                                        {"cohort", "AB_X"},
                                        {"replay", "--autoplay --autoplay-policy careful --seed 2 "
                                                   "--levels 1 --cohort AB_X --start-level 5"}}));
    // This covers the killed and the failed game as well, whose folders must go too.
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "every data folder is removed";
}
