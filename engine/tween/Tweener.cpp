#include "engine/tween/Tweener.h"

#include "engine/core/Running.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Float frame deltas summed over a play miss its end by a few ulps either way: an end this
// close counts as reached, so a 0.2 s tween at 60 fps ends on its 12th frame, not its 13th.
constexpr double c_TimeSlack = 1e-5;

// Process-wide, so that a Tween kept from an earlier engine never matches a newer tween.
TweenId s_LastId = 0;

std::int64_t CurrentFrame() {
    return Running<Time>::Get().GetFrameCount();
}

// Where a tween stands `active` seconds after its delay.
struct Position {
    double progress; // along the track, 0 (start value) to 1 (end value)
    bool finished;   // the last play is over
};

Position Locate(double active, float duration, int loops, LoopType type) {
    const bool yoyo = type == LoopType::Yoyo;
    if (loops >= 0 && active + c_TimeSlack >= static_cast<double>(duration) * loops) {
        return {yoyo && loops % 2 == 0 ? 0.0 : 1.0, true};
    }
    if (duration <= 0.0f) {
        return {1.0, false}; // endless and instant: holds the end value
    }
    // A moment on the boundary of two plays belongs to the one ending there, so every play
    // shows its end value.
    const double play = std::max(0.0, std::ceil((active - c_TimeSlack) / duration) - 1.0);
    const double local = std::clamp((active - play * duration) / duration, 0.0, 1.0);
    const bool backwards = yoyo && std::fmod(play, 2.0) == 1.0;
    return {backwards ? 1.0 - local : local, false};
}

// Runs a callback an entry holds. It is moved out meanwhile, so that it may replace itself.
void Run(std::function<void()>& slot) {
    if (!slot) {
        return;
    }
    std::function<void()> call = std::move(slot);
    slot = nullptr;
    call();
    if (!slot) {
        slot = std::move(call);
    }
}

} // namespace

Tween Tweener::Add(const Object& target, TweenTrack track, TweenValue to, float duration) {
    assert(track.read && "a tween that reads its start value needs a reader");
    std::unique_ptr<Entry> entry = NewEntry();
    entry->target = target.Id();
    entry->track = std::move(track);
    entry->to = to;
    entry->duration = std::max(0.0f, duration);
    return Insert(std::move(entry));
}

Tween Tweener::Add(const Object& target, TweenTrack track, TweenValue from, TweenValue to,
                   float duration) {
    std::unique_ptr<Entry> entry = NewEntry();
    entry->target = target.Id();
    entry->track = std::move(track);
    entry->from = from;
    entry->to = to;
    entry->fromGiven = true;
    entry->duration = std::max(0.0f, duration);
    return Insert(std::move(entry));
}

Tween Tweener::AddFloat(const Object& owner, float from, float to, float duration,
                        std::function<void(float)> setter) {
    std::unique_ptr<Entry> entry = NewEntry();
    entry->target = owner.Id();
    entry->setFloat = std::move(setter);
    entry->from = TweenValue::Of(from);
    entry->to = TweenValue::Of(to);
    entry->fromGiven = true;
    entry->duration = std::max(0.0f, duration);
    return Insert(std::move(entry));
}

std::unique_ptr<Tweener::Entry> Tweener::NewEntry() {
    if (m_Free.empty()) {
        return std::make_unique<Entry>();
    }
    std::unique_ptr<Entry> entry = std::move(m_Free.back());
    m_Free.pop_back();
    return entry;
}

Tween Tweener::Insert(std::unique_ptr<Entry> entry) {
    entry->id = ++s_LastId;
    entry->bornFrame = CurrentFrame();
    entry->ease = &Easing::Quadratic::Out;
    const std::uint32_t slot = entry->target.index;
    if (slot >= m_BySlot.size()) {
        m_BySlot.resize(slot + 1);
    }
    SlotList& list = m_BySlot[slot];
    entry->previousInSlot = list.last;
    (list.last ? list.last->nextInSlot : list.first) = entry.get();
    list.last = entry.get();
    m_Entries.push_back(std::move(entry));
    return Tween(m_Entries.back()->id);
}

Tweener::Entry* Tweener::Find(TweenId id) {
    const auto it =
        std::lower_bound(m_Entries.begin(), m_Entries.end(), id,
                         [](const auto& entry, TweenId key) { return entry->id < key; });
    if (it == m_Entries.end() || (*it)->id != id || (*it)->dead || !Object::Find((*it)->target)) {
        return nullptr;
    }
    return it->get();
}

Tweener::SlotList Tweener::EntriesInSlotOf(ObjectId target) const {
    return target.index < m_BySlot.size() ? m_BySlot[target.index] : SlotList{};
}

void Tweener::Unlink(Entry& entry) {
    SlotList& list = m_BySlot[entry.target.index];
    (entry.previousInSlot ? entry.previousInSlot->nextInSlot : list.first) = entry.nextInSlot;
    (entry.nextInSlot ? entry.nextInSlot->previousInSlot : list.last) = entry.previousInSlot;
}

int Tweener::Kill(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    const SlotList list = EntriesInSlotOf(id);
    if (!list.first) {
        return 0;
    }
    int killed = 0;
    ++m_Depth;
    // Entries stay linked while m_Depth is above 0; the ones that completion callbacks start
    // meanwhile (after `list.last`) are not killed.
    for (Entry* entry = list.first;; entry = entry->nextInSlot) {
        if (!entry->dead && entry->target == id) {
            ++killed;
            End(*entry, complete);
        }
        if (entry == list.last) {
            break;
        }
    }
    --m_Depth;
    if (killed > 0) {
        RemoveDead();
    }
    return killed;
}

