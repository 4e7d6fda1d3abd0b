// The balance report: --report writes one JSON object per level, and scripts/balance-report
// turns such files into a page whose figures agree with them.
#include "GameRun.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the built game and the report script as child processes and checks the files they leave
// against the lines the game printed or against figures worked out by hand. Some tests play real
// levels, read the report back and replay or total its lines; others write made-up level lines
// whose medians and rates are known beforehand. The script turns those lines into a page, and the
// JSON embedded in that page is parsed for comparison. The fixture's scratch folder holds the game
// data and the report files, so a run must finish before its report is read.
class BalanceReportTest : public ::testing::Test {
protected:
    // Runs within one test that use this share a single store, so the second run of the page test
    // opens what the first left behind. The replay test names other folders where it needs a fresh
    // store.
    std::string DataDir() const { return "--data-dir " + (scratch / "data").string(); }

    // dump() without an indent keeps an object on one line and escapes line breaks inside strings,
    // so one vector element becomes exactly one line of the file. The stream closes on return,
    // before the script opens the file.
    static void WriteLines(const std::filesystem::path& path,
                           const std::vector<nlohmann::json>& lines) {
        std::ofstream file(path);
        for (const nlohmann::json& line : lines) {
            file << line.dump() << "\n";
        }
    }
    // The figures a page embeds, or null when it has none.
    static nlohmann::json FiguresOf(const std::filesystem::path& page) {
        std::ifstream file(page);
        const std::string html((std::istreambuf_iterator<char>(file)), {});
        // The opening tag is matched as exact text, so a change in the order or spacing of its
        // attributes makes the page count as one without figures.
        const std::string open = "<script id=\"figures\" type=\"application/json\">";
        const std::size_t from = html.find(open);
        if (from == std::string::npos) {
            // nullptr converts to a JSON null, which callers test with is_null() before they look
            // up any figure.
            return nullptr;
        }
        // The search starts at the opening tag, so the end of an earlier script on the page is not
        // taken for the end of the figures.
        const std::size_t to = html.find("</script>", from);
        // The opening tag is 45 characters long: with from at 100 and to at 200, the JSON is the
        // 55 characters starting at 145.
        return nlohmann::json::parse(html.substr(from + open.size(), to - from - open.size()));
    }
    // The script's error messages arrive in output together with its normal text, because
    // RunCommand joins the two streams. That lets the refusal test look for its message there.
    static GameRun BalanceReport(const std::string& arguments) {
        return RunCommand(std::string(CASCADE_SCRIPTS) + "/balance-report " + arguments);
    }

    // GoogleTest builds a new fixture object for each test, so tests do not see one another's
    // files.
    test::ScratchFolder scratch;
};

} // namespace

