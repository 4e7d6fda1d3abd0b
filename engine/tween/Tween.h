#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

using TweenId = std::uint64_t;

// How a tween with several plays starts each play after the first.
enum class LoopType {
    Restart, // from the start value again
    Yoyo,    // back the way it came, then forward again
};

// A running tween, to set up by chaining calls on it right after creating it (see
// engine/tween/Tweens.h):
//
//     tween::Move(transform, {0, 2, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f);
//
// A small value that refers to the tween by id: copy and keep it freely. Once the tween has
// ended (completed, killed, or its target destroyed) every call does nothing. Setters take
// effect from the tween's next advance.
class Tween {
public:
    // A Tween that refers to no tween; the Tweener makes the others.
    Tween() = default;
    explicit Tween(TweenId id)
        : m_Id(id) {}

    TweenId GetId() const { return m_Id; }
    // Whether the tween still runs (it may still be waiting out its delay).
    bool IsRunning() const;

    // The curve of each play; OutQuad unless set. A custom curve should map 0 to 0 and 1 to 1:
    // the ends of a play are exactly the start and end values whatever the curve.
    Tween SetEase(Ease ease) const;
    Tween SetEase(EaseFunction ease) const; // null: Linear
    // Seconds to wait before the tween starts (reads its start value and moves). Negative is 0.
    Tween SetDelay(float seconds) const;
    // `count` plays of the tween (-1: endless, until killed); 1 by default. Two Yoyo plays go
    // there and back, ending on the start value.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Turns the tween around: it goes from the value it was given to the target's current
    // value, and the given value is applied at once. Only before the tween starts, once.
    Tween From() const;
    // Advances on unscaled real time, so it runs on while the game's time scale is 0.
    Tween SetUnscaled(bool unscaled = true) const;
    // Called after each value the tween applies. Each On... call replaces the previous one.
    Tween OnUpdate(std::function<void()> call) const;
    // Called once, after the last value is applied. Not when the tween is killed without
    // completing, nor when its target is destroyed.
    Tween OnComplete(std::function<void()> call) const;

    // Ends the tween. With `complete`, it first jumps to its end value (an endless tween: to
    // its target value) and calls OnUpdate and OnComplete.
    void Kill(bool complete = false) const;

    friend bool operator==(Tween, Tween) = default;

private:
    template <class Edit>
    Tween Change(Edit edit) const;

    TweenId m_Id = 0;
};

} // namespace engine
