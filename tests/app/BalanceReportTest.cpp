// The balance report: --report writes one JSON object per level, and scripts/balance-report
// turns such files into a page whose figures agree with them.
#include "GameRun.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BalanceReportTest : public ::testing::Test {
protected:
    std::string DataDir() const { return "--data-dir " + (scratch / "data").string(); }
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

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
        if (line.rfind("level=", 0) == 0) {
            levelLines.push_back(line);
        }
    }
    std::ifstream file(report);
    std::vector<nlohmann::json> levels;
    for (std::string line; std::getline(file, line);) {
        levels.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(levelLines.size(), 2u) << run.output;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& level = levels[i];
        const nlohmann::json& goals = level["goals"];
        const std::string expected =
            "level=" + std::to_string(level["level"].get<int>()) +
            " result=" + level["result"].get<std::string>() +
            " score=" + std::to_string(level["score"].get<int>()) +
            " balls=" + std::to_string(level["balls"].get<int>()) +
            " stars=" + std::to_string(level["stars"].get<int>()) +
            " steps=" + std::to_string(level["steps"].get<int>()) +
            " goals=" + std::to_string(goals[0].get<int>()) + "/" +
            std::to_string(goals[1].get<int>()) + "/" + std::to_string(goals[2].get<int>()) +
            " level_seed=" + std::to_string(level["level_seed"].get<int>());
        EXPECT_EQ(levelLines[i], expected);
        EXPECT_EQ(level["replay"],
                  "--autoplay --autoplay-policy careful --cohort "
                  "AB_StarsThersholds_Easier1 --start-level " +
                      std::to_string(level["level"].get<int>()) + " --level-seed " +
                      std::to_string(level["level_seed"].get<int>()) + " --levels 1");
        EXPECT_EQ(level["seed"], 12);
        EXPECT_EQ(level["played"], static_cast<int>(i) + 1);
        EXPECT_EQ(level["cohort"], "AB_StarsThersholds_Easier1");
        EXPECT_EQ(level["policy"], "careful");
        const nlohmann::json& ledger = level["ledger"];
        EXPECT_EQ(ledger["start"].get<int>() + ledger["added"].get<int>() +
                      ledger["multiplied"].get<int>() - ledger["subtracted"].get<int>() -
                      ledger["lost"].get<int>() - ledger["resting"].get<int>(),
                  ledger["final"].get<int>());
        int obstacles = 0;
        for (const auto& [kind, count] : level["obstacles"].items()) {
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
        if (line.rfind("level=", 0) == 0 || line.rfind("ledger ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Each line's replay, run alone on a fresh store, builds the same level and plays it the same:
// the two wins, the loss and its retry of seed 4, played first in a run or after others.
TEST_F(BalanceReportTest, EachLinesReplayPlaysThatLevelAgainOnItsOwn) {
    const std::filesystem::path report = scratch / "run.jsonl";
    const std::filesystem::path lastDump = scratch / "last_level.json";
    const GameRun run =
        RunGame("--headless --autoplay --levels 4 --seed 4 --report " + report.string() +
                " --dump-level " + lastDump.string() + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> played = ResultLines(run.output);
    const std::vector<nlohmann::json> levels = ReadLines(report);
    ASSERT_EQ(levels.size(), 4u);
    ASSERT_EQ(played.size(), 8u) << run.output;
    EXPECT_EQ(levels[3]["level"], levels[2]["level"]) << "the third level is lost and retried";
    EXPECT_EQ(levels[3]["level_seed"], levels[2]["level_seed"]) << "on the same layout";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::filesystem::path dump = scratch / ("replay" + std::to_string(i) + ".json");
        const GameRun replay = RunGame("--headless " + levels[i]["replay"].get<std::string>() +
                                       " --dump-level " + dump.string() + " --data-dir " +
                                       (scratch / ("replay" + std::to_string(i))).string());
        ASSERT_EQ(replay.status, 0) << replay.output;
        const std::vector<std::string> replayed = ResultLines(replay.output);
        ASSERT_EQ(replayed.size(), 2u) << replay.output;
        EXPECT_EQ(replayed[0], played[2 * i]) << levels[i]["replay"];
        EXPECT_EQ(replayed[1], played[2 * i + 1]) << levels[i]["replay"];
        if (i + 1 == levels.size()) {
            EXPECT_EQ(ReadText(dump), ReadText(lastDump)) << "the same level, piece for piece";
        }
    }
}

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
    ASSERT_EQ(RunGame("--headless --autoplay --autoplay-policy center --levels 2 --seed 9 "
                      "--cohort AB_StarsThersholds_Harder1 --report " +
                      center.string() + " " + DataDir())
                  .status,
              0);
    const std::filesystem::path page = scratch.Artifacts() / "balance_report.html";
    const GameRun report =
        RunCommand(std::string(CASCADE_SCRIPTS) + "/balance-report " + careful.string() + " " +
                   center.string() + " -o " + page.string());
    ASSERT_EQ(report.status, 0) << report.output;

    std::ifstream file(page);
    const std::string html((std::istreambuf_iterator<char>(file)), {});
    const std::string open = "<script id=\"figures\" type=\"application/json\">";
    const std::size_t from = html.find(open);
    ASSERT_NE(from, std::string::npos) << "the page embeds its figures";
    const std::size_t to = html.find("</script>", from);
    const nlohmann::json figures =
        nlohmann::json::parse(html.substr(from + open.size(), to - from - open.size()));
    EXPECT_NE(html.find("<img"), std::string::npos) << "the page has its plots";

    std::vector<nlohmann::json> levels = ReadLines(careful);
    for (const nlohmann::json& level : ReadLines(center)) {
        levels.push_back(level);
    }
    int wins = 0;
    int stars = 0;
    int multiplied = 0;
    for (const nlohmann::json& level : levels) {
        wins += level["result"] == "win" ? 1 : 0;
        stars += level["stars"].get<int>();
        multiplied += level["ledger"]["multiplied"].get<int>();
    }
    EXPECT_EQ(figures["levels"], 4);
    EXPECT_DOUBLE_EQ(figures["winRate"].get<double>(), wins / 4.0);
    EXPECT_DOUBLE_EQ(figures["meanStars"].get<double>(), stars / 4.0);
    EXPECT_EQ(figures["ledger"]["multiplied"], multiplied);
    EXPECT_EQ(figures["byPolicy"]["careful"]["levels"], 2);
    EXPECT_EQ(figures["byPolicy"]["center"]["levels"], 2);
    EXPECT_EQ(figures["byCohort"]["AB_StarsThersholds_Harder1"]["levels"], 2);
    EXPECT_EQ(figures["byCohort"]["(none)"]["levels"], 2);
    double share = 0.0;
    for (const auto& [kind, part] : figures["obstacleShare"].items()) {
        share += part.get<double>();
    }
    EXPECT_NEAR(share, 1.0, 1e-9);
}

TEST_F(BalanceReportTest, AFileThatIsNotAReportIsRefusedWithItsPlace) {
    const std::filesystem::path bad = scratch / "bad.jsonl";
    std::ofstream(bad) << "{\"result\": \"win\"}\n";
    const GameRun report = RunCommand(std::string(CASCADE_SCRIPTS) + "/balance-report " +
                                      bad.string() + " -o " + (scratch / "x.html").string());
    EXPECT_NE(report.status, 0);
    EXPECT_NE(report.output.find("bad.jsonl:1: not a level line"), std::string::npos)
        << report.output;
}
