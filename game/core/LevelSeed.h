#pragma once

#include <optional>

// The level's identity: the seed its build starts from. The level builder seeds the process-wide
// generator with it before anything of the level is drawn, so that the same seed builds the same
// level and the play that follows draws the same numbers.
//
// While the level is not won, its seed stays in the settings store (StoreKeys::c_LevelSeed), so
// that Retry and a restart of the game build the same layout; a win (the saved level changing,
// Progression::Level) forgets it and the next level draws a fresh one. Which seed a build takes:
//   1. the first build of the run, when the command line asked for one: --level-seed's, or with
//      --seed alone a fresh draw of the seeded generator (a stored seed is then ignored);
//   2. the stored seed, when the level keeps its layout until won;
//   3. a fresh draw of the generator, stored when the level keeps its layout.
class LevelSeed {
public:
    // Seeds are ints of the store: 0 to this.
    static constexpr int c_Max = 2147483647;

    // The first level build of the run uses `seed` (--level-seed).
    static void FirstLevel(int seed);
    // The first level build of the run draws its seed from the generator as it stands, however
    // it was seeded, rather than take a stored one (--seed).
    static void FirstLevelFromGenerator();

    // For the level builder, at the start of every build: picks the level's seed in the order
    // above, stores it as the pending seed when `keepUntilWon` (and drops any stored one
    // otherwise), seeds the generator with it and answers it.
    static int BeginLevelBuild(bool keepUntilWon);
    // The seed of the last level built in this run; 0 before one.
    static int Current() { return s_Current; }

    // The stored seed of the level not yet won, if any. A stored value outside 0..c_Max is
    // dropped with a warning that names it.
    static std::optional<int> Pending();
    // Drops the stored seed: the next level build draws a fresh one.
    static void Forget();

private:
    enum class FirstBuild { AsStored, Given, FromGenerator };
    static inline FirstBuild s_FirstBuild = FirstBuild::AsStored;
    static inline int s_Given = 0;
    static inline int s_Current = 0;
};
