// --profile FILE: one CSV line a frame with the frame's split (see FrameProfiler),
// and for a window the time its picture took to be shown.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/runner/FrameProfiler.h"

namespace runner {

class ProfileWriter {
public:
    /// The header line of the file.
    static const char* const HEADER;

    /// A writer into `path`; null when the file cannot be written.
    static std::unique_ptr<ProfileWriter> open(const std::string& path);
    ~ProfileWriter();

    /// Call just before Director::beginFrame.
    void startFrame();
    /// The picture of the frame that just ended took `us` to show (windowed runs).
    void presented(double us) { present_ = us; }
    /// Writes the last line and closes the file; false (said in one line) when any write
    /// or the close failed.
    bool close();

private:
    ProfileWriter(FILE* file, const std::string& path);
    void writePending();
    /// The first failed write logs one line; the run then ends failed.
    void noteWriteFailure();

    FILE* file_;
    std::string path_;
    bool failed_ = false;
    FrameProfiler profiler_;
    FrameProfiler::Frame pending_;
    bool hasPending_ = false;
    double present_ = 0;
};

}  // namespace runner