// The balance report: one JSON object per level, agreeing with the level lines printed.
TEST_F(BalanceReportTest, TheReportHoldsOneJsonLinePerLevelAgreeingWithTheLevelLines) {
    const std::filesystem::path report = scratch / "balance.jsonl";
    const GameRun run = RunGame("--headless --autoplay --levels 2 --seed 12 --cohort "
                                "AB_StarsThersholds_Easier1 --report " +
                                report.string() + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> levelLines;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);) {
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test without scanning the rest.
        if (line.rfind("level=", 0) == 0) {
            levelLines.push_back(line);
        }
    }
    std::ifstream file(report);
    std::vector<nlohmann::json> levels;
    for (std::string line; std::getline(file, line);) {
        // A line that is not valid JSON makes parse throw, which fails the test.
        levels.push_back(nlohmann::json::parse(line));
    }
    // Both counts are asserted before the loop, since it uses one index for the two lists.
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(levelLines.size(), 2u) << run.output;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& level = levels[i];
        const nlohmann::json& goals = level["goals"];
        // The printed line must open with this text followed by a space. The space stops a cut-off
        // last goal from passing: an expected 20 against a printed 200 would meet a 0 where the
        // space belongs.
        const std::string expected = "level=" + std::to_string(level["level"].get<int>()) +
                                     " result=" + level["result"].get<std::string>() +
                                     " score=" + std::to_string(level["score"].get<int>()) +
                                     " balls=" + std::to_string(level["balls"].get<int>()) +
                                     " stars=" + std::to_string(level["stars"].get<int>()) +
                                     " steps=" + std::to_string(level["steps"].get<int>()) +
                                     " goals=" + std::to_string(goals[0].get<int>()) + "/" +
                                     std::to_string(goals[1].get<int>()) + "/" +
                                     std::to_string(goals[2].get<int>());
        // Fields are read by name: later ones follow the goals.
        EXPECT_EQ(levelLines[i].substr(0, expected.size() + 1), expected + " ");
        // The leading space keeps the search from matching a longer field name that ends in
        // seconds. The searched text is 9 characters long, hence the step of 9 to reach the
        // number.
        const std::size_t at = levelLines[i].find(" seconds=");
        ASSERT_NE(at, std::string::npos) << levelLines[i];
        // The tolerance leaves room for a printed time rounded to one decimal, which is at most
        // 0.05 off: 45.46 may be printed as 45.5. stod stops at the first character that is not
        // part of the number.
        EXPECT_NEAR(std::stod(levelLines[i].substr(at + 9)), level["seconds"].get<double>(), 0.051)
            << levelLines[i];
        EXPECT_NE(
            levelLines[i].find(" level_seed=" + std::to_string(level["level_seed"].get<int>())),
            std::string::npos)
            << levelLines[i];
        // The replay spells out the policy although this run did not pass one, and it uses the
        // level's own seed instead of the run's seed 12. A level can then be replayed without
        // playing those before it.
        EXPECT_EQ(level["replay"],
                  "--autoplay --autoplay-policy careful --cohort "
                  "AB_StarsThersholds_Easier1 --start-level " +
                      std::to_string(level["level"].get<int>()) + " --level-seed " +
                      std::to_string(level["level_seed"].get<int>()) + " --levels 1");
        EXPECT_EQ(level["seed"], 12);
        // The field counts from 1 while the index counts from 0, so the first line of the report
        // says 1.
        EXPECT_EQ(level["played"], static_cast<int>(i) + 1);
        EXPECT_EQ(level["cohort"], "AB_StarsThersholds_Easier1");
        EXPECT_EQ(level["policy"], "careful");
        const nlohmann::json& ledger = level["ledger"];
        // The ledger must balance. With start 10, added 5, multiplied 20, subtracted 3, lost 2,
        // resting 0 and settled 6, the final value is 35 - 11 = 24.
        EXPECT_EQ(ledger["start"].get<int>() + ledger["added"].get<int>() +
                      ledger["multiplied"].get<int>() - ledger["subtracted"].get<int>() -
                      ledger["lost"].get<int>() - ledger["resting"].get<int>() -
                      ledger["settled"].get<int>(),
                  ledger["final"].get<int>());
        // The settled value is taken out of the final one but still counts towards the score: a
        // final 24 with 6 settled makes a score of 30.
        EXPECT_EQ(ledger["final"].get<int>() + ledger["settled"].get<int>(),
                  level["score"].get<int>());
        int obstacles = 0;
        for (const auto& [kind, count] : level["obstacles"].items()) {
            // A kind that a level lacks must be left out of the object, not listed with a count of
            // 0.
            EXPECT_GT(count.get<int>(), 0) << kind;
            obstacles += count.get<int>();
        }
        EXPECT_GT(obstacles, 0) << "every level holds obstacles";
    }
}

