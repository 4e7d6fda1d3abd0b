#pragma once

#include "game/core/SingletonMB.h"

// The game controller, which runs one level from the menu to the end of the game. So far it
// holds its class-wide counters, which survive scene loads and which the game-state machine
// reports to analytics; the steps, stars and the end-of-game rule come with the level.
class GameManager : public SingletonMB<GameManager> {
public:
    // The score of the current game: the value total that reached the final bucket.
    static inline int Score = 0;
    // The coin total read from the store when the menu was entered.
    static inline int Coin = 0;
};
