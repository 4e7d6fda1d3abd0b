/*
 * Draws come from one generator, built at first use and shared by all the static calls. A queued
 * scripted value is taken first; only without one does the 256-bit state advance, so scripted
 * draws leave the seeded sequence where it was. Seed restarts that sequence and drops the script,
 * so a script must be queued after seeding.
 */
#include "engine/core/Random.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {

// xoshiro256**: fast, small and specified bit for bit, unlike the standard distributions.
struct Generator {
    std::uint64_t s[4] = {};
    std::deque<float> script;
    std::uint64_t seed = 0;

    // Adds an odd constant, then mixes reversibly, so four calls in a row give four different
    // words and the xoshiro state cannot be all zero, a state it would never leave.
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    void Seed(std::uint64_t from) {
        // Kept before the loop, since SplitMix advances `from` with each word.
        seed = from;
        for (std::uint64_t& word : s) {
            word = SplitMix(from);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& generator() {
    static Generator instance = [] {
        Generator g;
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        g.Seed((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now);
        return g;
    }();
    return instance;
}

bool popScripted(float& value) {
    Generator& g = generator();
    if (g.script.empty()) {
        return false;
    }
    value = g.script.front();
    g.script.pop_front();
    return true;
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    generator().Seed(seed);
    generator().script.clear();
}

std::uint64_t Random::GetSeed() {
    return generator().seed;
}

std::uint64_t Random::NextBits() {
    return generator().Next();
}

float Random::Value() {
    float scripted;
    if (popScripted(scripted)) {
        assert(scripted >= 0.0f && scripted <= 1.0f && "scripted draw outside [0, 1]");
        return scripted;
    }
    // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 can come out.
    const auto bits = static_cast<std::uint32_t>(NextBits() >> 40);
    // A float holds 24 bits exactly: all zeros give 0, all ones give 16777215 / 16777215 = 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    float scripted;
    if (popScripted(scripted)) {
        assert(scripted >= std::fmin(min, max) && scripted <= std::fmax(min, max) &&
               "scripted draw outside the float range asked for");
        return scripted;
    }
    // Answered without a draw, so an empty range does not advance the sequence.
    if (min == max) {
        return min;
    }
    const float t = Value();
    // One explicit fused multiply-add: compilers that would fuse it on their own on some
    // platforms cannot then make the same seed draw differently there.
    const float value = std::fma(max - min, t, min);
    // Rounding must not step outside the bounds that were asked for.
    return std::fmin(std::fmax(value, std::fmin(min, max)), std::fmax(min, max));
}

int Random::Range(int min, int max) {
    float scripted;
    if (popScripted(scripted)) {
        // Truncates toward zero, so a scripted 2.9 draws 2.
        const int value = static_cast<int>(scripted);
        assert((max <= min ? value == min : (value >= min && value < max)) &&
               "scripted draw outside the int range asked for");
        return value;
    }
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits because max - min can overflow an int. With min 3 and max 7 the span is
    // 4; top bits 0x80000000 times 4, shifted right by 32, give 2, so the result is 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto [0, span) (span < 2^32) without a modulo.
    const std::uint64_t offset = ((NextBits() >> 32) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(offset));
}

bool Random::Chance(float p) {
    // Takes a draw whatever p is, so p does not affect where the sequence goes next.
    return Range(0.0f, 1.0f) < p;
}

void Random::Script(std::initializer_list<float> nextDraws) {
    generator().script.insert(generator().script.end(), nextDraws.begin(), nextDraws.end());
}

bool Random::HasScriptedDraws() {
    return !generator().script.empty();
}

void Random::ClearScript() {
    generator().script.clear();
}

} // namespace engine
