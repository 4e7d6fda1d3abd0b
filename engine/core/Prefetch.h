#pragma once

#include <cstddef>

namespace engine {

// How many elements ahead the passes over objects spread on the heap (renderers, behaviours,
// bodies, colliders) ask for the ones to come: far enough for memory to answer before the
// pass gets there, near enough for it still to be in the cache then.
inline constexpr std::size_t c_PrefetchDistance = 8;

// While element `i` of `objects` (pointers) is worked on, asks the cache for the object
// c_PrefetchDistance places further, if there is one. A hint: it changes no result, costs an
// instruction, and never faults (a null element is fine).
template <class Pointers>
void PrefetchAhead(const Pointers& objects, std::size_t i) {
    if (i + c_PrefetchDistance < objects.size()) {
        __builtin_prefetch(objects[i + c_PrefetchDistance]);
    }
}

} // namespace engine
