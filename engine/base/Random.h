// The engine's seedable uniform random source.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// Seeds the engine's generator.
void setRandomSeed(uint32_t seed);
/// Uniform number in [0, 1).
float random01();

/// A seed fixed for the whole run (--seed), which code that would seed from the
/// clock uses instead, so that two runs with one seed play alike. Null by default.
void setFixedSeed(std::optional<uint32_t> seed);
std::optional<uint32_t> fixedSeed();

}  // namespace engine
