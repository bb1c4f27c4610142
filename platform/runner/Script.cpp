// Timed input for scripted runs: one event a line, "T verb args", T in seconds
// of game time; blank lines and # comments are allowed.
#include "platform/runner/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Units.h"
#include "engine/formats/Numbers.h"

namespace runner {
namespace {

/// The most a script may hold: hours of events, far short of what would eat memory.
constexpr std::size_t MAX_SCRIPT_BYTES = 4u << 20;
/// The most of one word a message repeats.
constexpr std::size_t SHOWN_WORD = 40;

bool toDouble(const std::string& s, double& out) {
    auto v = engine::formats::parseDecimal(s);
    if (v) out = *v;
    return v.has_value();
}

struct NamedKey {
    const char* name;
    engine::KeyCode key;
};

// Serves both directions, from word to key in parseScript() and from key to word in keyName(). The
// message for an unknown key spells the words out by hand and does not follow this table.
constexpr NamedKey SCRIPT_KEYS[] = {{"back", engine::KeyCode::KEY_BACK},
                                    {"p", engine::KeyCode::KEY_P},
                                    {"m", engine::KeyCode::KEY_M},
                                    {"f3", engine::KeyCode::KEY_F3}};

}  // namespace

std::string printableWord(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size() && i < SHOWN_WORD; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    if (word.size() > SHOWN_WORD) out += "...";
    return out;
}

const char* keyName(engine::KeyCode key) {
    for (const NamedKey& k : SCRIPT_KEYS)
        if (k.key == key) return k.name;
    return "";
}

engine::Result<std::vector<ScriptEvent>> parseScript(const std::string& text,
                                                     const std::string& file) {
    using R = engine::Result<std::vector<ScriptEvent>>;
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            return R::failure(file + ":" + std::to_string(lineNo) + ": " + why);
        };
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!toDouble(w[0], e.time) || e.time < 0)
            return fail(std::string("\"") + printableWord(w[0]) + "\" is not a time in seconds");
        if (w.size() < 2) return fail("missing event after the time");
        const std::string& verb = w[1];
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            double x = 0, y = 0;
            if (w.size() != 4 || !toDouble(w[2], x) || !toDouble(w[3], y))
                return fail(verb + " needs two coordinates X Y");
            // A finger never leaves the screen by more than the level's reach; far
            // beyond it, a float is no longer a place (1e39 is infinite).
            if (std::abs(x) > engine::LEVEL_EXTENT || std::abs(y) > engine::LEVEL_EXTENT)
                return fail(verb + " coordinates must lie within " +
                            std::to_string(int(engine::LEVEL_EXTENT)) +
                            " design pixels of the origin");
            e.kind = verb == "down"   ? ScriptEvent::Kind::Down
                     : verb == "move" ? ScriptEvent::Kind::Move
                     : verb == "up"   ? ScriptEvent::Kind::Up
                                      : ScriptEvent::Kind::Tap;
            e.point = {float(x), float(y)};
        } else if (verb == "button") {
            if (w.size() != 3) return fail("button needs one button name");
            e.kind = ScriptEvent::Kind::Button;
            e.button = w[2];
        } else if (verb == "key") {
            e.key = engine::KeyCode::KEY_NONE;
            for (const NamedKey& k : SCRIPT_KEYS)
                if (w.size() == 3 && w[2] == k.name) e.key = k.key;
            if (e.key == engine::KeyCode::KEY_NONE)
                return fail("the keys are \"key back\", \"key p\", \"key m\", \"key f3\"");
            e.kind = ScriptEvent::Kind::Key;
        } else if (verb == "background" || verb == "foreground") {
            if (w.size() != 2) return fail(verb + " takes no arguments");
            e.kind = verb == "background" ? ScriptEvent::Kind::Background
                                          : ScriptEvent::Kind::Foreground;
        } else {
            return fail("unknown event \"" + printableWord(verb) + "\"");
        }
        events.push_back(e);
    }
    // Events at the same time keep their file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return R::success(events);
}

engine::Result<std::vector<ScriptEvent>> readScript(const std::string& path) {
    using R = engine::Result<std::vector<ScriptEvent>>;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) return R::failure(path + ": cannot read the script");
    // A folder opens as a stream that reads nothing: it is not an empty script.
    if (std::filesystem::is_directory(status))
        return R::failure(path + ": is a folder, not a script");
    // A device or a pipe may never end (/dev/zero): only a file is read.
    if (!std::filesystem::is_regular_file(status))
        return R::failure(path + ": is not a regular file, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure(path + ": cannot read the script");
    // One byte past the cap tells a file too long from one just long enough, also when it
    // grows while read.
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) return R::failure(path + ": cannot read the script");
    text.resize(size_t(in.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES)
        return R::failure(path + ": more than " + std::to_string(MAX_SCRIPT_BYTES) +
                          " bytes, too long for a script");
    return parseScript(text, path);
}

}  // namespace runner
