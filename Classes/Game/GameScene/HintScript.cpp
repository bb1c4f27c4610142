// A level's solution, read for the hint.
#include "Game/GameScene/HintScript.h"

#include <algorithm>
#include <sstream>

#include "engine/files/FileUtils.h"

std::string HintScript::fileOf(int level) {
    return "solutions/Level_" + std::to_string(level) + ".txt";
}

bool HintScript::exists(int level) {
    return engine::FileUtils::instance().isFileExist(fileOf(level));
}

// Each line is read on its own, so a line that fails costs only itself. "1.5 tap 300 200" becomes
// a Tap at time 1.5 and point (300, 200); a line that starts with a word fails the number read and
// is skipped.
std::vector<HintEvent> HintScript::parse(const std::string& text) {
    std::vector<HintEvent> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        HintEvent e;
        std::string verb;
        // Negated rather than written as a "less than" test, so that a time that is not a number
        // would be dropped along with the negative ones.
        if (!(words >> e.time >> verb) || !(e.time >= 0)) continue;
        if (verb == "button") {
            if (!(words >> e.button)) continue;
            e.kind = HintEvent::Kind::Button;
        } else {
            if (verb == "down")
                e.kind = HintEvent::Kind::Down;
            else if (verb == "move")
                e.kind = HintEvent::Kind::Move;
            else if (verb == "up")
                e.kind = HintEvent::Kind::Up;
            else if (verb == "tap")
                e.kind = HintEvent::Kind::Tap;
            else
                continue;
            if (!(words >> e.point.x >> e.point.y)) continue;
        }
        out.push_back(e);
    }
    // HintDemonstration walks the list forward and stops at the first event still to come, so an
    // early event behind a later one would be held up. The stable sort keeps events of equal time
    // in file order, such as a down before its up.
    std::stable_sort(out.begin(), out.end(),
                     [](const HintEvent& a, const HintEvent& b) { return a.time < b.time; });
    return out;
}

std::vector<HintEvent> HintScript::load(int level) {
    auto text = engine::FileUtils::instance().getStringFromFile(fileOf(level));
    return text ? parse(*text) : std::vector<HintEvent>{};
}
