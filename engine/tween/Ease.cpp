/*
 * Maps each named curve to a plain function pointer into the Easing table. Tween::SetEase stores
 * that pointer in the tween's entry, and the Tweener calls it for progress strictly between 0 and
 * 1, so the lookup is done once per setting rather than once per frame.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/Easing.h"

namespace engine {

EaseFunction GetEaseFunction(Ease ease) {
    // There is no default case, so compilers that check enum switches can warn when a new Ease
    // value is not handled.
    switch (ease) {
    case Ease::Linear:
        return &Easing::Linear;
    case Ease::InSine:
        return &Easing::Sinusoidal::In;
    case Ease::OutSine:
        return &Easing::Sinusoidal::Out;
    case Ease::InOutSine:
        return &Easing::Sinusoidal::InOut;
    case Ease::InQuad:
        return &Easing::Quadratic::In;
    case Ease::OutQuad:
        return &Easing::Quadratic::Out;
    case Ease::InOutQuad:
        return &Easing::Quadratic::InOut;
    case Ease::InCubic:
        return &Easing::Cubic::In;
    case Ease::OutCubic:
        return &Easing::Cubic::Out;
    case Ease::InOutCubic:
        return &Easing::Cubic::InOut;
    case Ease::InQuart:
        return &Easing::Quartic::In;
    case Ease::OutQuart:
        return &Easing::Quartic::Out;
    case Ease::InOutQuart:
        return &Easing::Quartic::InOut;
    case Ease::InQuint:
        return &Easing::Quintic::In;
    case Ease::OutQuint:
        return &Easing::Quintic::Out;
    case Ease::InOutQuint:
        return &Easing::Quintic::InOut;
    case Ease::InExpo:
        return &Easing::Exponential::In;
    case Ease::OutExpo:
        return &Easing::Exponential::Out;
    case Ease::InOutExpo:
        return &Easing::Exponential::InOut;
    case Ease::InCirc:
        return &Easing::Circular::In;
    case Ease::OutCirc:
        return &Easing::Circular::Out;
    case Ease::InOutCirc:
        return &Easing::Circular::InOut;
    case Ease::InElastic:
        return &Easing::Elastic::In;
    case Ease::OutElastic:
        return &Easing::Elastic::Out;
    case Ease::InOutElastic:
        return &Easing::Elastic::InOut;
    // Back leaves [0, 1], and TweenValue::Lerp then extrapolates: an eased 1.1 between 0 and 10
    // gives 0 * -0.1 + 10 * 1.1 = 11.
    case Ease::InBack:
        return &Easing::Back::In;
    case Ease::OutBack:
        return &Easing::Back::Out;
    case Ease::InOutBack:
        return &Easing::Back::InOut;
    case Ease::InBounce:
        return &Easing::Bounce::In;
    case Ease::OutBounce:
        return &Easing::Bounce::Out;
    case Ease::InOutBounce:
        return &Easing::Bounce::InOut;
    }
    // Reached only by a value outside the enumerators, such as a cast integer, so callers never
    // get null.
    return &Easing::Linear;
}

} // namespace engine
