// The soak's random play: for one level and seed, a script of timed input as a
// player mashing the screen would make it. Drags anywhere that end in drops,
// taps, every button the screens have (hat, replay, home, play, the selection
// screen's pages), going to the background and back, and bursts of several
// events in one frame.
#pragma once

#include <string>

namespace soak {

/// The script text (the runner's format) for `seconds` of play, the same for the same seed.
std::string makeScript(unsigned seed, double seconds);

}  // namespace soak
