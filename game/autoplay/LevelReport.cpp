#include "game/autoplay/LevelReport.h"

#include <nlohmann/json.hpp>

std::string LevelReport::ToJsonLine() const {
    const nlohmann::json line = {
        {"seed", seed},
        {"cohort", cohort},
        {"policy", policy},
        {"played", played},
        {"level", level},
        {"result", won ? "win" : "lose"},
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
          {"final", final}}},
        {"obstacles", obstacles},
        {"level_seed", levelSeed},
        {"replay", replay},
    };
    return line.dump();
}

std::string LevelReport::ReplayArguments(const std::string& policy, const std::string& cohort,
                                         int level, int levelSeed) {
    std::string arguments = "--autoplay --autoplay-policy " + policy;
    if (!cohort.empty()) {
        arguments += " --cohort " + cohort;
    }
    return arguments + " --start-level " + std::to_string(level) + " --level-seed " +
           std::to_string(levelSeed) + " --levels 1";
}
