/*
 * Checks the easing curves as plain functions from float to float. One table groups the three
 * variants of each family, and the tests loop over it to check properties that hold across
 * families: end points, midpoint and symmetry. A second table pins single values, which catches a
 * curve that has the right symmetry but the wrong shape. The last test looks at the joins between
 * the bounce arcs. SCOPED_TRACE names the family or point, since a failing line inside a loop
 * would not tell which curve broke.
 */
#include "game/feedback/Easing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Curve = float (*)(float);

// One row per family, holding plain function pointers so the same loop can call any curve. A new
// family added to Families() is picked up by the end point and symmetry tests, but needs its own
// rows in SpotValues.
struct Family {
    std::string name;
    Curve in;
    Curve out;
    Curve inOut;
    // Exponential shows why this matters: its spot values follow 2^(10(k - 1)), which at 0 would
    // give 2^-10, about 0.00098, far outside the tolerance, so the exact 0 cannot come from the
    // power alone.
    bool exactEnds; // promised to give exactly 0 and 1 at the ends
};

std::vector<Family> Families() {
    return {
        {"Quadratic", &Easing::Quadratic::In, &Easing::Quadratic::Out, &Easing::Quadratic::InOut,
         false},
        {"Cubic", &Easing::Cubic::In, &Easing::Cubic::Out, &Easing::Cubic::InOut, false},
        {"Quartic", &Easing::Quartic::In, &Easing::Quartic::Out, &Easing::Quartic::InOut, false},
        {"Quintic", &Easing::Quintic::In, &Easing::Quintic::Out, &Easing::Quintic::InOut, false},
        {"Sinusoidal", &Easing::Sinusoidal::In, &Easing::Sinusoidal::Out,
         &Easing::Sinusoidal::InOut, false},
        {"Exponential", &Easing::Exponential::In, &Easing::Exponential::Out,
         &Easing::Exponential::InOut, true},
        {"Circular", &Easing::Circular::In, &Easing::Circular::Out, &Easing::Circular::InOut,
         false},
        {"Elastic", &Easing::Elastic::In, &Easing::Elastic::Out, &Easing::Elastic::InOut, true},
        {"Back", &Easing::Back::In, &Easing::Back::Out, &Easing::Back::InOut, false},
        {"Bounce", &Easing::Bounce::In, &Easing::Bounce::Out, &Easing::Bounce::InOut, false},
    };
}

// For results that should equal a known constant but may carry float rounding, such as a sine
// taken at a quarter turn.
constexpr float c_Tolerance = 1e-6f;
// Identities between two curves compare values computed along different float paths.
constexpr float c_IdentityTolerance = 2e-6f;

TEST(Easing, KnownValues) {
    EXPECT_NEAR(Easing::Sinusoidal::In(0.5f), 0.2929f, 1e-4f);
    // Below zero on purpose: this family first pulls back past its start, so callers cannot assume
    // results stay within 0 and 1.
    EXPECT_NEAR(Easing::Back::In(0.5f), -0.0877f, 1e-4f);
    EXPECT_EQ(Easing::Exponential::In(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::Out(1.0f), 1.0f);
    // Compared with a few units of rounding allowed, because the last arc computes its end: 7.5625
    // × (0.125 / 2.75)² + 0.984375 = 1.
    EXPECT_FLOAT_EQ(Easing::Bounce::Out(1.0f), 1.0f);
    EXPECT_EQ(Easing::Linear(0.37f), 0.37f);
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        for (Curve curve : {family.in, family.out, family.inOut}) {
            if (family.exactEnds) {
                EXPECT_EQ(curve(0.0f), 0.0f);
                EXPECT_EQ(curve(1.0f), 1.0f);
            } else {
                EXPECT_NEAR(curve(0.0f), 0.0f, c_Tolerance);
                EXPECT_NEAR(curve(1.0f), 1.0f, c_Tolerance);
            }
        }
        // The two halves of an InOut curve join here; a wrong scale or offset in either half would
        // show as a jump away from 0.5.
        EXPECT_NEAR(family.inOut(0.5f), 0.5f, c_Tolerance);
    }
}

