// Plays of a level as scripts; see Plays.h.
#include "Plays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

namespace levels {

using engine::Rect;
using engine::Vec2;
using runner::ScriptEvent;

namespace {

// Where generated touches begin: mid-screen, clear of the interface's buttons.
const Vec2 kTouch(568, 320);
// A drag far enough to push any held object into its band's top left corner.
constexpr float kFar = 4000;

// Three decimals keep times to the millisecond and two keep places to a hundredth of a pixel. The
// newline is part of the result, so callers simply join lines.
std::string line(double t, const char* verb, Vec2 p) {
    char buf[96];
    snprintf(buf, sizeof buf, "%.3f %s %.2f %.2f\n", t, verb, double(p.x), double(p.y));
    return buf;
}

std::string timeText(double t) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}

}  // namespace

std::string Plays::opening() const {
    // A tap in the first frame closes a level's new-idea cards (on a level without any it
    // meets nothing: no touch is taken before play begins); the tips overlay's button
    // turns its page, then closes it.
    return setup_.tips ? "0.500 button button\n1.000 button button\n" : CARD_TAP;
}

// Each drop takes 0.15 s: down, a push into the corner, a move by the way from the corner to the
// target, up. For a 64 x 64 object and a maxHeight of 600 the corner is (32, 568); a target of
// (200, 500) then lies (168, -68) from it, so the touch goes from (-3432, 4320) to (-3264, 4252).
// `spacing` must exceed 0.15 or the drags would overlap.
std::string Plays::drops(const std::vector<Vec2>& targets, double start, double spacing) const {
    std::string out;
    // Without objects the loop never starts, which also keeps `size() - 1` below from wrapping
    // round.
    for (std::size_t i = 0; i < targets.size() && !setup_.objects.empty(); ++i) {
        // Further tries use the last object's size for the corner.
        const DropObject& o = setup_.objects[std::min(i, setup_.objects.size() - 1)];
        const Vec2 corner(o.size.width / 2, setup_.maxHeight - o.size.height / 2);
        const Vec2 pushed(kTouch.x - kFar, kTouch.y + kFar);
        const Vec2 there(pushed.x + targets[i].x - corner.x, pushed.y + targets[i].y - corner.y);
        const double t = start + double(i) * spacing;
        out += line(t, "down", kTouch) + line(t + 0.05, "move", pushed) +
               line(t + 0.1, "move", there) + line(t + 0.15, "up", there);
    }
    return out;
}

// Scans the band in steps of 4 px and scores each allowed spot by its distance to the nearest
// orange, keeping the highest. On a tie the spot scanned first stays. Without oranges all spots
// score 1e9, so the first allowed one wins; with no allowed spot the band's origin is returned.
Vec2 Plays::farthestSpot() const {
    if (setup_.objects.empty()) return {};
    const DropObject& o = setup_.objects.front();
    const Rect band = setup_.band(o);
    Vec2 best = band.origin;
    float bestScore = -1;
    for (float y = band.origin.y; y <= band.origin.y + band.size.height; y += 4)
        for (float x = band.origin.x; x <= band.origin.x + band.size.width; x += 4) {
            if (!setup_.allowed(o, {x, y})) continue;
            float score = 1e9f;
            for (Vec2 c : setup_.oranges) score = std::min(score, std::hypot(x - c.x, y - c.y));
            if (score > bestScore) {
                bestScore = score;
                best = {x, y};
            }
        }
    return best;
}

Play Plays::naive() const {
    // Twice as many tries as objects: a drop onto the one before is refused until that
    // has fallen clear.
    const std::vector<Vec2> targets(2 * setup_.objects.size() + 2, farthestSpot());
    // Three objects make 8 tries, or 4 s of drops; with tips the length is then runLength(2.5 +
    // 4), that is 26 s plus the hazards' delay.
    const double spacing = 0.5;
    Play p{opening() + drops(targets, firstTouch(), spacing), 0};
    p.seconds = runLength(firstTouch() + double(targets.size()) * spacing);
    return p;
}

