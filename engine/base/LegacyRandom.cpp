// glibc's TYPE_3 random(): seeded by a Lehmer generator, then run 310 draws in.
#include "engine/base/LegacyRandom.h"

namespace engine {

LegacyRandom& LegacyRandom::shared() {
    static LegacyRandom r;
    return r;
}

void LegacyRandom::seed(unsigned seed) {
    if (seed == 0) seed = 1;
    state_[0] = seed;
    // state[i] = 16807 * state[i - 1] % 2147483647 without overflow, on the signed value.
    int32_t word = int32_t(seed);
    for (std::size_t i = 1; i < state_.size(); ++i) {
        const int64_t hi = word / 127773, lo = word % 127773;
        int64_t next = 16807 * lo - 2836 * hi;
        if (next < 0) next += 2147483647;
        word = int32_t(next);
        state_[i] = uint32_t(word);
    }
    front_ = 3;
    rear_ = 0;
    for (int i = 0; i < 310; ++i) next();
}

int LegacyRandom::next() {
    const uint32_t value = state_[front_] += state_[rear_];
    front_ = (front_ + 1) % int(state_.size());
    rear_ = (rear_ + 1) % int(state_.size());
    return int(value >> 1);
}

}  // namespace engine
