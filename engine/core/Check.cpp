#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void FailCheck(const char* condition, const char* expected, const char* file, int line) {
    // Straight to stderr: the log itself may be what the broken contract corrupted.
    std::fprintf(stderr, "%s:%d: check failed: %s\n  expected %s\n", file, line, condition,
                 expected);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine
