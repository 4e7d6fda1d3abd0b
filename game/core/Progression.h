#pragma once

// The player's place in the game: level, world and level within the world, kept in the
// settings store. A property P reads with P() and writes with P(value). Reading a value that
// was never written writes its default (1) first. Writing another level than the saved one
// forgets the stored level seed (LevelSeed): the new level gets a layout of its own.
class Progression {
public:
    static constexpr int c_DefaultLevel = 1;

    static int Level();
    static void Level(int value);
    static int LevelInsideWorld();
    static void LevelInsideWorld(int value);
    static int World();
    static void World(int value);

    // How many levels the current world has: 5 in worlds 1 and 2, rising to 8 from world 7.
    static int NbrLevelInThisWorld();

    static void LevelUp() { Level(Level() + 1); }
    static void WorldUp() { World(World() + 1); }
    // One level further in the world, after a win; past the world's last level, the next
    // world begins at its first.
    static void AdvanceInWorld();
    static void ResetLevel() { Level(c_DefaultLevel); }
};
