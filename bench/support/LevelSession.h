// A level of the game played headless in this process, as `citrus-storm
// --headless --level N --seed 7` would play it: its solution replay
// (res/solutions/Level_N.txt) when there is one, else the hat at 1 s, which
// brings the rain without placing anything.
#pragma once

#include <memory>
#include <string>

class b2World;
class GameTouchBase;

namespace runner {
class Runner;
}
class GameApplication;

namespace bench {

class LevelSession {
public:
    /// The frame time: the game's 60 frames a second.
    static constexpr double DT = 1.0 / 60;

    /// How far the constructor goes.
    enum class Launch { AndFirstFrame, Only };
    /// What is played: the solution replay where there is one (else the hat), or the hat.
    enum class Play { Solution, Hat };

    /// Starts `level` and runs its first frame (or only launches the game, which builds
    /// the level scene); ok() tells whether it started.
    explicit LevelSession(int level, Launch launch = Launch::AndFirstFrame,
                          Play play = Play::Solution);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    bool ok() const { return ok_; }
    /// How long the game's launch took (it builds the first scene), in microseconds.
    double launchUs() const { return launchUs_; }
    /// "solution" or "hat": what is played.
    const std::string& replay() const { return replay_; }
    /// One frame of DT, as the headless runner runs it.
    void frame();
    /// Game time at the start of the last frame.
    double now() const;
    /// The level layer on screen, or null (between scenes).
    GameTouchBase* level() const;
    /// The world of the level on screen, or null.
    b2World* world() const;
    /// True while the cloud rains (from its appearance until it has crossed).
    bool raining() const;
    /// True once an orange of the level on screen is dead.
    bool orangeDead() const;
    /// Runs frames until the rain has gone on for `seconds` (the cloud is over the level
    /// from 4 s on); false when no rain came within `limit` seconds of game time.
    bool runIntoRain(double seconds, double limit = 120);

    /// The solution replay of `level`, or "" when there is none.
    static std::string solutionOf(int level);
    /// True when the game has a map for `level`.
    static bool levelExists(int level);

private:
    std::unique_ptr<runner::Runner> runner_;
    std::unique_ptr<GameApplication> app_;
    std::string dir_, replay_;
    bool ok_ = false, first_ = true;
    double launchUs_ = 0;
};

}  // namespace bench
