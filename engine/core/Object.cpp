#include "engine/core/Object.h"

#include "engine/core/Check.h"

#include <vector>

namespace engine {

namespace {

// Slots never shrink and their generations only grow, so any id ever handed out can be
// checked safely for as long as the process runs.
struct Registry {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        std::uint32_t index;
        if (freeSlots.empty()) {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        Slot& slot = slots[index];
        slot.object = object;
        slot.generation += 1;
        // Generation 0 is the null id, so a counter that wraps skips it. A new slot goes to 1 when
        // taken, 2 when freed and 3 when reused.
        if (slot.generation == 0) {
            slot.generation = 1;
        }
        return {index, slot.generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        // A second removal would free the slot twice: two later objects would share it.
        CASCADE_CHECK(slot.generation == id.generation,
                      "each object removed once, by its own destructor");
        slot.object = nullptr;
        slot.generation += 1;
        freeSlots.push_back(id.index);
    }

    Object* Find(ObjectId id) const {
        if (id.index >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

// Built on first use, so Objects constructed during static initialization find it ready.
Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

Object::Object()
    : m_Id(registry().Add(this)) {}

Object::~Object() {
    registry().Remove(m_Id);
}

Object* Object::Find(ObjectId id) {
    return registry().Find(id);
}

} // namespace engine
