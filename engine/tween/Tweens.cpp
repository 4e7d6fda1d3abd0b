/*
 * Builds transform and float tweens and hands them to the running Tweener. Each transform function
 * supplies a reader and a writer through Start, which registers the transform's GameObject as the
 * target; the Tweener later calls both with that object, and TransformOf leads back to the
 * transform. The Kill and IsTweening overloads for a Transform go through the same GameObject, so
 * they find the tweens registered here.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::tween {

namespace {

// Transform tweens target the GameObject, whose transform they animate.
Transform& TransformOf(Object& target) {
    // The cast is unchecked: it holds because Start registers a GameObject as the target.
    return static_cast<GameObject&>(target).GetTransform();
}

Tween Start(Transform& transform, TweenTrack::Reader read,
            void (*write)(Object&, const TweenValue&), TweenValue to, float duration,
            bool shortestAngles = false) {
    // The writer is a plain function pointer, so the lambdas passed in can't capture the transform
    // and must reach it from the target.
    return Running<Tweener>::Get().Add(transform.GetGameObject(),
                                       TweenTrack{read, write, shortestAngles}, to, duration);
}

// One axis of the local position; writing it keeps the current value of the other two.
template <float Vec3::*Axis>
TweenValue ReadLocalAxis(Object& target) {
    // Whichever axis is chosen, its value travels in x: a MoveLocalY from 1 to 3, eased to 0.5,
    // writes value.x = 2 into position.y.
    return TweenValue::Of(TransformOf(target).GetLocalPosition().*Axis);
}

template <float Vec3::*Axis>
void WriteLocalAxis(Object& target, const TweenValue& value) {
    Transform& transform = TransformOf(target);
    Vec3 position = transform.GetLocalPosition();
    position.*Axis = value.x;
    transform.SetLocalPosition(position);
}

} // namespace

Tween Move(Transform& transform, Vec3 to, float duration) {
    return Start(
        transform, [](Object& o) { return TweenValue::Of(TransformOf(o).GetPosition()); },
        [](Object& o, const TweenValue& v) { TransformOf(o).SetPosition(v.AsVec3()); },
        TweenValue::Of(to), duration);
}

Tween MoveLocal(Transform& transform, Vec3 to, float duration) {
    return Start(
        transform, [](Object& o) { return TweenValue::Of(TransformOf(o).GetLocalPosition()); },
        [](Object& o, const TweenValue& v) { TransformOf(o).SetLocalPosition(v.AsVec3()); },
        TweenValue::Of(to), duration);
}

Tween MoveLocalX(Transform& transform, float to, float duration) {
    return Start(transform, &ReadLocalAxis<&Vec3::x>, &WriteLocalAxis<&Vec3::x>, TweenValue::Of(to),
                 duration);
}

Tween MoveLocalY(Transform& transform, float to, float duration) {
    return Start(transform, &ReadLocalAxis<&Vec3::y>, &WriteLocalAxis<&Vec3::y>, TweenValue::Of(to),
                 duration);
}

Tween MoveLocalZ(Transform& transform, float to, float duration) {
    return Start(transform, &ReadLocalAxis<&Vec3::z>, &WriteLocalAxis<&Vec3::z>, TweenValue::Of(to),
                 duration);
}

// From a reported 350 to 10 degrees, Shortest moves the start to -10 and turns 20 forward;
// Beyond360 runs 340 back.
Tween Rotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return Start(
        transform, [](Object& o) { return TweenValue::Of(TransformOf(o).GetEulerAngles()); },
        [](Object& o, const TweenValue& v) { TransformOf(o).SetEulerAngles(v.AsVec3()); },
        TweenValue::Of(eulerDegrees), duration, mode == RotateMode::Shortest);
}

Tween RotateLocal(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return Start(
        transform, [](Object& o) { return TweenValue::Of(TransformOf(o).GetLocalEulerAngles()); },
        [](Object& o, const TweenValue& v) { TransformOf(o).SetLocalEulerAngles(v.AsVec3()); },
        TweenValue::Of(eulerDegrees), duration, mode == RotateMode::Shortest);
}

Tween Scale(Transform& transform, Vec3 to, float duration) {
    return Start(
        transform, [](Object& o) { return TweenValue::Of(TransformOf(o).GetLocalScale()); },
        [](Object& o, const TweenValue& v) { TransformOf(o).SetLocalScale(v.AsVec3()); },
        TweenValue::Of(to), duration);
}

Tween Scale(Transform& transform, float to, float duration) {
    // Each axis still starts from its own scale: (1, 2, 1) towards 2 passes (1.5, 2, 1.5) at half
    // eased progress.
    return Scale(transform, Vec3{to, to, to}, duration);
}

Tween Float(const Object& owner, float from, float to, float duration,
            std::function<void(float)> setter) {
    // The setter gets only the number; the owner just decides how long the tween lives.
    return Running<Tweener>::Get().AddFloat(owner, from, to, duration, std::move(setter));
}

int Kill(const Object& target, bool complete) {
    return Running<Tweener>::Get().Kill(target, complete);
}

int Kill(const Transform& transform, bool complete) {
    // Tweens from Color, Fade or Fill are registered on the component given to them, so this
    // doesn't reach those.
    return Kill(transform.GetGameObject(), complete);
}

bool IsTweening(const Object& target) {
    // Also true during a delay. A tween is marked dead before its OnComplete runs, so it no longer
    // counts there.
    return Running<Tweener>::Get().IsTweening(target);
}

bool IsTweening(const Transform& transform) {
    return IsTweening(transform.GetGameObject());
}

} // namespace engine::tween
