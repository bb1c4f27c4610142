// Plays of a level as scripts in the runner's --script format: the designer's winning
// replay, that replay with every drop moved a little, the naive play (everything at the
// spot farthest from the oranges) and random plays. Generated drops take hold of the
// object, push it into the top left corner of its band (the game clamps the drag there),
// then move it by the rest of the way, so they land where meant whichever object is
// held and wherever the last one fell.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "LevelSetup.h"
#include "engine/base/Result.h"
#include "platform/runner/Script.h"

namespace levels {

struct Play {
    std::string script;  // the runner's --script text
    double seconds = 0;  // how long the game must run to see the level passed
};

class Plays {
public:
    /// The tap that closes a level's new-idea cards at the start, costing it no time.
    static constexpr const char* CARD_TAP = "0.000 tap 568 320\n";
    explicit Plays(const LevelSetup& setup) : setup_(setup) {}

    /// When the first touch is taken, after the opening (level 1's tips are closed).
    double firstTouch() const { return setup_.tips ? 2.5 : 1.5; }
    /// The script lines before any touch: closing the level's cards, or level 1's tips.
    std::string opening() const;
    /// How long to run a play whose last event is at `lastEvent`: the hazards' delay,
    /// the cloud's 19 s and a margin.
    double runLength(double lastEvent) const { return lastEvent + setup_.hazardDelay + 19.5; }

    /// Drops object i at `targets[i]` (its centre), one drop every `spacing` s from
    /// `start`. Targets past the last object are further tries for a drop the game refused.
    std::string drops(const std::vector<engine::Vec2>& targets, double start, double spacing) const;
    /// The allowed spot of the first object's band farthest from every orange.
    engine::Vec2 farthestSpot() const;
    /// Every object dropped as fast as the game allows at the farthest spot.
    Play naive() const;
    /// Every object dropped at a random allowed spot of its band.
    Play random(std::mt19937& rng) const;
    /// `solution` with the place of every drop moved at random by up to `by` px on each
    /// axis and its gesture moved in time by up to `seconds`, each drop independently of
    /// the others (a gesture never starts before the one before it has ended).
    Play jittered(const std::vector<runner::ScriptEvent>& solution, std::mt19937& rng, float by,
                  double seconds = 0) const;
    /// The designer's `solution` as it stands.
    Play replay(const std::vector<runner::ScriptEvent>& solution) const;

    /// A solution script from the trace of a play (its "held" and "drop" lines): each
    /// drop replayed at its time and place. Fails when the trace holds no drop.
    static engine::Result<std::string> fromTrace(const std::string& traceText, bool tips);
    /// The script text of `events`.
    static std::string format(const std::vector<runner::ScriptEvent>& events);

private:
    const LevelSetup& setup_;
};

}  // namespace levels
