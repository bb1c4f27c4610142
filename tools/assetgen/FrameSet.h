// The named pictures of one sprite sheet, in the order they were drawn.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct Frame {
    std::string name;
    Canvas canvas;
};

class FrameSet {
public:
    /// Adds a blank picture named `name` and returns it to draw on.
    Canvas& add(const std::string& name, int width, int height);
    /// Adds a picture that is already drawn.
    void add(const std::string& name, Canvas&& canvas);
    /// The picture called `name`, or null.
    const Canvas* find(const std::string& name) const;
    const std::vector<Frame>& frames() const { return frames_; }

private:
    std::vector<Frame> frames_;
};

}  // namespace assetgen
