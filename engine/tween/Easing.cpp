/*
 * Turns linear progress k, from 0 to 1, into eased progress over the same span, with plain
 * arithmetic and no state between calls. In shapes a curve directly, and Out is that curve turned
 * about its centre, 1 - In(1 - k). InOut squeezes an In into the first half and an Out into the
 * second, each at half height, so they meet at 0.5. Nothing clamps k, and Elastic and Back results
 * leave [0, 1] along the way.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

// Elastic: one oscillation every c_Period of k, phase-shifted so the curve starts at rest.
constexpr float c_Period = 0.4f;
// A quarter period is an angle of pi / 2, so the sine is -1 at k = 0 and Out begins at 1 - 1 = 0.
constexpr float c_Phase = c_Period / 4.0f;
constexpr float c_Omega = 2.0f * c_Pi / c_Period;

} // namespace

float Easing::Linear(float k) {
    return k;
}

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return 1.0f - (k - 1.0f) * (k - 1.0f);
}
float Easing::Quadratic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k;
    }
    // k = 0.75 arrives here as 1.5 and becomes -0.5, giving 0.5 * (2 - 0.25) = 0.875. Even powers
    // lose the sign and are subtracted from 2; odd powers keep it and are added.
    k -= 2.0f;
    return 0.5f * (2.0f - k * k);
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    k -= 1.0f;
    return k * k * k + 1.0f;
}
float Easing::Cubic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k * k;
    }
    k -= 2.0f;
    return 0.5f * (k * k * k + 2.0f);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    k -= 1.0f;
    return 1.0f - k * k * k * k;
}
float Easing::Quartic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k * k * k;
    }
    k -= 2.0f;
    return 0.5f * (2.0f - k * k * k * k);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    k -= 1.0f;
    return k * k * k * k * k + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k * k * k * k;
    }
    k -= 2.0f;
    return 0.5f * (k * k * k * k * k + 2.0f);
}

float Easing::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * c_Pi / 2.0f);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * c_Pi / 2.0f);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1.0f - std::cos(c_Pi * k));
}

float Easing::Exponential::In(float k) {
    // The power alone gives 1/1024 at k = 0, so the start is pinned to exactly 0.
    return k == 0.0f ? 0.0f : std::pow(1024.0f, k - 1.0f);
}
float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * std::pow(1024.0f, k - 1.0f);
    }
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (k - 1.0f)));
}

float Easing::Circular::In(float k) {
    // A k beyond 1 makes the root's argument negative and the result NaN.
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Easing::Circular::Out(float k) {
    k -= 1.0f;
    return std::sqrt(1.0f - k * k);
}
float Easing::Circular::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return -0.5f * (std::sqrt(1.0f - k * k) - 1.0f);
    }
    k -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - k * k) + 1.0f);
}

// The spring formulas miss 0 and 1 at the ends by 2^-10; the ends are pinned.
float Easing::Elastic::In(float k) {
    if (k == 0.0f || k == 1.0f) {
        return k;
    }
    return -std::pow(2.0f, 10.0f * (k - 1.0f)) * std::sin((k - 1.0f - c_Phase) * c_Omega);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f || k == 1.0f) {
        return k;
    }
    return std::pow(2.0f, -10.0f * k) * std::sin((k - c_Phase) * c_Omega) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    if (k == 0.0f || k == 1.0f) {
        return k;
    }
    k *= 2.0f;
    if (k < 1.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * (k - 1.0f)) *
               std::sin((k - 1.0f - c_Phase) * c_Omega);
    }
    return 0.5f * std::pow(2.0f, -10.0f * (k - 1.0f)) * std::sin((k - 1.0f - c_Phase) * c_Omega) +
           1.0f;
}

// Negative while (s + 1) * k is below s; at k = 1 the bracket comes to 1 for any s.
float Easing::Back::In(float k) {
    return k * k * ((s + 1.0f) * k - s);
}
float Easing::Back::Out(float k) {
    k -= 1.0f;
    return k * k * ((s + 1.0f) * k + s) + 1.0f;
}
// Both halves must share s2: it cancels at the middle, where each gives 0.5.
float Easing::Back::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * (k * k * ((s2 + 1.0f) * k - s2));
    }
    k -= 2.0f;
    return 0.5f * (k * k * ((s2 + 1.0f) * k + s2) + 2.0f);
}

float Easing::Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
// Four parabolas that meet at 1. The factor is 2.75 squared, so the first reaches 1 at k = 1 /
// 2.75; there the second gives 0.25 + 0.75 = 1.
float Easing::Bounce::Out(float k) {
    constexpr float c_Factor = 7.5625f;
    if (k < 1.0f / 2.75f) {
        return c_Factor * k * k;
    }
    if (k < 2.0f / 2.75f) {
        k -= 1.5f / 2.75f;
        return c_Factor * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return c_Factor * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return c_Factor * k * k + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) {
        return In(k * 2.0f) * 0.5f;
    }
    return Out(k * 2.0f - 1.0f) * 0.5f + 0.5f;
}

} // namespace engine
