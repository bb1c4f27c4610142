// Timed input for scripted runs: one event a line, "T verb args", T in seconds
// of game time; blank lines and # comments are allowed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"

namespace runner {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Button, KeyBack, KeyF3, Background, Foreground };
    double time = 0;
    Kind kind = Kind::Tap;
    engine::Vec2 point;
    std::string button;
    int line = 0;
};

/// Parses script text; `file` names it in messages ("file:line: problem").
engine::Result<std::vector<ScriptEvent>> parseScript(const std::string& text,
                                                     const std::string& file);
/// Reads and parses a script file.
engine::Result<std::vector<ScriptEvent>> readScript(const std::string& path);

}  // namespace runner
