#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Time;

using RoutineId = std::uint64_t;
using CallId = std::uint64_t;

// Runs the timed sequences and the delayed and repeating calls of every behaviour.
//
// Everything here belongs to an owner object and is dropped when the owner is destroyed.
// Behaviours reach it through their own StartRoutine / Invoke members; the engine calls
// Advance once a frame, after the behaviours' updates.
class Scheduler {
public:
    explicit Scheduler(const Time& time)
        : m_Time(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a sequence: it runs at once up to its first wait. Answers 0 when it finished
    // without waiting.
    RoutineId Start(const Object& owner, Routine routine);
    // Stops a sequence where it waits. Safe from inside the sequence itself.
    void Stop(RoutineId id);
    void StopAll(const Object& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t GetRoutineCount() const;

    // Calls `call` after `delay` seconds of game time.
    CallId Invoke(const Object& owner, float delay, std::function<void()> call);
    // Calls `call` after `delay` seconds, then every `interval` seconds of game time. A frame
    // longer than the interval makes up the calls it covered. An interval <= 0 calls once a
    // frame.
    CallId InvokeRepeating(const Object& owner, float delay, float interval,
                           std::function<void()> call);
    void Cancel(CallId id);
    void CancelAll(const Object& owner);
    bool IsInvoking(CallId id) const;

    // The frame's pass: resumes the sequences whose wait is over, then fires the calls due.
    void Advance();

private:
    struct Entry {
        RoutineId id = 0;
        ObjectId owner;
        Routine::Handle root;
        bool stopped = false;
    };
    struct Call {
        CallId id = 0;
        ObjectId owner;
        double due = 0.0;
        double interval = -1.0; // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };

    bool Drive(Entry& entry, Routine::Handle handle);
    void Arm(Routine::promise_type& promise) const;
    bool IsReady(const Routine::promise_type& promise) const;
    void RemoveFinished();

    const Time& m_Time;
    std::vector<std::unique_ptr<Entry>> m_Routines;
    std::vector<Call> m_Calls;
    RoutineId m_LastRoutineId = 0;
    CallId m_LastCallId = 0;
    int m_DriveDepth = 0;
};

} // namespace engine
