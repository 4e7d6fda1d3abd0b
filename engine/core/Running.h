#pragma once

#include <cassert>

namespace engine {

// The running engine's one instance of a part (its scenes, clocks, tweens, physics worlds,
// sound output), for the code of the rooms the engine is built from: they sit below the engine
// (engine/runtime/Engine.h) and cannot include it, so the engine installs each part it owns
// here, for as long as it owns it.
//
// Code above the engine reaches the same parts through Engine::Get().
template <class Part>
class Running {
public:
    // The installed part; asserts that there is one.
    static Part& Get() {
        assert(s_Part && "no engine runs this part: create an engine::Engine first");
        return *s_Part;
    }
    // The installed part, or null when no engine runs one.
    static Part* Find() { return s_Part; }

    // Makes `part` the running one until it is destroyed or given another part. One at a time.
    class Installation {
    public:
        explicit Installation(Part& part) {
            assert(!s_Part && "only one engine runs a part at a time");
            s_Part = &part;
        }
        ~Installation() { s_Part = nullptr; }
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

        // The engine replaced the part (a new sound output): the new one runs from now on.
        void Replace(Part& part) { s_Part = &part; }
    };

private:
    static inline Part* s_Part = nullptr;
};

} // namespace engine
