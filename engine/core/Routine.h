#pragma once

#include "engine/core/Coroutine.h"

#include <cassert>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a timed sequence can wait for, with `co_await`:
struct WaitSeconds { // seconds of game time (scaled; frozen while the time scale is 0)
    float seconds = 0.0f;
};
struct WaitRealSeconds { // seconds of unscaled real time
    float seconds = 0.0f;
};
struct NextFrame {}; // the next frame
struct WaitUntil {   // the first frame in which the condition holds (checked once a frame)
    std::function<bool()> condition;
};

// A timed sequence written as a coroutine:
//
//     engine::Routine Fade() {
//         co_await engine::WaitSeconds{0.5f};
//         ...
//         co_await Other(); // runs another sequence to its end, then goes on
//     }
//
// A Routine does nothing until a behaviour starts it (`Behaviour::StartRoutine`); it then runs
// at once up to its first wait, and resumes in the timed-sequence pass of later frames (never
// in the frame in which the wait began). It belongs to that behaviour and is stopped when the
// behaviour is destroyed or its object deactivated. Routines must not throw.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, GameTime, RealTime, Until, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0.0;   // duration until armed, then the deadline
        bool armed = false;         // whether the wait's start has been noted
        std::int64_t waitFrame = 0; // the frame in which the wait began
        std::function<bool()> condition;
        Handle child; // owned: a sequence this one waits on

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(WaitSeconds wait) {
            return Wait(WaitKind::GameTime, wait.seconds);
        }
        coro::suspend_always await_transform(WaitRealSeconds wait) {
            return Wait(WaitKind::RealTime, wait.seconds);
        }
        coro::suspend_always await_transform(NextFrame) { return Wait(WaitKind::Frame, 0.0f); }
        coro::suspend_always await_transform(WaitUntil wait) {
            assert(wait.condition && "WaitUntil needs a condition to wait for");
            condition = std::move(wait.condition);
            return Wait(WaitKind::Until, 0.0f);
        }
        coro::suspend_always await_transform(Routine routine) {
            child = routine.Release();
            return Wait(WaitKind::Child, 0.0f);
        }

        ~promise_type() {
            if (child) {
                child.destroy();
            }
        }

    private:
        coro::suspend_always Wait(WaitKind kind, float seconds) {
            waitKind = kind;
            waitSeconds = seconds;
            armed = false;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, nullptr);
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    bool IsDone() const { return !m_Handle || m_Handle.done(); }
    Handle Release() { return std::exchange(m_Handle, nullptr); }

private:
    explicit Routine(Handle handle)
        : m_Handle(handle) {}
    void Destroy() {
        if (m_Handle) {
            m_Handle.destroy();
            m_Handle = nullptr;
        }
    }

    Handle m_Handle;
};

} // namespace engine
