#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {

// The value a tween animates, up to four components wide: a float (x), a vector (x, y, z) or
// a colour (x, y, z, w = r, g, b, a). Unused components stay 0.
struct TweenValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr TweenValue Of(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static constexpr TweenValue Of(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static constexpr TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }
    constexpr Vec3 AsVec3() const { return {x, y, z}; }
    constexpr Color AsColor() const { return {x, y, z, w}; }

    // Component-wise; exactly `a` at t = 0 and exactly `b` at t = 1.
    static constexpr TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
        const float u = 1.0f - t;
        return {a.x * u + b.x * t, a.y * u + b.y * t, a.z * u + b.z * t, a.w * u + b.w * t};
    }
};

// How a tween reaches the property it animates on its target object. Both are called only
// while the target lives, with the target itself.
struct TweenTrack {
    // Reads the current value (the start of a tween, the end of a From tween). Null when the
    // start value is always given, as for Float.
    using Reader = TweenValue (*)(Object& target);
    // Writes a value, touching only what the tween animates (one axis, the alpha).
    using Writer = std::function<void(Object& target, const TweenValue& value)>;

    Reader read = nullptr;
    Writer write;
    // The components are angles in degrees: the value read is moved by whole turns so that
    // each axis takes the shortest way (at most half a turn) between the two ends.
    bool shortestAngles = false;
};

} // namespace engine
