/*
 * Shakes a node by sampling smooth noise over time and writing the result as its local position. A
 * class-wide countdown, set by the static calls, supplies both duration and strength; each
 * unpaused frame shortens it, then scales two noise samples by what is left.
 */
#include "game/feedback/ShakeCam.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Gradient noise on a fixed permutation: the same field on every platform.
constexpr std::array<std::uint8_t, 256> c_Permutation = [] {
    std::array<std::uint8_t, 256> table{};
    std::uint32_t state = 0x2545F491u;
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    // Shuffles by swapping each entry with one at or below it, so every value from 0 to 255 stays
    // present exactly once.
    for (std::size_t i = table.size() - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const std::size_t j = (state >> 8) % (i + 1);
        const std::uint8_t swap = table[i];
        table[i] = table[j];
        table[j] = swap;
    }
    return table;
}();

// The masks keep both lookups inside the table, negative cells included (-1 becomes 255), so the
// pattern repeats every 256 cells.
int Hash(int x, int y) {
    return c_Permutation[static_cast<std::size_t>(
        (c_Permutation[static_cast<std::size_t>(x & 255)] + y) & 255)];
}

float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

} // namespace

// Blends the slopes of the four surrounding cell corners, with faded weights so that cells join
// smoothly. At a whole-number point the nearest corner contributes 0, which gives exactly 0.5.
float ShakeCam::Noise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float bottom =
        engine::Lerp(Gradient(Hash(ix, iy), dx, dy), Gradient(Hash(ix + 1, iy), dx - 1.0f, dy), u);
    const float top = engine::Lerp(Gradient(Hash(ix, iy + 1), dx, dy - 1.0f),
                                   Gradient(Hash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f), u);
    // The 2D gradient noise lies within about +-1; mapped to [0, 1] around 0.5.
    return engine::Clamp01(engine::Lerp(bottom, top, v) * 0.5f + 0.5f);
}

void ShakeCam::OnFirstFrame() {
    coefShake = 0.0f;
}

void ShakeCam::OnUpdate() {
    const engine::Time& time = engine::Engine::Get().GetTime();
    const float scale = time.GetTimeScale();
    // Paused: the shake holds where it is (its clock runs in real seconds through the scale).
    if (scale <= 0.0f) {
        return;
    }
    engine::Vec3 offset;
    if (coefShake > 0.0f) {
        coefShake -= time.GetDeltaTime() / scale;
        const float u = time.GetTime() * 5.0f / scale;
        // With 0.5 seconds left the amplitude is 1, and noise centred on zero moves the node at
        // most 0.5 units each way. The clamp also covers a countdown that has just gone below
        // zero.
        const float amplitude = 2.0f * std::clamp(coefShake, 0.0f, 1.0f);
        offset = {(Noise(u, 0.0f) - 0.5f) * amplitude, (Noise(u, 21.0f) - 0.5f) * amplitude, 0.0f};
    } else {
        coefShake = 0.0f;
    }
    if (engine::GameObject* node = N_Shake.Get()) {
        node->GetTransform().SetLocalPosition(offset);
    }
}
