#pragma once

// Reports the start and end of each game to the publisher's analytics.
class AnalyticsManagerPerso {
public:
    static void startGame(int _Level);
    static void gameOver(int _Level, int _Score);
    static void levelPassed(int _Level, int _Score);
};
