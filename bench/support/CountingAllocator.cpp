// Counting allocator; see CountingAllocator.h. Replaces the global operator new
// and delete, and interposes malloc, calloc, realloc and the aligned forms
// (glibc's __libc_* entry points do the work). Under AddressSanitizer, which owns
// malloc, its allocation hook counts instead, every kind of allocation alike.
#include "bench/support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook (its header ships with clang, not with GCC).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#define CITRUS_COUNT_MALLOC 0
#define CITRUS_COUNT_BY_HOOK 1
#else
#define CITRUS_COUNT_BY_HOOK 0
#define CITRUS_COUNT_MALLOC 1
extern "C" {
// Calling these entry points directly keeps the malloc family defined below from calling itself,
// and keeps one operator new from counting twice, once here and once through malloc.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}
#endif

namespace {
// Constant-initialized, so allocations made before any dynamic initializer runs are counted too.
// Relaxed order is enough, since no other data is published through the count.
std::atomic<uint64_t> count{0};
std::atomic<bool> tracing{false};
// Set around backtrace, per thread: an allocation made inside it is still counted but not traced,
// which would otherwise recurse.
thread_local bool inTrace = false;

void counted() {
    count.fetch_add(1, std::memory_order_relaxed);
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;  // backtrace() may allocate the first time
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char line[] = "--- allocation\n";
    ssize_t ignored = write(2, line, sizeof line - 1);
    (void)ignored;
    // Writes straight to the descriptor; unlike backtrace_symbols it does not call malloc for its
    // result.
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

#if CITRUS_COUNT_BY_HOOK
void onMalloc(const volatile void*, std::size_t) {
    counted();
}
void onFree(const volatile void*) {}
// Installed before main, so that every allocation of the program is seen.
const int hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif

// Counts an allocation the allocator below does not count itself.
void countedHere() {
    // In the hook build the malloc call of the allocator below reaches onMalloc by itself, so
    // counting here as well would make one operator new count as two.
    if (!CITRUS_COUNT_BY_HOOK) counted();
}

void* allocate(std::size_t size) {
    countedHere();
#if CITRUS_COUNT_MALLOC
    // malloc(0) may return null, so an empty request asks for one byte and null then means failure
    // alone.
    void* p = __libc_malloc(size ? size : 1);
#else
    void* p = std::malloc(size ? size : 1);
#endif
    if (!p) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t size, std::size_t align) {
    countedHere();
#if CITRUS_COUNT_MALLOC
    void* p = __libc_memalign(align, size ? size : 1);
#else
    // aligned_alloc expects a multiple of the alignment, so the size is rounded up: 20 bytes at
    // alignment 16 give (20 + 15) / 16 * 16 = 32.
    void* p = std::aligned_alloc(align, (size + align - 1) / align * align);
#endif
    if (!p) throw std::bad_alloc();
    return p;
}

// Every operator delete below ends here. Plain and aligned blocks come from the same heap, so one
// free serves both.
void release(void* p) {
#if CITRUS_COUNT_MALLOC
    __libc_free(p);
#else
    std::free(p);
#endif
}
}  // namespace

namespace bench {
uint64_t allocationCount() {
    return count.load(std::memory_order_relaxed);
}
bool countsMalloc() {
#if CITRUS_COUNT_BY_HOOK
    return hooked != 0;
#else
    return CITRUS_COUNT_MALLOC != 0;
#endif
}
void traceAllocations(bool on) {
    if (on) {
        void* warm[1];
        // Keeps allocations made by the warm-up itself out of the trace when tracing is already
        // on.
        inTrace = true;
        backtrace(warm, 1);  // loads what backtrace needs before tracing starts
        inTrace = false;
    }
    tracing.store(on);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        // allocate reports failure by throwing, while the nothrow forms have to return null, hence
        // the catch.
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, std::size_t(a));
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
// The sized and aligned forms can ignore their extra arguments, because the heap finds a block's
// extent from its pointer.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}

#if CITRUS_COUNT_MALLOC
extern "C" {
void* malloc(std::size_t size) {
    // Counted before the request is made, so a request that fails counts as well. free needs no
    // replacement, since the blocks are ordinary glibc blocks.
    counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    counted();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    // Each call counts as one allocation, even when the block shrinks or stays where it is.
    counted();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) {
    counted();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    counted();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    counted();
    void* p = __libc_memalign(align, size);
    // The error is the return value here, and *out is left untouched on failure.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif
