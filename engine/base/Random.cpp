// The engine's seedable uniform random source.
#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 g(std::random_device{}());
    return g;
}
}  // namespace

void setRandomSeed(uint32_t seed) {
    generator().seed(seed);
}

float random01() {
    // 24 random bits map exactly onto floats in [0, 1).
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

namespace {
std::optional<uint32_t>& fixed() {
    static std::optional<uint32_t> seed;
    return seed;
}
}  // namespace

void setFixedSeed(std::optional<uint32_t> seed) {
    fixed() = seed;
}
std::optional<uint32_t> fixedSeed() {
    return fixed();
}

}  // namespace engine
