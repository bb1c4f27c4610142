// Input from the host activity, delivered in the frame's input step.
#include "engine/platform/android/AndroidInput.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidGLView.h"

namespace engine::platform {

void AndroidInput::touch(TouchPhase phase, float x, float y) {
    Vec2 p = view_ ? view_->toDesign(x, y) : Vec2{x, y};
    Kind kind = phase == TouchPhase::Began   ? Kind::Began
                : phase == TouchPhase::Moved ? Kind::Moved
                : phase == TouchPhase::Ended ? Kind::Ended
                                             : Kind::Cancelled;
    pending_.push_back({kind, p});
}

void AndroidInput::keyBack() {
    pending_.push_back({Kind::Back, {}});
}

void AndroidInput::deliver() {
    auto& events = Director::instance().getEventDispatcher();
    // A handler may end the run, never queue input: the list is stable while it runs.
    for (const Event& e : pending_) {
        switch (e.kind) {
            case Kind::Began:
                lastTouch_ = e.point;
                events.dispatchTouchBegan(e.point);
                break;
            case Kind::Moved:
                lastTouch_ = e.point;
                events.dispatchTouchMoved(e.point);
                break;
            case Kind::Ended:
                events.dispatchTouchEnded(e.point);
                break;
            case Kind::Cancelled:
                events.dispatchTouchCancelled(e.point);
                break;
            case Kind::Back:
                events.dispatchKey(KeyCode::KEY_BACK, true);
                events.dispatchKey(KeyCode::KEY_BACK, false);
                break;
        }
    }
    pending_.clear();
}

void AndroidInput::enterBackground() {
    if (background_) return;
    deliver();
    auto& events = Director::instance().getEventDispatcher();
    // A finger on the glass when the screen goes away ends where it was.
    if (events.isTouchDown()) events.dispatchTouchCancelled(lastTouch_);
    background_ = true;
    if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void AndroidInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace engine::platform
