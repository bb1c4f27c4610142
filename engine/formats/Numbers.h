// Locale-independent number parsing shared by the readers: whole string or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::formats {

/// `[+-]digits[.digits][(e|E)[+-]digits]`, finite; no surrounding spaces.
std::optional<double> parseDecimal(std::string_view text);

/// `[+-]digits` within the range of int.
std::optional<int> parseInt(std::string_view text);

/// 1 to 10 decimal digits with a value <= 4294967295.
std::optional<uint32_t> parseUint32(std::string_view text);

/// `text` without leading and trailing ASCII whitespace (space, tab, CR, LF).
std::string_view trimAscii(std::string_view text);

}  // namespace engine::formats
