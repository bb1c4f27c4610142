// The phone's GL surface as the engine's view.
#include "engine/platform/android/AndroidGLView.h"

#include "engine/director/Director.h"

namespace engine::platform {

AndroidGLView* AndroidGLView::create(const std::string& name, Size frame) {
    auto* view = new AndroidGLView();
    view->name_ = name;
    view->frame_ = frame;
    view->autorelease();
    return view;
}

Vec2 AndroidGLView::toDesign(float x, float y) const {
    return frameToDesign({x, y}, frame_);
}

}  // namespace engine::platform
