#pragma once

#include <cstdint>

// Reports the start and end of each game to the publisher's analytics.
class AnalyticsManagerPerso {
public:
    static void startGame(int _Level);
    static void gameOver(int _Level, std::int64_t _Score);
    static void levelPassed(int _Level, std::int64_t _Score);
};
