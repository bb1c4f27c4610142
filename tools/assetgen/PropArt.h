// The level's props: the objects the player drops, the map's boards, balls and
// plugs, the toy car, the mechanisms (hair dryer and wind, trampoline), glass
// panes with their cracks and shards, and the height line.
#pragma once

#include "FrameSet.h"

namespace assetgen {

class PropArt {
public:
    /// object_*.png, bigIronBall.png, nail.png, carBody.png, wheel.png, CordonSpt.png.
    static void addObjects(FrameSet& out);
    /// hairDryer1-4, wind.png, bouncingBed1-5.
    static void addMechanisms(FrameSet& out);
    /// glass.png, glass1-6, glassTatter_1 to _13.
    static void addGlass(FrameSet& out);
};

}  // namespace assetgen