namespace {

// The level and ledger lines a run printed, in order.
std::vector<std::string> ResultLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Lines of both sorts go into one list in printed order. The replay test relies on a level
        // line being followed by its ledger line.
        if (line.rfind("level=", 0) == 0 || line.rfind("ledger ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Binary mode keeps the bytes as they are, so comparing two results compares the files exactly. A
// file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Each line's replay, run alone on a fresh store, builds the same level and plays it the same:
// the two wins, the loss and its retry of seed 21 from level 8, played first in a run or after
// others.
TEST_F(BalanceReportTest, EachLinesReplayPlaysThatLevelAgainOnItsOwn) {
    const std::filesystem::path report = scratch / "run.jsonl";
    const std::filesystem::path lastDump = scratch / "last_level.json";
    const GameRun run =
        RunGame("--headless --autoplay --levels 4 --seed 21 --start-level 8 --report " +
                report.string() + " --dump-level " + lastDump.string() + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> played = ResultLines(run.output);
    const std::vector<nlohmann::json> levels = ReadJsonLines(report);
    ASSERT_EQ(levels.size(), 4u);
    // Four levels print two lines apiece, a level line and a ledger line, so level i has its pair
    // at 2 * i and 2 * i + 1.
    ASSERT_EQ(played.size(), 8u) << run.output;
    EXPECT_EQ(levels[3]["level"], levels[2]["level"]) << "the third level is lost and retried";
    EXPECT_EQ(levels[3]["level_seed"], levels[2]["level_seed"]) << "on the same layout";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Every replay gets its own dump file and data folder, named by its index, so no progress
        // from the long run or an earlier replay can shape the level.
        const std::filesystem::path dump = scratch / ("replay" + std::to_string(i) + ".json");
        // The replay text holds no --headless and no data folder, so both are added here around
        // it.
        const GameRun replay = RunGame("--headless " + levels[i]["replay"].get<std::string>() +
                                       " --dump-level " + dump.string() + " --data-dir " +
                                       (scratch / ("replay" + std::to_string(i))).string());
        ASSERT_EQ(replay.status, 0) << replay.output;
        const std::vector<std::string> replayed = ResultLines(replay.output);
        ASSERT_EQ(replayed.size(), 2u) << replay.output;
        EXPECT_EQ(replayed[0], played[2 * i]) << levels[i]["replay"];
        EXPECT_EQ(replayed[1], played[2 * i + 1]) << levels[i]["replay"];
        // The long run was given one dump file for its four levels, and it is expected to hold the
        // last one, so only the last replay has something to be compared with.
        if (i + 1 == levels.size()) {
            EXPECT_EQ(ReadText(dump), ReadText(lastDump)) << "the same level, piece for piece";
        }
    }
}

// The two refusals differ in exit status: 2 for arguments that do not go together, 1 for a report
// that cannot be written. The second case gets there by naming a folder that is never created.
TEST_F(BalanceReportTest, AReportWithoutTheBuiltInPlayerOrThatCannotBeWrittenIsRefused) {
    const GameRun alone = RunGame("--headless --report x.jsonl " + DataDir());
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.output.find("--report needs --autoplay"), std::string::npos) << alone.output;
    const GameRun nowhere = RunGame("--headless --autoplay --report " +
                                    (scratch / "missing" / "r.jsonl").string() + " " + DataDir());
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.output.find("cannot write the report"), std::string::npos) << nowhere.output;
}

// The page made from two runs (two policies, two cohorts) shows the figures of their lines.
TEST_F(BalanceReportTest, TheReportPageAgreesWithTheLevelsItWasMadeFrom) {
    const std::filesystem::path careful = scratch / "careful.jsonl";
    const std::filesystem::path center = scratch / "center.jsonl";
    ASSERT_EQ(RunGame("--headless --autoplay --levels 2 --seed 12 --report " + careful.string() +
                      " " + DataDir())
                  .status,
              0);
    // This run differs from the first in policy, seed and cohort, so grouping by policy and
    // grouping by cohort both have to split the four levels into two and two.
    ASSERT_EQ(RunGame("--headless --autoplay --autoplay-policy center --levels 2 --seed 9 "
                      "--cohort AB_StarsThersholds_Harder1 --report " +
                      center.string() + " " + DataDir())
                  .status,
              0);
    // The page goes to the artifacts folder, unlike the report files it is made from.
    const std::filesystem::path page = scratch.Artifacts() / "balance_report.html";
    const GameRun report =
        BalanceReport(careful.string() + " " + center.string() + " -o " + page.string());
    ASSERT_EQ(report.status, 0) << report.output;
    const nlohmann::json figures = FiguresOf(page);
    ASSERT_FALSE(figures.is_null()) << "the page embeds its figures";
    std::ifstream file(page);
    const std::string html((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(html.find("<img"), std::string::npos) << "the page has its plots";

    std::vector<nlohmann::json> levels = ReadJsonLines(careful);
    for (const nlohmann::json& level : ReadJsonLines(center)) {
        levels.push_back(level);
    }
    // These totals come straight from the report lines, independently of the script, so an error
    // in its adding up shows as a difference.
    int wins = 0;
    int stars = 0;
    int multiplied = 0;
    for (const nlohmann::json& level : levels) {
        wins += level["result"] == "win" ? 1 : 0;
        stars += level["stars"].get<int>();
        multiplied += level["ledger"]["multiplied"].get<int>();
    }
    EXPECT_EQ(figures["levels"], 4);
    // Dividing by 4.0 keeps the fraction: 3 wins give 0.75, where whole-number division would give
    // 0.
    EXPECT_DOUBLE_EQ(figures["winRate"].get<double>(), wins / 4.0);
    EXPECT_DOUBLE_EQ(figures["meanStars"].get<double>(), stars / 4.0);
    EXPECT_EQ(figures["ledger"]["multiplied"], multiplied);
    EXPECT_EQ(figures["byPolicy"]["careful"]["levels"], 2);
    EXPECT_EQ(figures["byPolicy"]["center"]["levels"], 2);
    EXPECT_EQ(figures["byCohort"]["AB_StarsThersholds_Harder1"]["levels"], 2);
    // The first run passed no cohort, and the page gathers such levels under the name (none).
    EXPECT_EQ(figures["byCohort"]["(none)"]["levels"], 2);
    double share = 0.0;
    for (const auto& [kind, part] : figures["obstacleShare"].items()) {
        share += part.get<double>();
    }
    // The shares are fractions of one whole. Adding them up in floating point can miss 1 by a tiny
    // rounding error, hence the tolerance.
    EXPECT_NEAR(share, 1.0, 1e-9);
}

// Durations, waits and outliers: careful levels with the newer fields (a win, a level the game
// gave up on, a run the runner killed), ten center levels of 10 to 100 s and one of an older game
// that does not say how long it took, in another cohort.
TEST_F(BalanceReportTest, ThePageFiguresTheDurationsWaitsAndOutliersOfItsLevels) {
    // Builds a line with just the older fields: no seconds, waits, peak or replay, and no settled
    // value in the ledger. The newer fields are added by update() afterwards. A score of 50, the
    // first goal, earns one star, and a lower one none.
    const auto played = [](const std::string& policy, int seed, int level, int score,
                           const std::string& result) {
        return nlohmann::json{{"seed", seed},
                              {"cohort", ""},
                              {"policy", policy},
                              {"played", 1},
                              {"level", level},
                              {"result", result},
                              {"score", score},
                              {"balls", score},
                              {"stars", score >= 50 ? 1 : 0},
                              {"steps", 4},
                              {"goals", {50, 125, 200}},
                              {"ledger", {{"start", 10}, {"final", score}}}};
    };
    nlohmann::json win = played("careful", 1, 1, 300, "win");
    // update() replaces fields that exist and adds those that do not, so the single star given for
    // a score of 300 becomes 3.
    win.update({{"stars", 3},
                {"seconds", 45.5},
                {"after_third_star", 12.0},
                {"peak_balls", 120},
                {"longest_wait", 3.5},
                {"pour_waits", {1.0, 2.0, 4.0}},
                {"replay", "--autoplay --level-seed 11 --levels 1"}});
    win["ledger"]["settled"] = 20;
    // Its 600.5 seconds lie just above ten minutes, so it is the one level counted in
    // over10Minutes. The null says that the third star was not reached.
    nlohmann::json stuck = played("careful", 2, 2, 20, "stuck");
    stuck.update({{"stars", 0},
                  {"seconds", 600.5},
                  {"after_third_star", nullptr},
                  {"peak_balls", 40},
                  {"longest_wait", 590.0},
                  {"pour_waits", {0.5}},
                  {"replay", "--autoplay --level-seed 22 --levels 1"}});
    // This line has no level, score or seconds. It must count as a level and as stuck, yet stay
    // out of the means and medians.
    const nlohmann::json killed = {{"result", "stuck"},
                                   {"seed", 3},
                                   {"policy", "careful"},
                                   {"cohort", ""},
                                   {"replay", "--autoplay --seed 3 --levels 1"}};
    std::vector<nlohmann::json> lines = {win, stuck, killed};
    for (int k = 1; k <= 10; ++k) {
        // Odd k plays level 2 and even k level 1. Scores and seconds both run from 10 to 100, and
        // k from 5 to 10 gives six wins.
        nlohmann::json level =
            played("center", 100 + k, 1 + k % 2, 10 * k, k >= 5 ? "win" : "lose");
        level.update({{"seconds", 10.0 * k},
                      {"after_third_star", nullptr},
                      {"peak_balls", 5 * k},
                      {"longest_wait", 1.0 * k},
                      {"pour_waits", {1.0 * k}},
                      {"replay", "--autoplay --level-seed " + std::to_string(k)}});
        lines.push_back(level);
    }
    nlohmann::json older = played("center", 200, 1, 90, "win");
    older["cohort"] = "AB_StarsThersholds_Harder1";
    lines.push_back(older);
    const std::filesystem::path levels = scratch / "levels.jsonl";
    WriteLines(levels, lines);

    const std::filesystem::path page = scratch.Artifacts() / "balance_report_durations.html";
    const GameRun report =
        BalanceReport(levels.string() + " --binary bin/game -o " + page.string());
    ASSERT_EQ(report.status, 0) << report.output;
    const nlohmann::json figures = FiguresOf(page);
    ASSERT_FALSE(figures.is_null()) << "the page embeds its figures";

    const nlohmann::json& careful = figures["byPolicy"]["careful"];
    EXPECT_EQ(careful["levels"], 3) << "the killed run counts as a level";
    EXPECT_DOUBLE_EQ(careful["winRate"].get<double>(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(careful["meanScore"].get<double>(), 160.0) << "the killed run has no score";
    // With two timed levels, the median is the midpoint: (45.5 + 600.5) / 2 = 323.
    EXPECT_DOUBLE_EQ(careful["medianSeconds"].get<double>(), 323.0);
    EXPECT_DOUBLE_EQ(careful["worstSeconds"].get<double>(), 600.5);
    // The waits of all careful levels are pooled before the median is taken: 0.5, 1, 2 and 4 give
    // 1.5. Averaging the two levels' own medians, 2 and 0.5, would give 1.25.
    EXPECT_DOUBLE_EQ(careful["medianPourWait"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(careful["worstPourWait"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(careful["medianAfterThirdStar"].get<double>(), 12.0);
    EXPECT_DOUBLE_EQ(careful["worstLongestWait"].get<double>(), 590.0);
    EXPECT_EQ(careful["worstPeakBalls"], 120);
    EXPECT_EQ(careful["stuck"], 2);
    EXPECT_EQ(careful["over10Minutes"], 1);

    const nlohmann::json& center = figures["byPolicy"]["center"];
    EXPECT_EQ(center["levels"], 11);
    EXPECT_DOUBLE_EQ(center["winRate"].get<double>(), 7.0 / 11.0);
    // The older level's 90 joins the ten scores, so the sixth of eleven sorted values is the
    // median: 10, 20, 30, 40, 50, 60.
    EXPECT_DOUBLE_EQ(center["medianScore"].get<double>(), 60.0);
    EXPECT_DOUBLE_EQ(center["medianSeconds"].get<double>(), 55.0) << "the older level has none";
    // The percentile is a value from the list, the ninth of ten. Interpolating between 90 and 100
    // would give 91.
    EXPECT_DOUBLE_EQ(center["p90Seconds"].get<double>(), 90.0);
    EXPECT_DOUBLE_EQ(center["worstSeconds"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(center["medianPourWait"].get<double>(), 5.5);
    EXPECT_TRUE(center["medianAfterThirdStar"].is_null()) << "no center level took three stars";
    EXPECT_EQ(center["stuck"], 0);
    // The center scores add up to 550 + 90 = 640 over 11 levels, so the ratio is 2.75. Within the
    // (none) cohort the older level drops out and the center mean is 55.
    EXPECT_DOUBLE_EQ(figures["carefulToCenter"].get<double>(), 160.0 / (640.0 / 11.0));
    EXPECT_DOUBLE_EQ(figures["byCohort"]["(none)"]["carefulToCenter"].get<double>(), 160.0 / 55.0);
    // The cohort has a center level but no careful one, so there is no ratio to give and the
    // figure is null, not 0.
    EXPECT_TRUE(figures["byCohort"]["AB_StarsThersholds_Harder1"]["carefulToCenter"].is_null());
    EXPECT_EQ(figures["ledger"]["settled"], 20) << "older ledgers count no settled value";

    const nlohmann::json& byLevel = figures["byLevel"]["center"];
    // Level 1 holds the five even k and the older level. Of these, k = 6, 8, 10 and the older one
    // are wins, which makes 4 of 6.
    EXPECT_EQ(byLevel["1"]["levels"], 6);
    EXPECT_DOUBLE_EQ(byLevel["1"]["winRate"].get<double>(), 4.0 / 6.0);
    EXPECT_DOUBLE_EQ(byLevel["2"]["meanScore"].get<double>(), 50.0);
    EXPECT_EQ(figures["byLevel"]["careful"].size(), 2u) << "the killed run has no level number";

    const nlohmann::json& longest = figures["outliers"]["longest"];
    // Twelve levels have a time, but the list stops at ten. In order they are 600.5, 100, 90, 80,
    // 70, 60, 50, 45.5, 40 and 30, so the careful win comes eighth.
    ASSERT_EQ(longest.size(), 10u);
    EXPECT_EQ(longest[0]["command"],
              "bin/game --headless --data-dir $(mktemp -d) --autoplay --level-seed 22 --levels 1");
    EXPECT_EQ(longest[1]["seed"], 110);
    EXPECT_DOUBLE_EQ(longest[7]["seconds"].get<double>(), 45.5);
    EXPECT_DOUBLE_EQ(longest[9]["seconds"].get<double>(), 30.0);
    const nlohmann::json& crowded = figures["outliers"]["mostBalls"];
    ASSERT_EQ(crowded.size(), 10u);
    EXPECT_EQ(crowded[0]["peakBalls"], 120);
    EXPECT_EQ(crowded[1]["peakBalls"], 50);
    const nlohmann::json& stuckOnes = figures["outliers"]["stuck"];
    ASSERT_EQ(stuckOnes.size(), 2u);
    // The killed run's command is built from its own replay text, which goes by the run seed
    // because its line has no level seed.
    EXPECT_EQ(stuckOnes[1]["command"],
              "bin/game --headless --data-dir $(mktemp -d) --autoplay --seed 3 --levels 1");

    const GameRun summary = BalanceReport(levels.string() + " --summary");
    ASSERT_EQ(summary.status, 0) << summary.output;
    // The three numbers are the median, the 90th percentile and the worst time. With two values
    // the last two are the same.
    EXPECT_NE(summary.output.find("323.0/600.5/600.5"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("55.0/90.0/100.0"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("careful/center mean score: 2.75"), std::string::npos)
        << summary.output;
    EXPECT_NE(summary.output.find("AB_StarsThersholds_Harder1"), std::string::npos)
        << "two cohorts: a table per cohort too\n"
        << summary.output;
    EXPECT_EQ(summary.output.find("<"), std::string::npos) << "plain text, no page";
}

TEST_F(BalanceReportTest, AFileThatIsNotAReportIsRefusedWithItsPlace) {
    const std::string good = R"({"result": "lose", "score": 0, "stars": 0, "cohort": "", )"
                             R"("policy": "careful", "ledger": {}})";
    // The bad lines are an object lacking fields, an array, text that is not JSON, and a stuck
    // line without the policy, cohort and replay that the killed run above has.
    for (const std::string bad : {R"({"result": "win"})", R"([1, 2])", "level=1 result=win",
                                  R"({"result": "stuck", "seed": 3})"}) {
        const std::filesystem::path file = scratch / "bad.jsonl";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the script reads it. Each pass overwrites the file of the one before.
        std::ofstream(file) << good << "\n" << bad << "\n";
        const GameRun report =
            BalanceReport(file.string() + " -o " + (scratch / "x.html").string());
        EXPECT_NE(report.status, 0) << bad;
        EXPECT_NE(report.output.find("bad.jsonl:2: not a level line"), std::string::npos)
            << bad << ": " << report.output;
    }
}