// Draws a place in the band of each object, then hands the list to drops(). The four extra tries
// draw from the last object's band. The same state of `rng` on entry gives the same play again on
// the same build.
Play Plays::random(std::mt19937& rng) const {
    std::vector<Vec2> targets;
    const std::size_t tries = setup_.objects.size() + 4;
    for (std::size_t i = 0; i < tries && !setup_.objects.empty(); ++i) {
        const DropObject& o = setup_.objects[std::min(i, setup_.objects.size() - 1)];
        const Rect band = setup_.band(o);
        std::uniform_real_distribution<float> x(band.origin.x, band.origin.x + band.size.width);
        std::uniform_real_distribution<float> y(band.origin.y, band.origin.y + band.size.height);
        Vec2 p(x(rng), y(rng));
        // Up to 100 new draws look for an allowed place; after that the last draw is used as it
        // is, so a band with hardly any room cannot hang the loop.
        for (int k = 0; k < 100 && !setup_.allowed(o, p); ++k) p = {x(rng), y(rng)};
        targets.push_back(p);
    }
    const double spacing = 0.7;
    Play p{opening() + drops(targets, firstTouch(), spacing), 0};
    p.seconds = runLength(firstTouch() + double(targets.size()) * spacing);
    return p;
}

Play Plays::jittered(const std::vector<ScriptEvent>& solution, std::mt19937& rng, float by,
                     double seconds) const {
    // The next object is held where the last one was let go, so each drag is moved by
    // its own offset less the one before it: every drop lands off by its own offset only.
    std::uniform_real_distribution<float> d(-by, by);
    std::uniform_real_distribution<double> late(-seconds, seconds);
    std::vector<ScriptEvent> events = solution;
    Vec2 previous, offset;
    double shift = 0, lastUp = 0;
    bool dragging = false;
    for (ScriptEvent& e : events) {
        if (e.kind == ScriptEvent::Kind::Down) {
            const Vec2 mine(d(rng), d(rng));
            offset = mine - previous;
            previous = mine;
            dragging = true;
            // The whole gesture moves in time; it still starts after the last one ended
            // and not before the touches of an opening play could.
            const double floor = std::max(lastUp + 0.02, std::min(e.time, firstTouch() - 0.5));
            shift = seconds > 0 ? std::max(late(rng), floor - e.time) : 0;
        }
        if (dragging) e.time += shift;
        if (dragging && (e.kind == ScriptEvent::Kind::Move || e.kind == ScriptEvent::Kind::Up)) {
            e.point = e.point + offset;
            dragging = e.kind != ScriptEvent::Kind::Up;
            if (!dragging) lastUp = e.time;
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return replay(events);
}

Play Plays::replay(const std::vector<ScriptEvent>& solution) const {
    // Takes the last element as the latest event, so the events must be in order of time.
    const double last = solution.empty() ? 0 : solution.back().time;
    return {format(solution), runLength(last)};
}

// Writes one line for each event in the order given, without sorting. A new kind of event needs
// its own case here, or it would leave no line in the script.
std::string Plays::format(const std::vector<ScriptEvent>& events) {
    std::string out;
    using K = ScriptEvent::Kind;
    for (const ScriptEvent& e : events) {
        switch (e.kind) {
            case K::Down:
                out += line(e.time, "down", e.point);
                break;
            case K::Move:
                out += line(e.time, "move", e.point);
                break;
            case K::Up:
                out += line(e.time, "up", e.point);
                break;
            case K::Tap:
                out += line(e.time, "tap", e.point);
                break;
            case K::Button:
                out += timeText(e.time) + " button " + e.button + "\n";
                break;
            case K::Key:
                out += timeText(e.time) + " key " + runner::keyName(e.key) + "\n";
                break;
            case K::Background:
                out += timeText(e.time) + " background\n";
                break;
            case K::Foreground:
                out += timeText(e.time) + " foreground\n";
                break;
        }
    }
    return out;
}

engine::Result<std::string> Plays::fromTrace(const std::string& traceText, bool tips) {
    using R = engine::Result<std::string>;
    std::istringstream in(traceText);
    std::string out = tips ? "0.500 button button\n1.000 button button\n" : "";
    if (traceText.find("\"ev\":\"card\"") != std::string::npos) out = CARD_TAP + out;
    double heldAt = -1;
    Vec2 heldPlace;
    int drops = 0;
    for (std::string l; std::getline(in, l);) {
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.contains("ev")) continue;
        const std::string ev = j["ev"];
        if (ev != "held" && ev != "drop") continue;
        const double t = j.value("t", 0.0);
        const Vec2 p(j.value("x", 0.0f), j.value("y", 0.0f));
        if (ev == "held") {
            heldAt = t;
            heldPlace = p;
        } else if (heldAt >= 0) {
            // Take hold where the object was, drag it by the way it went, let go.
            out += line(heldAt, "down", heldPlace) + line(std::max(heldAt, t - 0.05), "move", p) +
                   line(t, "up", p);
            heldAt = -1;
            ++drops;
        }
    }
    if (drops == 0) return R::failure("the trace holds no drop");
    return R::success(out);
}

}  // namespace levels
