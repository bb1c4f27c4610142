// --profile FILE; see ProfileWriter.h.
#include "platform/runner/ProfileWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace runner {

// Writes each frame's CSV line late, because the time its picture took to show is known only after
// the frame has ended. The profiler's callback keeps the ended frame in pending_, presented() may
// add its time, and the next startFrame() or close() writes the line. HEADER and the format in
// writePending() must keep the same columns in the same order.
const char* const ProfileWriter::HEADER =
    "frame,t,bodies,step_us,level_rest_us,actions_us,timers_us,draw_us,input_us,scene_us,"
    "release_us,frame_us,present_us,end_ns";

std::unique_ptr<ProfileWriter> ProfileWriter::open(const std::string& path) {
    FILE* f = fopen(path.c_str(), "w");
    if (!f) return nullptr;
    return std::unique_ptr<ProfileWriter>(new ProfileWriter(f, path));
}

ProfileWriter::ProfileWriter(FILE* file, const std::string& path) : file_(file), path_(path) {
    rows_.reserve(ROOM);
    profiler_.onFrame = [this](const FrameProfiler::Frame& f) { rows_.push_back({f, 0}); };
}

ProfileWriter::~ProfileWriter() {
    close();
}

void ProfileWriter::startFrame() {
    profiler_.startFrame();
}

void ProfileWriter::presented(double us) {
    if (!rows_.empty()) rows_.back().presentUs = us;
}

bool ProfileWriter::close() {
    if (!file_) return !failed_;
    // NOTE: written only now: a line written between frames costs the next frame time
    // that none of its own figures shows.
    if (fprintf(file_, "%s\n", HEADER) < 0) noteWriteFailure();
    for (const Row& row : rows_) {
        const FrameProfiler::Frame& f = row.frame;
        if (fprintf(file_, "%u,%.6f,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%lld\n",
                    f.index, f.gameTime, f.bodies, f.stepUs, f.levelRestUs, f.actionsUs, f.timersUs,
                    f.drawUs, f.inputUs, f.sceneUs, f.releaseUs, f.frameUs, row.presentUs,
                    (long long)f.endNs) < 0)
            noteWriteFailure();
    }
    rows_.clear();
    // A full disk shows only when the buffer goes out, at the latest here.
    if (ferror(file_) || fflush(file_) != 0) noteWriteFailure();
    if (fclose(file_) != 0) noteWriteFailure();
    file_ = nullptr;
    return !failed_;
}

void ProfileWriter::noteWriteFailure() {
    if (failed_) return;
    failed_ = true;
    engine::logError("profile", "cannot write the profile %s: %s", path_.c_str(),
                     strerror(errno ? errno : EIO));
}

}  // namespace runner
