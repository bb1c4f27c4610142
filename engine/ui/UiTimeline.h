// A key-framed animation of an interface file's nodes, run on its root node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"

namespace engine::formats {
struct UiTimeline;
}

namespace engine::ui {

class UiTimeline : public Action {
public:
    static UiTimeline* create(std::shared_ptr<const formats::UiTimeline> def);

    /// Restarts at `frame`, looping or playing once.
    void gotoFrameAndPlay(int frame, bool loop);
    int getCurrentFrame() const { return int(time_ * fps_); }
    int getDurationFrames() const { return durationFrames_; }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return !loop_ && time_ * fps_ >= double(durationFrames_); }
    double getDuration() const override;

private:
    UiTimeline() = default;
    void apply();

    std::shared_ptr<const formats::UiTimeline> def_;
    double time_ = 0, fps_ = 60;
    int durationFrames_ = 0;
    bool loop_ = true;
};

}  // namespace engine::ui
