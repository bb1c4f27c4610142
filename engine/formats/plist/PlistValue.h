// Header used only inside engine/formats/plist: a parsed XML property list, checked
// for the grammar (dict pairs, unique keys, number syntax, nesting depth).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/formats/XmlSource.h"

namespace engine::formats {

struct PlistPair;

struct PlistValue {
    enum class Type { Dict, Array, String, Integer, Real, Bool, Data, Date };
    Type type = Type::String;
    std::string text;  // String, Data and Date content
    int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    // NOTE: a named pair type, not std::pair: a vector may hold a type not yet complete,
    // a pair may not (clang's check of libstdc++ refuses it).
    std::vector<PlistPair> dict;  // file order
    std::vector<PlistValue> array;
    int line = 0;

    /// The value under `key` in a dict, or null.
    const PlistValue* find(const std::string& key) const;
    bool isNumber() const { return type == Type::Integer || type == Type::Real; }
    double number() const { return type == Type::Integer ? double(integer) : real; }
    /// Element name of a type, e.g. "<dict>".
    static const char* elementName(Type type);
};

/// A dict entry: the key and its value.
struct PlistPair {
    std::string first;
    PlistValue second;
};

/// The single value under the document's `<plist>` root. Failure messages start with the
/// place, e.g. `frames["a.png"]: key "frame" has no value (line 12)`.
Result<PlistValue> parsePlist(const XmlSource& source);

}  // namespace engine::formats
