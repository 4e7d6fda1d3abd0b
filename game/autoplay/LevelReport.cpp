/*
 * Turns the record of a played level into text: one JSON line, and the argument string that plays
 * the level again. The string is built from plain arguments, so the caller stores it in the record
 * before serializing. Times are rounded only on the way out, so the fields keep full precision.
 */
#include "game/autoplay/LevelReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

double LevelReport::Milliseconds(double seconds) {
    // Scaling first keeps three decimals: 12.34567 becomes 12345.67, rounds to 12346 and ends as
    // 12.346.
    return std::round(seconds * 1000.0) / 1000.0;
}

const char* LevelReport::ResultName() const {
    switch (result) {
    case Result::Win:
        return "win";
    case Result::Stuck:
        return "stuck";
    case Result::Lose:
        break;
    }
    return "lose";
}

std::string LevelReport::ToJsonLine() const {
    // Starting from an explicit array makes a level without waits write [] instead of null.
    nlohmann::json waits = nlohmann::json::array();
    for (double wait : pourWaits) {
        waits.push_back(Milliseconds(wait));
    }
    // Braced pairs that start with a string become objects, while the three bare goals become an
    // array. A missing third star is written as null.
    const nlohmann::json line = {
        {"seed", seed},
        {"cohort", cohort},
        {"policy", policy},
        {"played", played},
        {"level", level},
        {"result", ResultName()},
        {"score", score},
        {"balls", balls},
        {"stars", stars},
        {"steps", steps},
        {"goals", {goals[0], goals[1], goals[2]}},
        {"ledger",
         {{"start", start},
          {"added", added},
          {"multiplied", multiplied},
          {"subtracted", subtracted},
          {"lost", lost},
          {"resting", resting},
          {"final", final},
          {"settled", settled}}},
        {"obstacles", obstacles},
        {"level_seed", levelSeed},
        {"replay", replay},
        {"seconds", Milliseconds(seconds)},
        {"started_at", Milliseconds(startedAt)},
        {"after_third_star",
         afterThirdStar ? nlohmann::json(Milliseconds(*afterThirdStar)) : nlohmann::json()},
        {"peak_balls", peakBalls},
        {"longest_wait", Milliseconds(longestWait)},
        {"pour_waits", waits},
    };
    // A cohort is text from outside: one that is not UTF-8 is written with U+FFFD in place of
    // its bad bytes rather than stopping the run.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string LevelReport::ReplayArguments(const std::string& policy, const std::string& cohort,
                                         int level, int levelSeed) {
    std::string arguments = "--autoplay --autoplay-policy " + policy;
    if (!cohort.empty()) {
        arguments += " --cohort " + cohort;
    }
    // Each piece brings its own leading space, so a skipped cohort leaves no gap.
    return arguments + " --start-level " + std::to_string(level) + " --level-seed " +
           std::to_string(levelSeed) + " --levels 1";
}
