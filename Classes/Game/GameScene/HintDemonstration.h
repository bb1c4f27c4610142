// The hint: a level played by its own shipped solution, over a held level scene. It
// takes every touch (the player's input is off), shows a "Hint" sign, and feeds the
// solution's events to the level at their times, counted from the level's first frame
// as a replay's are, so the demonstration plays as the solution's replay does.
#pragma once

#include <vector>

#include "Game/GameScene/HintScript.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class GameSceneUIBase;

class HintDemonstration : public engine::Node {
public:
    /// The sign's text.
    static constexpr const char* SIGN = "Hint";
    /// Plays `events` on `level`, which must be held (paused) until its scene runs.
    static HintDemonstration* create(GameSceneUIBase* level, std::vector<HintEvent> events);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    ~HintDemonstration() override;

    /// One frame's input: the events whose time has come.
    void frameInput();
    /// Events given so far.
    size_t given() const { return next_; }

private:
    HintDemonstration() = default;
    void deliver(const HintEvent& e);

    GameSceneUIBase* level_ = nullptr;  // a sibling in the same scene
    std::vector<HintEvent> events_;
    size_t next_ = 0;
    bool started_ = false, claimed_ = false;
    double start_ = 0, lastFrame_ = 0;
    engine::Touch touch_;
    engine::RefPtr<engine::ui::Button> pressed_;
};
