#pragma once

#include <cstdint>
#include <map>
#include <string>

// One autoplayed level, for the designer's balance report: how it was played, how it ended,
// where its value went and what it held. Written as one JSON object a line (JSON Lines).
struct LevelReport {
    std::uint64_t seed = 0; // the run's (--seed)
    std::string cohort;     // empty: none
    std::string policy;     // "careful" or "center"
    int played = 0;         // 1 for the run's first level, 2 for the next...
    int level = 0;          // the level number played (a retry plays the same number again)
    bool won = false;
    int score = 0;
    int balls = 0; // balls the final bucket counted
    int stars = 0;
    int steps = 0;
    int goals[3] = {};
    // The value ledger: start + added + multiplied - subtracted - lost - resting = final.
    int start = 0;
    int added = 0;
    int multiplied = 0;
    int subtracted = 0;
    int lost = 0;
    int resting = 0;
    int final = 0;
    // Obstacles the level was built with, by kind (as the level dump names them).
    std::map<std::string, int> obstacles;
    // The seed the level was built from (LevelSeed), and the arguments of cascade that play
    // this level again on its own, without --headless ("--autoplay --autoplay-policy careful
    // --start-level 7 --level-seed 123456 --levels 1").
    int levelSeed = 0;
    std::string replay;

    // The arguments of `replay` for a level: the policy, the cohort unless empty, the level
    // number and its seed.
    static std::string ReplayArguments(const std::string& policy, const std::string& cohort,
                                       int level, int levelSeed);

    // The report as one line of JSON, without the line end; keys as the fields are named
    // ("level_seed" for levelSeed), "result" for won ("win" or "lose").
    std::string ToJsonLine() const;
};
