// A level's shipped solution as the hint plays it: the timed touches and button presses
// of its script (res/solutions/Level_N.txt, one event a line: "T down X Y", "T move X Y",
// "T up X Y", "T tap X Y", "T button NAME"; other lines are not the hint's).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

struct HintEvent {
    enum class Kind { Down, Move, Up, Tap, Button };
    double time = 0;
    Kind kind = Kind::Down;
    engine::Vec2 point;
    std::string button;
};

class HintScript {
public:
    /// The solution file of `level`, asset-relative.
    static std::string fileOf(int level);
    /// True when `level` ships a solution.
    static bool exists(int level);
    /// The events of `text`, in time order; lines it cannot read are left out.
    static std::vector<HintEvent> parse(const std::string& text);
    /// The events of `level`'s solution (none when it has none).
    static std::vector<HintEvent> load(int level);
};
