// The C library's srand()/rand() sequence of the desktop (glibc's additive feedback
// generator, the one the game's bullets were drawn with), made here so that every
// platform draws the same numbers: the browser's C library has another rand().
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class LegacyRandom {
public:
    /// The process-wide sequence the game draws from (as rand() was).
    static LegacyRandom& shared();

    LegacyRandom() { seed(1); }
    /// As srand(seed): 0 is taken as 1.
    void seed(unsigned seed);
    /// As rand(): 0 to 2^31 - 1.
    int next();

private:
    // x[i] = x[i-3] + x[i-31], kept in a ring of 31; the output drops the lowest bit.
    std::array<uint32_t, 31> state_{};
    int front_ = 3, rear_ = 0;
};

}  // namespace engine
