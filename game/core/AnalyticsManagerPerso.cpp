/*
 * Passes game starts and ends to the publisher service, with the level sent as text.
 */
#include "game/core/AnalyticsManagerPerso.h"

#include "services/Services.h"

#include <string>

void AnalyticsManagerPerso::startGame(int _Level) {
    services::Services::Publisher().GameStarted(std::to_string(_Level));
}

// A loss and a win differ only in the flag; the float cast rounds scores beyond 2^24, so 16777217
// becomes 16777216.
void AnalyticsManagerPerso::gameOver(int _Level, std::int64_t _Score) {
    services::Services::Publisher().GameFinished(false, static_cast<float>(_Score),
                                                 std::to_string(_Level));
}

void AnalyticsManagerPerso::levelPassed(int _Level, std::int64_t _Score) {
    services::Services::Publisher().GameFinished(true, static_cast<float>(_Score),
                                                 std::to_string(_Level));
}
