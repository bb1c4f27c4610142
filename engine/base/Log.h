// Tagged debug log on stderr; tests can capture it.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes "[tag] message" as one line.
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// Same as log(), for a failed input or device: these lines are what a user sees of a problem.
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Replaces the sink (tests capture lines); an empty function restores stderr.
void setLogSink(std::function<void(const std::string& line)> sink);

}  // namespace engine
