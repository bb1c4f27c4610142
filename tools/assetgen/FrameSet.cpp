// FrameSet: a list of named canvases.
#include "FrameSet.h"

namespace assetgen {

// Keeps pictures in a vector, so the reference from add and the pointer from find hold only until
// the next add; find returns the first of equal names.
Canvas& FrameSet::add(const std::string& name, int width, int height) {
    frames_.push_back(Frame{name, Canvas(width, height)});
    return frames_.back().canvas;
}

void FrameSet::add(const std::string& name, Canvas&& canvas) {
    frames_.push_back(Frame{name, std::move(canvas)});
}

const Canvas* FrameSet::find(const std::string& name) const {
    for (const Frame& f : frames_)
        if (f.name == name) return &f.canvas;
    return nullptr;
}

}  // namespace assetgen
