/*
 * Packs one level's result into a JSON object, with the value ledger nested as an object of its
 * own.
 */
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
    };
    // Called without an indent, dump() breaks no lines and escapes newlines inside strings; keys
    // come out sorted, not in the order above.
    return line.dump();
}
