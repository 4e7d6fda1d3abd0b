#pragma once

namespace engine {

// The easing curves: stateless maps from linear progress k in [0, 1] to eased progress.
//
// Every curve gives 0 at k = 0 and 1 at k = 1. In curves start slowly, Out curves end slowly,
// InOut curves do both, meeting at 0.5 halfway. Back and Elastic leave [0, 1] on the way.
// Inputs outside [0, 1] are not clamped.
struct Easing {
    static float Linear(float k);

    struct Quadratic { // k^2
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Cubic { // k^3
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic { // k^4
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic { // k^5
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal { // a quarter (In, Out) or half (InOut) cosine wave
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential { // 2^(10 (k - 1)); exactly 0 and 1 at the ends
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular { // a quarter circle
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic { // a decaying spring: amplitude 1, period 0.4; exactly 0 and 1 at the ends
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back { // pulls back (In) or overshoots (Out) by about 10 %
        // The overshoot of In and Out, and the larger one InOut uses (s × 1.525).
        static constexpr float s = 1.70158f;
        static constexpr float s2 = 2.5949095f;
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce { // a ball dropped on the floor: four arcs of decreasing height
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
};

} // namespace engine
