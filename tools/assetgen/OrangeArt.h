// The orange character: every "orange%d.png" frame of its animations, the three
// own hats "hate1.png" to "hate3.png", and each hat as it sits on the head in the
// poses a hatted orange plays ("hate<hat>_<frame>.png", orange-frame sized).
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

    /// Adds orange1.png to orange116.png (not 30 and 59), the hats and their poses to `out`.
    static void addFrames(FrameSet& out);
    /// Draws one pose on a kWidth x kHeight canvas.
    static void draw(Canvas& c, const OrangeLook& look);
    /// True for the frames a hatted orange plays with its hat on: fear and win.
    static bool hasHatPose(int frame);
    /// Own hat `n` where it sits in `look`: a picture centred on the orange frame's
    /// centre, kWidth x kHeight or larger where the hat reaches beyond the frame.
    static Canvas hatInPose(int n, const OrangeLook& look);
    /// Draws own hat `n` (1 top hat, 2 beanie, 3 crown) on its own canvas.
    static Canvas hat(int n);
    /// Where hat `n`'s picture centre sits on the orange canvas (the game's factors).
    static Pt hatCentre(int n);

private:
    /// Hat `n` in the orange canvas's coordinates, on the head of the standing pose.
    static void drawHat(Canvas& c, int n);
    /// The pose's body transform: from here on, (0, 0) is the body's centre.
    static void applyPose(Canvas& c, const OrangeLook& look);
    /// Draws hat `n` as it sits in `look` on a canvas laid out like an orange frame.
    static void drawHatInPose(Canvas& c, int n, const OrangeLook& look);
};

}  // namespace assetgen
