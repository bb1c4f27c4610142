// The run trace: one JSON object a line, each with the game time "t" first.
// Disabled (and free) unless the runner opens a file for it.
#include "engine/trace/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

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
    path_ = path;
    failed_ = false;
    if (!file_) logError("trace", "cannot write the trace file %s", path.c_str());
    return file_ != nullptr;
}

bool Trace::close() {
    if (!file_) return !failed_;
    if (fclose(file_) != 0) noteWriteFailure();
    file_ = nullptr;
    return !failed_;
}

void Trace::noteWriteFailure() {
    if (failed_) return;
    failed_ = true;
    logError("trace", "cannot write the trace file %s: %s", path_.c_str(), strerror(errno));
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
    // A full disk shows only at the flush: the line is lost, and the run says so once.
    if (fprintf(file_, "%s\n", text.c_str()) < 0 || fflush(file_) != 0) noteWriteFailure();
}

}  // namespace engine
