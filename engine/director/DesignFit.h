// How the design area (1136 x 640 design pixels) sits on a frame of screen
// pixels: stretched over all of it (exact fit, the phone) or as large as it goes
// with its shape kept, centred, black bars in the margins (show all, the desktop
// and the browser). The renderer's viewport and the mapping of touches both come
// from here, so what is drawn and where a finger lands can never disagree.
#pragma once

#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy {
    /// The design area is stretched over the whole frame, each axis on its own.
    EXACT_FIT,
    /// The design area keeps its shape, scaled to fit and centred; the rest is bars.
    SHOW_ALL,
};

/// A rectangle of whole pixels (a GL viewport), origin at the frame's bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class DesignFit {
public:
    /// The part of a `frame` pixels large target that shows the design area.
    /// NOTE: bars are split evenly, an odd pixel going to the right and top margins.
    static PixelRect viewport(Size frame, Size design, ResolutionPolicy policy);
    /// A point of the frame (pixels, y down as windows and touch screens give it) in
    /// design pixels (y up). A point in a bar lands on the nearest edge of the design
    /// area, as a finger at the screen's edge would.
    static Vec2 frameToDesign(Vec2 point, Size frame, Size design, ResolutionPolicy policy);
};

}  // namespace engine
