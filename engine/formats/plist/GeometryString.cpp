// Sheet geometry strings; see GeometryString.h.
#include "engine/formats/plist/GeometryString.h"

#include "engine/formats/Numbers.h"

namespace engine::formats {
namespace {

// Reads brace-and-comma strings from left to right for the two parsers below, which build a point
// from one pair and a rectangle from two. Each step skips blanks before it and moves the shared
// position forward. A failed step does not rewind, so a parser gives up at the first failure.
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    void spaces() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    bool take(char c) {
        spaces();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    std::optional<double> number() {
        spaces();
        std::size_t start = i_;
        // Stops at a comma, closing brace or blank, leaving it for the next take(). In "{12,5}"
        // the first number is "12".
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ' ' && s_[i_] != '\t')
            ++i_;
        return parseDecimal(s_.substr(start, i_ - start));
    }
    std::optional<Vec2> pair() {
        if (!take('{')) return std::nullopt;
        auto a = number();
        if (!a || !take(',')) return std::nullopt;
        auto b = number();
        if (!b || !take('}')) return std::nullopt;
        return Vec2(float(*a), float(*b));
    }
    bool atEnd() const { return i_ == s_.size(); }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

std::optional<Vec2> parsePairString(std::string_view text) {
    if (text.empty() || text[0] != '{') return std::nullopt;
    Cursor c(text);
    auto p = c.pair();
    // atEnd() skips no blanks, so "{1,2} " is refused although "{ 1 , 2 }" passes.
    if (!p || !c.atEnd()) return std::nullopt;
    return p;
}

std::optional<Rect> parseRectString(std::string_view text) {
    if (text.empty() || text[0] != '{') return std::nullopt;
    Cursor c(text);
    if (!c.take('{')) return std::nullopt;
    auto origin = c.pair();
    if (!origin || !c.take(',')) return std::nullopt;
    auto size = c.pair();
    if (!size || !c.take('}') || !c.atEnd()) return std::nullopt;
    return Rect(origin->x, origin->y, size->x, size->y);
}

}  // namespace engine::formats
