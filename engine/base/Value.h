// A dynamically typed value: what map objects and interface data hand out.
// Reading a missing or mistyped value gives 0, "" or an empty container.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(double(v)) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(ValueVector v) : v_(std::move(v)) {}
    Value(ValueMap v) : v_(std::move(v)) {}

    bool isNull() const { return v_.index() == 0; }
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

private:
    std::variant<std::monostate, int, double, bool, std::string, ValueVector, ValueMap> v_;
};

/// The value under `key`, or a null value (reads as 0) when absent.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
