// Tagged debug log on stderr; tests can capture it.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

void vwrite(const char* tag, const char* format, va_list args) {
    char body[2048];
    vsnprintf(body, sizeof body, format, args);
    std::string line = std::string("[") + tag + "] " + body;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (sink()) {
        sink()(line);
    } else {
        fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vwrite(tag, format, args);
    va_end(args);
}

void logError(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vwrite(tag, format, args);
    va_end(args);
}

void setLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

}  // namespace engine
