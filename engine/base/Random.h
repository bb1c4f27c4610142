// The engine's seedable uniform random source.
#pragma once

#include <cstdint>

namespace engine {

/// Seeds the engine's generator.
void setRandomSeed(uint32_t seed);
/// Uniform number in [0, 1).
float random01();

}  // namespace engine
