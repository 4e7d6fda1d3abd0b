#pragma once

namespace engine {

// A curve of progress over a tween's play: maps linear progress in [0, 1] to eased progress.
using EaseFunction = float (*)(float);

// The named curves a tween can use; each is one of the Easing table's functions. Sine, Quad,
// Cubic, Quart, Quint, Expo, Circ, Elastic, Back and Bounce come in In, Out and InOut forms.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The Easing function behind a named curve (Linear for an unknown value).
EaseFunction GetEaseFunction(Ease ease);

} // namespace engine
