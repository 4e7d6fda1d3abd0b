#pragma once

#include <cstddef>

namespace rendertest {

// Heap allocations made by this test program so far (operator new is replaced to count them).
std::size_t AllocationCount();

} // namespace rendertest
