#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace engine {

// The process-wide uniform generator behind every random choice of the game.
//
// Draw rules: `Range(float a, float b)` includes both bounds; `Range(int a, int b)` includes a
// and excludes b (and answers a when b <= a); `Chance(p)` is a float draw in [0, 1] strictly
// below p. The sequence for a given seed is the same on every platform and compiler.
//
// It starts from an unpredictable seed. The game seeds it in one place, at the start of each
// level build, with that level's seed; `--seed` and tests call `Seed` too. Tests can also script
// the next draws exactly with `Script`: each scripted value is the result of the next draw (a float
// draw returns it as is, an int draw truncates it, a chance compares it with p), and must lie
// within the bounds of that draw.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // The seed the generator started from: the last one given to Seed, else the unpredictable
    // one it picked itself. Seeding a run with it replays the run from its start.
    static std::uint64_t GetSeed();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static bool Chance(float p);
    // A float draw in [0, 1].
    static float Value();

    static void Script(std::initializer_list<float> nextDraws);
    static bool HasScriptedDraws();
    static void ClearScript();

private:
    static std::uint64_t NextBits();
};

} // namespace engine
