#pragma once

// A contract checked in every build, release included, for the few whose breach would corrupt
// state that later code trusts (handles, pools, draw batches, scene loads). A failed check
// prints where it failed, the condition, and what the caller was expected to do, then aborts:
// a corrupted run is worth less than a stopped one. Everything else uses `assert`.
//
//     CASCADE_CHECK(index < size, "an index inside the pool: the instance comes from another
//     pool");
#define CASCADE_CHECK(condition, expected)                                                         \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::engine::FailCheck(#condition, (expected), __FILE__, __LINE__))

namespace engine {

// Reports a failed CASCADE_CHECK on stderr and aborts.
[[noreturn]] void FailCheck(const char* condition, const char* expected, const char* file,
                            int line);

} // namespace engine
