// Input from the host activity: touches (its first pointer) and the back key
// are held until the next frame's input step, as the desktop's window events
// are; leaving the screen and coming back call the application's hooks at once,
// since no frame runs in between.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine::platform {

class AndroidGLView;

class AndroidInput {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    /// `view` maps surface pixels to design pixels; it may be null (no mapping).
    explicit AndroidInput(const AndroidGLView* view) : view_(view) {}

    /// Queues a touch at surface pixels (x right, y down) for the next frame.
    void touch(TouchPhase phase, float x, float y);
    /// Queues a press and release of the back key for the next frame.
    void keyBack();
    /// Delivers everything queued, in the order it came (the frame's input step).
    void deliver();

    /// The app lost the screen: what is queued is delivered, a touch still held is
    /// cancelled where it was, then the background hook runs (once).
    void enterBackground();
    /// The app has the screen again: the foreground hook runs (once).
    void enterForeground();
    /// True between enterBackground and enterForeground.
    bool inBackground() const { return background_; }

private:
    enum class Kind { Began, Moved, Ended, Cancelled, Back };
    struct Event {
        Kind kind;
        Vec2 point;
    };

    const AndroidGLView* view_;
    std::vector<Event> pending_;
    Vec2 lastTouch_;
    bool background_ = false;
};

}  // namespace engine::platform
