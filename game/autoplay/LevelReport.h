#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One autoplayed level, for the designer's balance report: how it was played, how it ended,
// where its value went and what it held. Written as one JSON object a line (JSON Lines).
struct LevelReport {
    std::uint64_t seed = 0; // the run's (--seed)
    std::string cohort;     // empty: none
    std::string policy;     // "careful" or "center"
    int played = 0;         // 1 for the run's first level, 2 for the next...
    int level = 0;          // the level number played (a retry plays the same number again)
    enum class Result { Lose, Win, Stuck };
    // Stuck: the level passed the built-in player's time limit without ending.
    Result result = Result::Lose;
    std::int64_t score = 0;
    int balls = 0; // balls the final bucket counted
    int stars = 0;
    int steps = 0;
    int goals[3] = {};
    // The value ledger: start + added + multiplied - subtracted - lost - resting - settled =
    // final, and the score is final + settled.
    std::int64_t start = 0;
    std::int64_t added = 0;
    std::int64_t multiplied = 0;
    std::int64_t subtracted = 0;
    std::int64_t lost = 0;
    std::int64_t resting = 0;
    std::int64_t final = 0;
    std::int64_t settled = 0;
    // Obstacles the level was built with, by kind (as the level dump names them).
    std::map<std::string, int> obstacles;
    // The seed the level was built from (LevelSeed), and the arguments of cascade that play
    // this level again on its own, without --headless ("--autoplay --autoplay-policy careful
    // --start-level 7 --level-seed 123456 --levels 1").
    int levelSeed = 0;
    std::string replay;
    // The pace, in seconds of the clock a player lives by: from the first frame of play (the
    // game started and the first step begun) to the result, from the third star to the result (none
    // without one), the longest stretch in which the player could not press and next to nothing
    // moved, and for each poured step the wait from its last ball to the next press possible; and
    // the most balls in play at once.
    double seconds = 0.0;
    // When that first frame came, in seconds since the run began (for --screenshot --at).
    double startedAt = 0.0;
    std::optional<double> afterThirdStar;
    double longestWait = 0.0;
    std::vector<double> pourWaits;
    int peakBalls = 0;

    // "win", "lose" or "stuck".
    const char* ResultName() const;
    // Seconds rounded to milliseconds, as the report shows them: the same level played at any
    // time of a run reads the same, though the clock's sums round differently.
    static double Milliseconds(double seconds);

    // The arguments of `replay` for a level: the policy, the cohort unless empty, the level
    // number and its seed.
    static std::string ReplayArguments(const std::string& policy, const std::string& cohort,
                                       int level, int levelSeed);

    // The report as one line of JSON, without the line end; keys as the fields are named
    // (snake_case for the level seed and the pace), "result" as ResultName; seconds rounded to
    // milliseconds.
    std::string ToJsonLine() const;
};
