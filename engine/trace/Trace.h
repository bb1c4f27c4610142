// The run trace: one JSON object a line, each with the game time "t" first.
// Disabled (and free) unless the runner opens a file for it.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Trace {
public:
    using Json = nlohmann::ordered_json;

    static Trace& instance();
    /// Starts writing to `path`; false (logged) when it cannot be opened.
    bool open(const std::string& path);
    /// Ends the file; false when a write or the close failed (logged once, when it happened).
    bool close();
    bool enabled() const { return file_ != nullptr; }
    /// Writes {"t": now, "ev": name, ...fields}.
    void event(const std::string& name, const Json& fields = Json::object());

private:
    Trace() = default;
    /// Logs the first failed write of this file; later ones stay quiet.
    void noteWriteFailure();

    FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

/// Game time formatted for traces and dumps: seconds, rounded to the microsecond.
double roundedTime(double seconds);

}  // namespace engine
