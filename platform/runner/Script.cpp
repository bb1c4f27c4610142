// Timed input for scripted runs: one event a line, "T verb args", T in seconds
// of game time; blank lines and # comments are allowed.
#include "platform/runner/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Units.h"
#include "engine/formats/Numbers.h"

namespace runner {
namespace {

bool toDouble(const std::string& s, double& out) {
    auto v = engine::formats::parseDecimal(s);
    if (v) out = *v;
    return v.has_value();
}

struct NamedKey {
    const char* name;
    engine::KeyCode key;
};

constexpr NamedKey SCRIPT_KEYS[] = {{"back", engine::KeyCode::KEY_BACK},
                                    {"p", engine::KeyCode::KEY_P},
                                    {"m", engine::KeyCode::KEY_M},
                                    {"f3", engine::KeyCode::KEY_F3}};

}  // namespace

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
            return fail("\"" + w[0] + "\" is not a time in seconds");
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
            return fail("unknown event \"" + verb + "\"");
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
    // A folder opens as a stream that reads nothing: it is not an empty script.
    if (std::filesystem::is_directory(path, ec))
        return R::failure(path + ": is a folder, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure(path + ": cannot read the script");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return R::failure(path + ": cannot read the script");
    return parseScript(ss.str(), path);
}

}  // namespace runner
