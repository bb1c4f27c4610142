// A dynamically typed value: what map objects and interface data hand out.
// Reading a missing or mistyped value gives 0, "" or an empty container.
#include "engine/base/Value.h"

#include <cstdlib>

namespace engine {

// Converts the stored variant on reading by probing its alternatives in turn, so a mismatch yields
// a default instead of an exception. Numbers, booleans and strings convert into one another, while
// containers are returned by reference, without copying. asFloat() and the numeric case of
// asBool() go through asDouble().
int Value::asInt() const {
    if (auto p = std::get_if<int>(&v_)) return *p;
    // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto p = std::get_if<double>(&v_)) return static_cast<int>(*p);
    if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
    // Leading digits are enough: "12px" reads as 12, while "abc" reads as 0.
    if (auto p = std::get_if<std::string>(&v_)) return std::atoi(p->c_str());
    return 0;
}

double Value::asDouble() const {
    if (auto p = std::get_if<int>(&v_)) return *p;
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&v_)) return std::strtod(p->c_str(), nullptr);
    return 0;
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    // The match is exact and case-sensitive, so "True" and "2" both read as false.
    if (auto p = std::get_if<std::string>(&v_)) return *p == "true" || *p == "1";
    return asDouble() != 0;
}

std::string Value::asString() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<int>(&v_)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v_)) {
        char buf[32];
        // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567.0
        // gives "1.23457e+06".
        snprintf(buf, sizeof buf, "%g", *p);
        return buf;
    }
    if (auto p = std::get_if<bool>(&v_)) return *p ? "true" : "false";
    return {};
}

const ValueVector& Value::asValueVector() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueVector empty;
    auto p = std::get_if<ValueVector>(&v_);
    return p ? *p : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    auto p = std::get_if<ValueMap>(&v_);
    return p ? *p : empty;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    static const Value null;
    auto it = map.find(key);
    return it == map.end() ? null : it->second;
}

}  // namespace engine
