/*
 * Forwards each call on a tween handle to the entry that the running Tweener keeps under its id.
 * Methods pass a lambda to Change, which looks the entry up anew and runs the lambda at most once.
 * Most lambdas only store fields that the next Step reads; From and Kill call back into the
 * Tweener and can write to the target at once.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Running.h"
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace engine {

// Applies `edit` to the running tween, if any. Through the running tweener rather than a stored
// pointer: a Tween kept past its engine then simply does nothing.
template <class Edit>
Tween Tween::Change(Edit edit) const {
    if (Tweener* tweener = Running<Tweener>::Find()) {
        if (Tweener::Entry* entry = tweener->Find(m_Id)) {
            edit(*tweener, *entry);
        }
    }
    return *this;
}

bool Tween::IsRunning() const {
    bool running = false;
    Change([&running](Tweener&, Tweener::Entry&) { running = true; });
    return running;
}

Tween Tween::SetEase(Ease ease) const {
    return SetEase(GetEaseFunction(ease));
}

Tween Tween::SetEase(EaseFunction ease) const {
    return Change([ease](Tweener&, Tweener::Entry& entry) {
        // Apply calls the curve without a null check, so null must not be stored.
        entry.ease = ease ? ease : GetEaseFunction(Ease::Linear);
    });
}

Tween Tween::SetDelay(float seconds) const {
    return Change(
        [seconds](Tweener&, Tweener::Entry& entry) { entry.delay = std::max(0.0f, seconds); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Change([count, type](Tweener&, Tweener::Entry& entry) {
        // Locate takes a negative count as endless, and 0 would finish at once: -5 becomes -1 and
        // 0 becomes 1.
        entry.loops = count < 0 ? -1 : std::max(1, count);
        entry.loopType = type;
    });
}

Tween Tween::From() const {
    return Change([](Tweener& tweener, Tweener::Entry& entry) { tweener.Reverse(entry); });
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return Change([unscaled](Tweener&, Tweener::Entry& entry) { entry.unscaled = unscaled; });
}

Tween Tween::OnUpdate(std::function<void()> call) const {
    return Change([&call](Tweener&, Tweener::Entry& entry) { entry.onUpdate = std::move(call); });
}

Tween Tween::OnComplete(std::function<void()> call) const {
    return Change([&call](Tweener&, Tweener::Entry& entry) { entry.onComplete = std::move(call); });
}

void Tween::Kill(bool complete) const {
    // End may blank the entry for reuse before it returns, so nothing may touch the entry after
    // this call.
    Change([complete](Tweener& tweener, Tweener::Entry& entry) { tweener.End(entry, complete); });
}

} // namespace engine
