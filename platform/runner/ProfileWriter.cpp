// --profile FILE; see ProfileWriter.h.
#include "platform/runner/ProfileWriter.h"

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
    return std::unique_ptr<ProfileWriter>(new ProfileWriter(f));
}

ProfileWriter::ProfileWriter(FILE* file) : file_(file) {
    fprintf(file_, "%s\n", HEADER);
    profiler_.onFrame = [this](const FrameProfiler::Frame& f) {
        pending_ = f;
        hasPending_ = true;
        // Cleared so that a frame that is not shown, as in a headless run, reports 0 and not the
        // previous picture's time.
        present_ = 0;
    };
}

ProfileWriter::~ProfileWriter() {
    close();
}

void ProfileWriter::startFrame() {
    // Writing first keeps the cost of the file output out of the new frame's time.
    writePending();
    profiler_.startFrame();
}

void ProfileWriter::writePending() {
    if (!hasPending_ || !file_) return;
    const FrameProfiler::Frame& f = pending_;
    fprintf(file_, "%u,%.6f,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%lld\n", f.index,
            f.gameTime, f.bodies, f.stepUs, f.levelRestUs, f.actionsUs, f.timersUs, f.drawUs,
            f.inputUs, f.sceneUs, f.releaseUs, f.frameUs, present_, (long long)f.endNs);
    hasPending_ = false;
}

void ProfileWriter::close() {
    // Makes a second call harmless: Runner::finish() closes the writer, and its destructor calls
    // close() again.
    if (!file_) return;
    writePending();
    fclose(file_);
    file_ = nullptr;
}

}  // namespace runner