TEST(Easing, InMirrorsOutAndInOutIsPointSymmetric) {
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        for (float k = 0.0f; k <= 1.0f; k += 0.05f) {
            SCOPED_TRACE(k);
            // Quadratic at 0.5: In gives 0.25, Out gives 0.75, and 1 - 0.75 = 0.25.
            EXPECT_NEAR(family.in(k), 1.0f - family.out(1.0f - k), c_IdentityTolerance);
            // Quadratic at 0.25: InOut gives 0.125, and at the mirrored 0.75 it gives 0.875, so 1
            // - 0.875 = 0.125.
            EXPECT_NEAR(family.inOut(k), 1.0f - family.inOut(1.0f - k), c_IdentityTolerance);
        }
    }
}

// Values worked out by hand from each curve's definition.
struct Spot {
    std::string name;
    Curve curve;
    float k;
    float expected;
};

TEST(Easing, SpotValues) {
    // Most InOut rows follow from the other two curves: at 0.25 it is In(0.5) / 2, and at 0.75 it
    // is (1 + Out(0.5)) / 2. For Cubic that gives 0.125 / 2 = 0.0625 and (1 + 0.875) / 2 = 0.9375.
    // Back is the exception, since its InOut uses the larger constant 2.5949095 and so overshoots
    // further than half of In would.
    const std::vector<Spot> spots = {
        {"Quadratic::In", &Easing::Quadratic::In, 0.5f, 0.25f},
        {"Quadratic::Out", &Easing::Quadratic::Out, 0.5f, 0.75f},
        {"Quadratic::InOut", &Easing::Quadratic::InOut, 0.25f, 0.125f},
        {"Quadratic::InOut", &Easing::Quadratic::InOut, 0.75f, 0.875f},
        {"Cubic::In", &Easing::Cubic::In, 0.5f, 0.125f},
        {"Cubic::Out", &Easing::Cubic::Out, 0.5f, 0.875f},
        {"Cubic::InOut", &Easing::Cubic::InOut, 0.25f, 0.0625f},
        {"Cubic::InOut", &Easing::Cubic::InOut, 0.75f, 0.9375f},
        {"Quartic::In", &Easing::Quartic::In, 0.5f, 0.0625f},
        {"Quartic::Out", &Easing::Quartic::Out, 0.5f, 0.9375f},
        {"Quartic::InOut", &Easing::Quartic::InOut, 0.25f, 0.03125f},
        {"Quartic::InOut", &Easing::Quartic::InOut, 0.75f, 0.96875f},
        {"Quintic::In", &Easing::Quintic::In, 0.5f, 0.03125f},
        {"Quintic::Out", &Easing::Quintic::Out, 0.5f, 0.96875f},
        {"Quintic::InOut", &Easing::Quintic::InOut, 0.25f, 0.015625f},
        {"Quintic::InOut", &Easing::Quintic::InOut, 0.75f, 0.984375f},
        // 1 - cos 30°, sin 45°, (1 - cos 45°) / 2
        {"Sinusoidal::In", &Easing::Sinusoidal::In, 1.0f / 3.0f, 0.1339746f},
        {"Sinusoidal::Out", &Easing::Sinusoidal::Out, 0.5f, 0.7071068f},
        {"Sinusoidal::InOut", &Easing::Sinusoidal::InOut, 0.25f, 0.1464466f},
        // 2^-5, 2^-1, 1 - 2^-5, 1 - 2^-1, 2^-5 / 2
        {"Exponential::In", &Easing::Exponential::In, 0.5f, 0.03125f},
        {"Exponential::In", &Easing::Exponential::In, 0.9f, 0.5f},
        {"Exponential::Out", &Easing::Exponential::Out, 0.5f, 0.96875f},
        {"Exponential::Out", &Easing::Exponential::Out, 0.1f, 0.5f},
        {"Exponential::InOut", &Easing::Exponential::InOut, 0.25f, 0.015625f},
        {"Exponential::InOut", &Easing::Exponential::InOut, 0.75f, 0.984375f},
        // The 3-4-5 triangle: sqrt(1 - 0.6²) = 0.8.
        {"Circular::In", &Easing::Circular::In, 0.6f, 0.2f},
        {"Circular::Out", &Easing::Circular::Out, 0.4f, 0.8f},
        {"Circular::InOut", &Easing::Circular::InOut, 0.3f, 0.1f},
        {"Circular::InOut", &Easing::Circular::InOut, 0.7f, 0.9f},
        // The sine's argument lands on multiples of a quarter turn at these k.
        {"Elastic::Out", &Easing::Elastic::Out, 0.1f, 1.0f},
        {"Elastic::Out", &Easing::Elastic::Out, 0.2f, 1.25f},
        {"Elastic::Out", &Easing::Elastic::Out, 0.4f, 0.9375f},
        {"Elastic::In", &Easing::Elastic::In, 0.8f, -0.25f},
        {"Elastic::In", &Easing::Elastic::In, 0.9f, 0.0f},
        {"Elastic::InOut", &Easing::Elastic::InOut, 0.4f, -0.125f},
        {"Elastic::InOut", &Easing::Elastic::InOut, 0.6f, 1.125f},
        // 0.25 × (2.70158 × 0.5 - 1.70158); 0.125 × (3.5949095 × 0.5 - 2.5949095)
        {"Back::In", &Easing::Back::In, 0.5f, -0.0876975f},
        {"Back::Out", &Easing::Back::Out, 0.5f, 1.0876975f},
        {"Back::InOut", &Easing::Back::InOut, 0.25f, -0.0996818f},
        {"Back::InOut", &Easing::Back::InOut, 0.75f, 1.0996818f},
        // One point on each of the four arcs.
        {"Bounce::Out", &Easing::Bounce::Out, 0.2f, 0.3025f},
        {"Bounce::Out", &Easing::Bounce::Out, 0.5f, 0.765625f},
        {"Bounce::Out", &Easing::Bounce::Out, 0.8f, 0.94f},
        {"Bounce::Out", &Easing::Bounce::Out, 0.95f, 0.98453125f},
        {"Bounce::In", &Easing::Bounce::In, 0.5f, 0.234375f},
        {"Bounce::InOut", &Easing::Bounce::InOut, 0.25f, 0.1171875f},
        {"Bounce::InOut", &Easing::Bounce::InOut, 0.75f, 0.8828125f},
    };
    for (const Spot& spot : spots) {
        // Several rows share a name, so the trace adds the input to tell them apart.
        SCOPED_TRACE(spot.name + " at " + std::to_string(spot.k));
        EXPECT_NEAR(spot.curve(spot.k), spot.expected, 2e-6f);
    }
}

TEST(Easing, BounceArcsMeetAtTheirBreakpoints) {
    // Each of these inputs ends one arc and starts the next, and the curve touches 1 there. For
    // the first, 7.5625 × (1 / 2.75)² = 1.
    for (float breakpoint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        SCOPED_TRACE(breakpoint);
        // The steepest approach is on the first arc, with slope 2 × 7.5625 / 2.75 = 5.5, so a step
        // of 1e-4 changes the value by about 5.5e-4. The limit of 1e-3 lets that pass but catches
        // a wrong offset between arcs.
        EXPECT_NEAR(Easing::Bounce::Out(breakpoint - 1e-4f), Easing::Bounce::Out(breakpoint),
                    1e-3f);
        EXPECT_NEAR(Easing::Bounce::Out(breakpoint), 1.0f, 1e-5f);
    }
}

} // namespace
