// --profile FILE; see ProfileWriter.h.
#include "platform/runner/ProfileWriter.h"

namespace runner {

const char* const ProfileWriter::HEADER =
    "frame,t,bodies,step_us,level_rest_us,actions_us,timers_us,draw_us,input_us,scene_us,"
    "release_us,frame_us,present_us,end_ns";

std::unique_ptr<ProfileWriter> ProfileWriter::open(const std::string& path) {
    FILE* f = fopen(path.c_str(), "w");
    if (!f) return nullptr;
    return std::unique_ptr<ProfileWriter>(new ProfileWriter(f));
}

ProfileWriter::ProfileWriter(FILE* file) : file_(file) {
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

void ProfileWriter::close() {
    if (!file_) return;
    // NOTE: written only now: a line written between frames costs the next frame time
    // that none of its own figures shows.
    fprintf(file_, "%s\n", HEADER);
    for (const Row& row : rows_) {
        const FrameProfiler::Frame& f = row.frame;
        fprintf(file_, "%u,%.6f,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%lld\n",
                f.index, f.gameTime, f.bodies, f.stepUs, f.levelRestUs, f.actionsUs, f.timersUs,
                f.drawUs, f.inputUs, f.sceneUs, f.releaseUs, f.frameUs, row.presentUs,
                (long long)f.endNs);
    }
    rows_.clear();
    fclose(file_);
    file_ = nullptr;
}

}  // namespace runner
