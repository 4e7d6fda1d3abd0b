#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The engine's tweens: owns every running tween and advances them once a frame.
//
// Reach it through Engine::GetTweens(); game code creates tweens with the functions of
// engine/tween/Tweens.h. A tween created during a frame first advances in the next frame's
// tween pass. Each tween has a target object and dies silently (no callbacks) once that
// object is destroyed. Callbacks may create and kill tweens (their own included) and destroy
// objects: ended tweens are only marked while tweens are being advanced or killed, and go
// afterwards.
class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Starts a tween of `track` on `target` towards `to`; its start value is read from the
    // target when it starts. Durations are in seconds (negative counts as 0). Only while the
    // engine exists: a tween remembers the frame it was made in.
    Tween Add(const Object& target, TweenTrack track, TweenValue to, float duration);
    // Starts a tween between two given values; the track's reader is not used.
    Tween Add(const Object& target, TweenTrack track, TweenValue from, TweenValue to,
              float duration);
    // Starts a tween of a plain float from `from` to `to`, handed to `setter` at each step
    // (null: nothing is set); it ends with `owner`. The setter is kept as it is given, so a
    // small one (a lambda of a pointer or two) costs no allocation.
    Tween AddFloat(const Object& owner, float from, float to, float duration,
                   std::function<void(float)> setter);

    // Ends every tween of `target` and answers how many; with `complete`, each first jumps to
    // its end value and calls OnUpdate and OnComplete.
    int Kill(const Object& target, bool complete = false);
    bool IsTweening(const Object& target) const;
    // Tweens still running (on a live target).
    std::size_t GetCount() const;

    // The frame's pass, called by the engine: each tween advances by the game or the unscaled
    // delta (seconds), applies its value and calls its callbacks.
    void Advance(float gameDelta, float unscaledDelta);
    // Ends every tween without callbacks.
    void Clear();

private:
    friend class Tween;

    struct Entry {
        TweenId id = 0;
        ObjectId target;
        std::int64_t bornFrame = 0;
        TweenTrack track;
        TweenValue from;
        TweenValue to;
        EaseFunction ease = nullptr;
        double elapsed = 0.0; // seconds advanced, the delay included
        float duration = 0.0f;
        float delay = 0.0f;
        int loops = 1; // plays; < 0: endless
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        bool fromGiven = false; // the start value is known: given, or set by From()
        bool reversed = false;  // From() was applied
        bool started = false;   // the delay is over and `from` holds the start value
        bool dead = false;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void(float)> setFloat; // a float tween's setter, in place of track.write
        // Neighbours in the list of entries whose target has the same slot (see m_BySlot).
        Entry* previousInSlot = nullptr;
        Entry* nextInSlot = nullptr;
    };
    // The entries whose target has one slot, in id order.
    struct SlotList {
        Entry* first = nullptr;
        Entry* last = nullptr;
    };

    // A blank entry: one of those ended before, or a new one.
    std::unique_ptr<Entry> NewEntry();
    Tween Insert(std::unique_ptr<Entry> entry);
    // The live entry with this id (on a live target), or null.
    Entry* Find(TweenId id);
    void Reverse(Entry& entry);
    void End(Entry& entry, bool complete);
    void Complete(Entry& entry);
    void Step(Entry& entry, Object& target);
    void Start(Entry& entry, Object& target);
    void Apply(Entry& entry, Object& target, double progress);
    static void Write(Entry& entry, Object& target, const TweenValue& value);
    // Marks an entry ended; it goes at the next RemoveDead.
    void MarkDead(Entry& entry);
    void RemoveDead();
    // The entries whose target has the slot of `target` (an empty list for none).
    SlotList EntriesInSlotOf(ObjectId target) const;
    void Unlink(Entry& entry);

    // Heap entries: a callback may add tweens (and so move the vector) while an entry runs.
    // Ordered by id, since ids only grow and removal keeps the order.
    std::vector<std::unique_ptr<Entry>> m_Entries;
    // Ended entries, blanked, for the next tweens: a game that keeps starting short tweens
    // (a burst per ball caught) stops allocating for them.
    std::vector<std::unique_ptr<Entry>> m_Free;
    // Above 0 while tweens are advanced or killed; dead entries stay until it drops to 0.
    int m_Depth = 0;
    // Entries marked dead and not removed yet: a pass in which no tween ended leaves the list
    // as it is.
    std::size_t m_DeadCount = 0;
    // The entries of m_Entries, live or dead, by the slot of their target (ObjectId::index),
    // linked through the entries themselves (no allocation per target): a kill or a look for
    // one object visits its own tweens, not every tween. A slot is shared by the objects that
    // used it in turn, so each entry's target is still compared.
    std::vector<SlotList> m_BySlot;
};

} // namespace engine
