// --profile FILE: one CSV line a frame with the frame's split (see FrameProfiler),
// and for a window the time its picture took to be shown. The lines are kept in
// memory and written when the run ends (close()).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    void presented(double us);
    /// Writes the lines and closes the file; false (said in one line) when any write or
    /// the close failed.
    bool close();

private:
    ProfileWriter(FILE* file, const std::string& path);
    /// The first failed write logs one line; the run then ends failed.
    void noteWriteFailure();

    /// Rows made room for at the start: about ten minutes at 60 frames a second.
    static constexpr size_t ROOM = 36000;
    struct Row {
        FrameProfiler::Frame frame;
        double presentUs;
    };

    FILE* file_;
    std::string path_;
    bool failed_ = false;
    FrameProfiler profiler_;
    std::vector<Row> rows_;
};

}  // namespace runner
