// Timed input for scripted runs: one event a line, "T verb args", T in seconds
// of game time; blank lines and # comments are allowed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"
#include "engine/event/EventListener.h"

namespace runner {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Button, Key, Background, Foreground };
    double time = 0;
    Kind kind = Kind::Tap;
    engine::Vec2 point;
    std::string button;
    /// For Key: pressed and released at once.
    engine::KeyCode key = engine::KeyCode::KEY_NONE;
    int line = 0;
};

/// The word a script names `key` by ("back", "p", "m", "f3"), "" for a key scripts lack.
const char* keyName(engine::KeyCode key);

/// `word` as a message may repeat it: bytes outside printable ASCII (and the backslash)
/// as \\xNN, at most 40 of them, then "...".
std::string printableWord(const std::string& word);

/// Parses script text; `file` names it in messages ("file:line: problem").
engine::Result<std::vector<ScriptEvent>> parseScript(const std::string& text,
                                                     const std::string& file);
/// Reads and parses a script file: a regular file of at most 4 MiB.
engine::Result<std::vector<ScriptEvent>> readScript(const std::string& path);

}  // namespace runner
