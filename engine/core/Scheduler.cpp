#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are sums of float steps: a deadline that lands on a frame boundary must not
// slip to the next frame by rounding.
constexpr double c_TimeSlack = 1e-7;

} // namespace

Scheduler::~Scheduler() {
    for (auto& entry : m_Routines) {
        if (entry->root) {
            entry->root.destroy();
        }
    }
}

RoutineId Scheduler::Start(const Object& owner, Routine routine) {
    if (!routine.IsValid()) {
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = ++m_LastRoutineId;
    entry->owner = owner.Id();
    entry->root = routine.Release();
    Entry& started = *entry;
    m_Routines.push_back(std::move(entry));
    ++m_DriveDepth;
    const bool finished = Drive(started, started.root);
    --m_DriveDepth;
    if (finished || started.stopped) {
        started.stopped = true;
        RemoveFinished();
        return 0;
    }
    return started.id;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& entry : m_Routines) {
        if (entry->id == id) {
            entry->stopped = true;
        }
    }
    RemoveFinished();
}

void Scheduler::StopAll(const Object& owner) {
    for (auto& entry : m_Routines) {
        if (entry->owner == owner.Id()) {
            entry->stopped = true;
        }
    }
    RemoveFinished();
}

bool Scheduler::IsRunning(RoutineId id) const {
    return id != 0 && std::any_of(m_Routines.begin(), m_Routines.end(), [id](const auto& entry) {
               return entry->id == id && !entry->stopped;
           });
}

std::size_t Scheduler::GetRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_Routines.begin(), m_Routines.end(), [](const auto& entry) { return !entry->stopped; }));
}

void Scheduler::Arm(Routine::promise_type& promise) const {
    if (promise.armed) {
        return;
    }
    promise.armed = true;
    promise.waitFrame = m_Time.GetFrameCount();
    if (promise.waitKind == Routine::WaitKind::GameTime) {
        promise.waitSeconds += m_Time.GetTimeExact();
    } else if (promise.waitKind == Routine::WaitKind::RealTime) {
        promise.waitSeconds += m_Time.GetUnscaledTimeExact();
    }
}

bool Scheduler::IsReady(const Routine::promise_type& promise) const {
    using Kind = Routine::WaitKind;
    if (promise.waitKind == Kind::None) {
        return true;
    }
    if (m_Time.GetFrameCount() <= promise.waitFrame) {
        return false;
    }
    switch (promise.waitKind) {
    case Kind::GameTime:
        return m_Time.GetTimeExact() + c_TimeSlack >= promise.waitSeconds;
    case Kind::RealTime:
        return m_Time.GetUnscaledTimeExact() + c_TimeSlack >= promise.waitSeconds;
    case Kind::Until:
        // An empty condition never holds (release builds; debug builds assert when waiting).
        return promise.condition && promise.condition();
    default:
        return true;
    }
}

// Resumes `handle` (and the sequences it waits on) for as long as nothing waits; answers
// whether it has finished.
bool Scheduler::Drive(Entry& entry, Routine::Handle handle) {
    for (;;) {
        if (entry.stopped) {
            return false;
        }
        if (handle.done()) {
            return true;
        }
        Routine::promise_type& promise = handle.promise();
        if (promise.waitKind == Routine::WaitKind::Child) {
            // An empty routine awaited counts as one that finished at once.
            if (promise.child && !Drive(entry, promise.child)) {
                return false;
            }
            if (promise.child) {
                promise.child.destroy();
                promise.child = nullptr;
            }
        } else {
            Arm(promise);
            if (!IsReady(promise)) {
                return false;
            }
        }
        promise.waitKind = Routine::WaitKind::None;
        promise.condition = nullptr;
        handle.resume();
    }
}

void Scheduler::RemoveFinished() {
    // A sequence may be running further up the stack: it is only marked, and goes once no
    // sequence runs.
    if (m_DriveDepth > 0) {
        return;
    }
    for (auto& entry : m_Routines) {
        if (entry->stopped && entry->root) {
            entry->root.destroy();
            entry->root = nullptr;
        }
    }
    std::erase_if(m_Routines, [](const auto& entry) { return !entry->root; });
}

CallId Scheduler::Invoke(const Object& owner, float delay, std::function<void()> call) {
    const CallId id = ++m_LastCallId;
    const double start = m_Time.GetTimeExact() + std::max(0.0f, delay);
    m_Calls.push_back({id, owner.Id(), start, -1.0, std::move(call)});
    return id;
}

CallId Scheduler::InvokeRepeating(const Object& owner, float delay, float interval,
                                  std::function<void()> call) {
    const CallId id = Invoke(owner, delay, std::move(call));
    // A negative interval repeats once a frame, as 0 does; only Invoke calls once.
    m_Calls.back().interval = std::max(0.0f, interval);
    return id;
}

void Scheduler::Cancel(CallId id) {
    for (Call& call : m_Calls) {
        if (call.id == id) {
            call.cancelled = true;
        }
    }
}

void Scheduler::CancelAll(const Object& owner) {
    for (Call& call : m_Calls) {
        if (call.owner == owner.Id()) {
            call.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(CallId id) const {
    return std::any_of(m_Calls.begin(), m_Calls.end(),
                       [id](const Call& call) { return call.id == id && !call.cancelled; });
}

void Scheduler::Advance() {
    ++m_DriveDepth;
    // Sequences started during this pass ran up to their first wait already: leave them.
    const std::size_t routineCount = m_Routines.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        Entry& entry = *m_Routines[i];
        if (entry.stopped) {
            continue;
        }
        if (!Object::Find(entry.owner)) {
            entry.stopped = true;
            continue;
        }
        if (Drive(entry, entry.root)) {
            entry.stopped = true;
        }
    }

    const double now = m_Time.GetTimeExact() + c_TimeSlack;
    const std::size_t callCount = m_Calls.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        // By index and re-read after each call: a call may add calls and so move the vector.
        while (!m_Calls[i].cancelled && m_Calls[i].due <= now) {
            if (!Object::Find(m_Calls[i].owner)) {
                m_Calls[i].cancelled = true;
                break;
            }
            if (m_Calls[i].interval < 0.0) {
                m_Calls[i].cancelled = true;
            } else if (m_Calls[i].interval == 0.0) {
                m_Calls[i].due = m_Time.GetTimeExact() + 2.0 * c_TimeSlack;
            } else {
                m_Calls[i].due += m_Calls[i].interval;
            }
            std::function<void()> call = m_Calls[i].call;
            call();
        }
    }
    --m_DriveDepth;

    std::erase_if(m_Calls, [](const Call& call) { return call.cancelled; });
    RemoveFinished();
}

} // namespace engine
