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

    // The report as one line of JSON, without the line end; keys as the fields are named,
    // "result" for won ("win" or "lose").
    std::string ToJsonLine() const;
};
