// One pose of the orange character: where its body is, how it is squashed, and
// what its face, arms, wings and the player's helmet look like in that frame.
#pragma once

namespace assetgen {

enum class Eyes { Open, Happy, Wince, Cross, Dizzy };
enum class Mouth { Smile, Grin, Open, Oh, Chatter, Frown, Wince, Tongue, Flat };
enum class Brows { None, Worried, Raised };

struct OrangeLook {
    double dx = 0, dy = 0;  // body centre relative to the sprite's anchor, px, y up
    double sx = 1, sy = 1;  // squash and stretch about the bottom of the body
    double rot = 0;         // degrees, counter-clockwise
    double dead = 0;        // 0 fresh orange .. 1 drained grey-brown
    double alpha = 1;

    Eyes eyes = Eyes::Open;
    double eyeOpen = 1;           // 1 open, 0 shut (blink), above 1 wide
    double lookX = 0, lookY = 0;  // pupils, -1..1
    double pupil = 1;             // pupil size factor
    double dizzyTurn = 0;         // degrees, for the spiral eyes
    Mouth mouth = Mouth::Smile;
    double mouthOpen = 1;
    Brows brows = Brows::None;
    bool blush = true;
    bool sweat = false;
    double sweatDrop = 0;  // 0..1 how far the drop has run down
    bool tear = false;
    double leaf = 0;  // leaf angle, degrees
    double wilt = 0;  // 0 green leaf .. 1 brown drooping leaf

    bool arms = false;
    double armL = 0, armR = 0;  // arm angles, degrees up from hanging down

    double wings = 0;  // 0 none .. 1 full size
    double flap = 60;  // wing elevation, degrees
    double halo = 0;   // 0 none .. 1 shown
    double haloBob = 0;

    double helmet = -1;   // < 0 no helmet; else its height above the seated place, px
    double stars = -1;    // < 0 none; else the turn of the dizzy stars, degrees
    double sparkle = -1;  // < 0 none; else the phase of the win sparkles, 0..1
    double shiver = 0;    // strength of the trembling marks
};

}  // namespace assetgen
