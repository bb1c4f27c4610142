// Counts the program's clock reads (gettimeofday, clock_gettime) while counting is
// on. This file's definitions take over the C library's for the whole program,
// the shared libraries included, and hand each call on to the library's.
#pragma once

#include <cstdint>

namespace clockreads {

/// Starts or stops counting.
void count(bool on);
/// Clock reads counted so far.
uint64_t reads();

}  // namespace clockreads
