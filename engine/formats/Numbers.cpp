// Strict number grammar, then a conversion that never depends on the C locale; see
// Numbers.h.
#include "engine/formats/Numbers.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace engine::formats {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Advances over one or more digits; false if there is none.
bool digits(std::string_view s, std::size_t& i) {
    std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    // The index moves even on failure; callers give up then, so they never use it.
    return i > start;
}

}  // namespace

std::string_view trimAscii(std::string_view t) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && ws(t.front())) t.remove_prefix(1);
    while (!t.empty() && ws(t.back())) t.remove_suffix(1);
    // The result still points into the caller's characters and is empty when the text was all
    // whitespace.
    return t;
}

std::optional<double> parseDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits(s, i)) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits(s, i)) return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits(s, i)) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    // NOTE: the browser build's C++ library has no floating-point from_chars; a stream in
    // the classic locale rounds as correctly on both, so the game reads the same numbers.
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> parseInt(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Refuses "+-5", since only one sign is skipped, and the empty string, which makes reading
    // s[0] below valid.
    if (!digits(s, i) || i != s.size()) return std::nullopt;
    std::string_view body = s[0] == '+' ? s.substr(1) : s;
    int v = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // "2147483648" passes the grammar but does not fit a 32-bit int, so from_chars reports an
    // error.
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return v;
}

std::optional<uint32_t> parseUint32(std::string_view s) {
    // Ten digits reach at most 9999999999, which fits in 64 bits, so the sum below cannot wrap
    // before the range test. Leading zeros count towards the ten.
    if (s.empty() || s.size() > 10) return std::nullopt;
    for (char c : s)
        if (!isDigit(c)) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) v = v * 10 + uint64_t(c - '0');
    // "4294967295" passes and "4294967296" is refused.
    if (v > 0xffffffffull) return std::nullopt;
    return uint32_t(v);
}

}  // namespace engine::formats
