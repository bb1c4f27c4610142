// The orange character: every "orange%d.png" frame of its animations and the
// three own hats "hate1.png" to "hate3.png".
#pragma once

#include "FrameSet.h"
#include "OrangeLook.h"

namespace assetgen {

class OrangeArt {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 112;
    static constexpr double kAnchorX = kWidth * 0.5;
    static constexpr double kAnchorY = kHeight * 0.42;
    static constexpr double kRadius = 38;

    /// Adds orange1.png to orange116.png (not 30 and 59) and the hats to `out`.
    static void addFrames(FrameSet& out);
    /// Draws one pose on a kWidth x kHeight canvas.
    static void draw(Canvas& c, const OrangeLook& look);
    /// Draws own hat `n` (1 top hat, 2 beanie, 3 crown) on its own canvas.
    static Canvas hat(int n);
    /// Where hat `n`'s picture centre sits on the orange canvas (the game's factors).
    static Pt hatCentre(int n);
};

}  // namespace assetgen
