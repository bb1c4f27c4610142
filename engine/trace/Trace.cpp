// The run trace: one JSON object a line, each with the game time "t" first.
// Disabled (and free) unless the runner opens a file for it.
#include "engine/trace/Trace.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

bool Trace::open(const std::string& path) {
    close();
    file_ = fopen(path.c_str(), "w");
    if (!file_) logError("trace", "cannot write the trace file %s", path.c_str());
    return file_ != nullptr;
}

void Trace::close() {
    if (file_) fclose(file_);
    file_ = nullptr;
}

double roundedTime(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

void Trace::event(const std::string& name, const Json& fields) {
    if (!file_) return;
    Json line;
    line["t"] = roundedTime(Director::instance().getGameTime());
    line["ev"] = name;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::string text = line.dump();
    fprintf(file_, "%s\n", text.c_str());
    fflush(file_);
}

}  // namespace engine
