// Tagged log lines at four levels on stderr, one line each; tests can capture them.
// On the phone they go to the Android log instead, under their own tag.
#include "engine/base/Log.h"

#include <SDL2/SDL_log.h>
#ifdef __ANDROID__
#include <android/log.h>
#endif

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<LogLevel> threshold{LogLevel::Info};

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

// Audio and other threads may log too; lines must not interleave.
std::recursive_mutex& writeMutex() {
    static std::recursive_mutex m;
    return m;
}

const char* prefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Debug:
            return "debug: ";
    }
    return "";
}

bool passes(LogLevel level) {
    return level <= LogLevel::Warning || level <= threshold.load(std::memory_order_relaxed);
}

#ifdef __ANDROID__
int androidPriorityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
        case LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case LogLevel::Info:
            return ANDROID_LOG_INFO;
        case LogLevel::Debug:
            return ANDROID_LOG_DEBUG;
    }
    return ANDROID_LOG_INFO;
}
#endif

void writeLine(LogLevel level, const char* tag, const char* body) {
    const std::string head = std::string(prefixOf(level)) + "[" + tag + "] ";
    std::string line = head;
    // One line each, whatever the message holds (shader logs, SDL errors span lines).
    bool pendingBreak = false;
    for (const char* c = body; *c; ++c) {
        if (*c == '\n' || *c == '\r') {
            pendingBreak = true;
            continue;
        }
        if (pendingBreak) line += "; ";
        pendingBreak = false;
        line += *c;
    }
    std::lock_guard<std::recursive_mutex> lock(writeMutex());
    if (sink()) {
        sink()(line);
    } else {
#ifdef __ANDROID__
        // The Android log has its own priority and tag: the message goes alone.
        __android_log_write(androidPriorityOf(level), tag, line.c_str() + head.size());
#else
        fprintf(stderr, "%s\n", line.c_str());
#endif
    }
}

void vwrite(LogLevel level, const char* tag, const char* format, va_list args) {
    if (!passes(level)) return;
    char body[2048];
    vsnprintf(body, sizeof body, format, args);
    writeLine(level, tag, body);
}

LogLevel levelOfSdl(SDL_LogPriority priority) {
    if (priority >= SDL_LOG_PRIORITY_ERROR) return LogLevel::Error;
    if (priority == SDL_LOG_PRIORITY_WARN) return LogLevel::Warning;
    if (priority == SDL_LOG_PRIORITY_INFO) return LogLevel::Info;
    return LogLevel::Debug;
}

void fromSdl(void*, int, SDL_LogPriority priority, const char* message) {
    LogLevel level = levelOfSdl(priority);
    if (passes(level)) writeLine(level, "sdl", message ? message : "");
}

}  // namespace

#define ENGINE_LOG_AT(level)          \
    va_list args;                     \
    va_start(args, format);           \
    vwrite(level, tag, format, args); \
    va_end(args)

void logError(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Error);
}

void logWarning(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Warning);
}

void logInfo(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Info);
}

void logDebug(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Debug);
}

void log(const char* tag, const char* format, ...) {
    ENGINE_LOG_AT(LogLevel::Info);
}

#undef ENGINE_LOG_AT

void setLogLevel(LogLevel level) {
    threshold.store(level, std::memory_order_relaxed);
    SDL_LogSetOutputFunction(&fromSdl, nullptr);
    // NOTE: SDL's own defaults hide even its errors outside the application category;
    // here its errors and warnings always show, and -v opens everything.
    SDL_LogSetAllPriority(level == LogLevel::Debug ? SDL_LOG_PRIORITY_DEBUG
                                                   : SDL_LOG_PRIORITY_WARN);
}

LogLevel getLogLevel() {
    return threshold.load(std::memory_order_relaxed);
}

void setLogSink(std::function<void(const std::string&)> s) {
    std::lock_guard<std::recursive_mutex> lock(writeMutex());
    sink() = std::move(s);
}

}  // namespace engine
