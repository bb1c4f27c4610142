// Clock reads counted; see ClockReads.h.
#include "tests/frame/ClockReads.h"

#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include <atomic>

namespace clockreads {
namespace {

// count() flips a switch that both clock wrappers test before adding to one running total; the
// total is never reset, so callers subtract two readings.
std::atomic<bool> counting{false};
std::atomic<uint64_t> counted{0};

template <typename F>
F next(const char* name) {
    // RTLD_NEXT searches the objects loaded after this one, so the wrappers get the library's
    // function and not themselves, which would recurse without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void count(bool on) {
    counting = on;
}

uint64_t reads() {
    return counted;
}

}  // namespace clockreads

extern "C" int gettimeofday(struct timeval* tv, void* tz) noexcept {
    using Fn = int (*)(struct timeval*, void*);
    static const Fn real = clockreads::next<Fn>("gettimeofday");
    if (clockreads::counting) ++clockreads::counted;
    return real(tv, tz);
}

extern "C" int clock_gettime(clockid_t id, struct timespec* ts) noexcept {
    using Fn = int (*)(clockid_t, struct timespec*);
    static const Fn real = clockreads::next<Fn>("clock_gettime");
    if (clockreads::counting) ++clockreads::counted;
    return real(id, ts);
}
