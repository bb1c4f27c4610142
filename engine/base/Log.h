// Tagged log lines at four levels on stderr, one line each; tests can capture them.
// Errors and warnings always show; info shows unless quietened; debug only when asked.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// How much a line matters, most first (SDL's priorities, without verbose and critical).
enum class LogLevel { Error, Warning, Info, Debug };

/// Something failed and the user loses by it (a file not written, a picture not shown).
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// A bad input or a missing device that the engine works around (a safe default is used).
void logWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// What a user may like to know; hidden by -q.
void logInfo(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// For developers; shown with -v.
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// The same as logInfo(), kept for the callers written before levels existed.
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Lines less important than `level` are dropped; errors and warnings never are.
/// Also routes SDL's own messages through this log at the same levels.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();

/// Replaces the sink (tests capture lines); an empty function restores stderr. The sink
/// receives each line that passes the level, formatted as it would be printed.
void setLogSink(std::function<void(const std::string& line)> sink);

}  // namespace engine
