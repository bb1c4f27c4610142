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
};

}  // namespace assetgen
