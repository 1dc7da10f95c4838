#pragma once

#include <atomic>
#include <cstddef>

namespace Orvane::Bench {

// Heap allocations made by this process so far (operator new is counted in AllocationCounter.cpp).
size_t AllocationCount();

}  // namespace Orvane::Bench
