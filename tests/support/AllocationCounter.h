#pragma once

#include <cstddef>

namespace test {

// Heap allocations made by this program so far: linking AllocationCounter.cpp replaces operator
// new to count them (tests and benchmarks that prove a path allocates nothing).
std::size_t AllocationCount();

} // namespace test
