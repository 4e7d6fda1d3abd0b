#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Running.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/Tweener.h"

#include <concepts>
#include <functional>

namespace engine {

class Transform;

// Starting and stopping tweens on the running engine (an engine::Engine must exist).
//
// Each function starts a tween of `duration` seconds and answers it for chaining (see Tween).
// The tween first advances in the next frame's tween pass; unless turned around with From(),
// it reads its start value when it starts, after its delay. Every tween has a target object,
// the GameObject for transform tweens, and ends silently once the target is destroyed.
// Several tweens on the same property all write it; the last one advanced wins.
namespace tween {

// A component with a colour: an image, a sprite, a text.
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& target, engine::Color color) {
    { static_cast<const T&>(target).GetColor() } -> std::convertible_to<engine::Color>;
    target.SetColor(color);
};

// A component with a fill amount in [0, 1]: a progress bar, a radial timer.
template <class T>
concept FillTarget = std::derived_from<T, Object> && requires(T& target, float amount) {
    { static_cast<const T&>(target).GetFillAmount() } -> std::convertible_to<float>;
    target.SetFillAmount(amount);
};

// World position; the start value is the world position too.
Tween Move(Transform& transform, Vec3 to, float duration);
Tween MoveLocal(Transform& transform, Vec3 to, float duration);
// One local axis; the other two stay free for others to change meanwhile.
Tween MoveLocalX(Transform& transform, float to, float duration);
Tween MoveLocalY(Transform& transform, float to, float duration);
Tween MoveLocalZ(Transform& transform, float to, float duration);
// How a rotation tween turns: each axis the shortest way to the end angle (at most half a
// turn), or through every degree between the two numbers (so 0 to 720 spins twice).
enum class RotateMode { Shortest, Beyond360 };

// World or local rotation, as Euler angles in degrees, interpolated per axis (no slerp). The
// start angles are the ones the transform reports, each in [0, 360).
Tween Rotate(Transform& transform, Vec3 eulerDegrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(Transform& transform, Vec3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
// Local scale, per axis or uniform.
Tween Scale(Transform& transform, Vec3 to, float duration);
Tween Scale(Transform& transform, float to, float duration);

namespace detail {

// How Color, Fade and Fill reach their component: `object` is the tween's target, a T.
template <class T>
TweenValue ReadColor(Object& object) {
    return TweenValue::Of(static_cast<engine::Color>(static_cast<T&>(object).GetColor()));
}
template <class T>
void WriteColor(Object& object, const TweenValue& value) {
    static_cast<T&>(object).SetColor(value.AsColor());
}
template <class T>
TweenValue ReadAlpha(Object& object) {
    return TweenValue::Of(static_cast<engine::Color>(static_cast<T&>(object).GetColor()).a);
}
template <class T>
void WriteAlpha(Object& object, const TweenValue& value) {
    T& target = static_cast<T&>(object);
    engine::Color color = target.GetColor();
    color.a = value.x;
    target.SetColor(color);
}
template <class T>
TweenValue ReadFill(Object& object) {
    return TweenValue::Of(static_cast<float>(static_cast<T&>(object).GetFillAmount()));
}
template <class T>
void WriteFill(Object& object, const TweenValue& value) {
    static_cast<T&>(object).SetFillAmount(value.x);
}

} // namespace detail

// The whole colour of a component. (In this namespace the function hides the type: write
// engine::Color for the type.)
template <ColorTarget T>
Tween Color(T& target, engine::Color to, float duration) {
    return Running<Tweener>::Get().Add(target, {&detail::ReadColor<T>, &detail::WriteColor<T>},
                                       TweenValue::Of(to), duration);
}

// Only the alpha of a component's colour; red, green and blue stay free.
template <ColorTarget T>
Tween Fade(T& target, float alpha, float duration) {
    return Running<Tweener>::Get().Add(target, {&detail::ReadAlpha<T>, &detail::WriteAlpha<T>},
                                       TweenValue::Of(alpha), duration);
}

// The fill amount of a component.
template <FillTarget T>
Tween Fill(T& target, float to, float duration) {
    return Running<Tweener>::Get().Add(target, {&detail::ReadFill<T>, &detail::WriteFill<T>},
                                       TweenValue::Of(to), duration);
}

// A plain float from `from` to `to`, handed to `setter` at each step; the tween ends with
// `owner`. From() swaps the two ends.
Tween Float(const Object& owner, float from, float to, float duration,
            std::function<void(float)> setter);

// Ends every tween of `target` (for a Transform: of its GameObject) and answers how many.
// With `complete`, each first jumps to its end value and calls OnUpdate and OnComplete.
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& transform, bool complete = false);
bool IsTweening(const Object& target);
bool IsTweening(const Transform& transform);

} // namespace tween
} // namespace engine
