// Counts every heap allocation of the process: operator new in all its forms,
// and malloc and its kin, which Box2D, SDL and the C library use (under
// AddressSanitizer through its allocation hook). Link CountingAllocator.cpp into
// the program whose allocations are to be counted.
#pragma once

#include <cstdint>

namespace bench {

/// Allocations made so far (every thread).
uint64_t allocationCount();
/// True when malloc itself is counted, not only operator new.
bool countsMalloc();
/// While on, every counted allocation writes its call stack to stderr (to find
/// where a frame allocates: CITRUS_BENCH_ALLOC_TRACE=1 for level_bench).
void traceAllocations(bool on);

}  // namespace bench
