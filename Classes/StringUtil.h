// Splits a string at a one-character separator, the way the game's tables
// expect: an empty field ends the splitting (see split).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class StringUtil : public engine::Ref {
public:
    /// The one instance, created on first use and kept for the whole run.
    static StringUtil* sharedStrUtil();

    /// The pieces of `text` between occurrences of `sep` (one character). An empty
    /// piece is never produced: a separator at the start of what is left ends the
    /// splitting and the rest, separator included, becomes the last piece.
    std::vector<std::string> split(const char* text, const char* sep);

    /// The instance; null until first use (public so tests can start from a fresh one).
    static StringUtil* mStringUtil;

private:
    StringUtil() = default;
};