bool Tweener::IsTweening(const Object& target) const {
    const ObjectId id = target.Id();
    for (const Entry* entry = EntriesInSlotOf(id).first; entry; entry = entry->nextInSlot) {
        if (!entry->dead && entry->target == id) {
            return true;
        }
    }
    return false;
}

std::size_t Tweener::GetCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const auto& entry) {
            return !entry->dead && Object::Find(entry->target) != nullptr;
        }));
}

void Tweener::Advance(float gameDelta, float unscaledDelta) {
    const std::int64_t frame = CurrentFrame();
    ++m_Depth;
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries live on the heap and are not removed during the pass, so this reference
        // survives callbacks that add tweens.
        Entry& entry = *m_Entries[i];
        if (entry.dead || entry.bornFrame >= frame) {
            continue;
        }
        Object* target = Object::Find(entry.target);
        if (!target) {
            MarkDead(entry);
            continue;
        }
        entry.elapsed += entry.unscaled ? unscaledDelta : gameDelta;
        Step(entry, *target);
    }
    --m_Depth;
    RemoveDead();
}

void Tweener::Clear() {
    for (auto& entry : m_Entries) {
        if (!entry->dead) {
            MarkDead(*entry);
        }
    }
    RemoveDead();
}

void Tweener::Step(Entry& entry, Object& target) {
    const double active = entry.elapsed - entry.delay;
    if (active + c_TimeSlack < 0.0) {
        return;
    }
    if (!entry.started) {
        Start(entry, target);
    }
    const Position at = Locate(active, entry.duration, entry.loops, entry.loopType);
    Apply(entry, target, at.progress);
    Run(entry.onUpdate);
    // OnUpdate may have killed the tween: then it does not complete.
    if (at.finished && !entry.dead) {
        MarkDead(entry);
        Run(entry.onComplete);
    }
}

namespace {

// Moves each angle of `moving` by whole turns to within half a turn of `fixed`.
void MoveToShortestAngles(TweenValue& moving, const TweenValue& fixed) {
    moving.x = fixed.x + std::remainder(moving.x - fixed.x, 360.0f);
    moving.y = fixed.y + std::remainder(moving.y - fixed.y, 360.0f);
    moving.z = fixed.z + std::remainder(moving.z - fixed.z, 360.0f);
}

} // namespace

void Tweener::Start(Entry& entry, Object& target) {
    entry.started = true;
    if (!entry.fromGiven) {
        entry.from = entry.track.read(target);
        if (entry.track.shortestAngles) {
            MoveToShortestAngles(entry.from, entry.to);
        }
    }
}

void Tweener::Apply(Entry& entry, Object& target, double progress) {
    float eased = static_cast<float>(progress);
    if (progress > 0.0 && progress < 1.0) {
        eased = entry.ease(eased);
    }
    Write(entry, target, TweenValue::Lerp(entry.from, entry.to, eased));
}

void Tweener::Write(Entry& entry, Object& target, const TweenValue& value) {
    if (entry.setFloat) {
        entry.setFloat(value.x);
    } else if (entry.track.write) {
        entry.track.write(target, value);
    }
}

void Tweener::Reverse(Entry& entry) {
    if (entry.started || entry.reversed) {
        return;
    }
    Object* target = Object::Find(entry.target);
    if (!target) {
        return;
    }
    TweenValue current = entry.track.read ? entry.track.read(*target) : entry.from;
    if (entry.track.shortestAngles) {
        MoveToShortestAngles(current, entry.to);
    }
    entry.from = entry.to;
    entry.to = current;
    entry.fromGiven = true;
    entry.reversed = true;
    Write(entry, *target, entry.from);
}

void Tweener::End(Entry& entry, bool complete) {
    ++m_Depth;
    if (complete) {
        Complete(entry);
    } else {
        MarkDead(entry);
    }
    --m_Depth;
    RemoveDead();
}

void Tweener::Complete(Entry& entry) {
    MarkDead(entry);
    Object* target = Object::Find(entry.target);
    if (!target) {
        return;
    }
    if (!entry.started) {
        Start(entry, *target);
    }
    const bool backwards =
        entry.loops > 0 && entry.loopType == LoopType::Yoyo && entry.loops % 2 == 0;
    Apply(entry, *target, backwards ? 0.0 : 1.0);
    Run(entry.onUpdate);
    Run(entry.onComplete);
}

void Tweener::MarkDead(Entry& entry) {
    assert(!entry.dead && "an entry ends once");
    entry.dead = true;
    ++m_DeadCount;
}

void Tweener::RemoveDead() {
    if (m_Depth > 0 || m_DeadCount == 0) {
        return;
    }
    m_DeadCount = 0;
    // Keeps the live ones in id order; the dead ones are blanked (their callbacks and what
    // those hold go now) and kept for reuse.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i]->dead) {
            Unlink(*m_Entries[i]);
            *m_Entries[i] = Entry{};
            m_Free.push_back(std::move(m_Entries[i]));
        } else {
            if (kept != i) {
                m_Entries[kept] = std::move(m_Entries[i]);
            }
            ++kept;
        }
    }
    m_Entries.resize(kept);
}

} // namespace engine
