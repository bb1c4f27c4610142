// Where the design area sits on a frame, and frame points in design pixels.
#include "engine/director/DesignFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect DesignFit::viewport(Size frame, Size design, ResolutionPolicy policy) {
    int fw = int(std::lround(frame.width)), fh = int(std::lround(frame.height));
    if (fw <= 0 || fh <= 0) return {};
    if (policy == ResolutionPolicy::EXACT_FIT || design.width <= 0 || design.height <= 0)
        return {0, 0, fw, fh};
    double scale = std::min(double(fw) / design.width, double(fh) / design.height);
    int w = std::clamp(int(std::lround(design.width * scale)), 1, fw);
    int h = std::clamp(int(std::lround(design.height * scale)), 1, fh);
    return {(fw - w) / 2, (fh - h) / 2, w, h};
}

Vec2 DesignFit::frameToDesign(Vec2 p, Size frame, Size design, ResolutionPolicy policy) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    if (policy == ResolutionPolicy::EXACT_FIT)
        return {p.x * design.width / frame.width,
                (frame.height - p.y) * design.height / frame.height};
    PixelRect r = viewport(frame, design, policy);
    if (r.width <= 0 || r.height <= 0) return {};
    // The viewport's origin is bottom left; the point's y counts from the top.
    float fromBottom = frame.height - p.y;
    float x = (p.x - float(r.x)) * design.width / float(r.width);
    float y = (fromBottom - float(r.y)) * design.height / float(r.height);
    return {std::clamp(x, 0.0f, design.width), std::clamp(y, 0.0f, design.height)};
}

}  // namespace engine
