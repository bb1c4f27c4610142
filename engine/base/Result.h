// A value or a one-line error message naming the file, element and problem.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Carries either a value or an error text; whether the optional is filled decides which, and ok()
// reports it. Callers test that first, because value() and -> dereference the optional unchecked.
template <class T>
class Result {
public:
    static Result success(T value) {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    static Result failure(std::string message) {
        Result r;
        r.error_ = std::move(message);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    // Called on a temporary or moved Result, this lets a move-only T be taken out.
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
