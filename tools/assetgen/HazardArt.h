// Hazards of the level scene: the rain cloud and its bullets, laser beams, sparks
// and machines, bombs and fire crackers with their fuses and blasts.
#pragma once

#include "FrameSet.h"

namespace assetgen {

class HazardArt {
public:
    /// cloud1-5, 7, 8 and bullet1-5.
    static void addCloudAndRain(FrameSet& out);
    /// laser1-2, spark1-9, laserMachine1-10.
    static void addLasers(FrameSet& out);
    /// bomb.png, bomb1-11, fireCracker.png, fireCracker1-5 and 7-11.
    static void addExplosives(FrameSet& out);

    /// Draws a cloud picture (260 x 140 units) in `c`'s current transform: `t` its swell
    /// phase 0..1, `flash` its lightning glow 0..1, `bolt` with lightning bolts.
    static void drawCloudPicture(Canvas& c, double t, double flash, bool bolt);
    /// Draws bullet frame `n` (24 x 24 units; 1 the falling drop) in `c`'s current transform.
    static void drawBulletPicture(Canvas& c, int n);
};

}  // namespace assetgen
