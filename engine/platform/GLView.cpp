// The view the game is drawn in: its name, its frame size in screen pixels and
// the design resolution mapped onto it. The platform makes the real one (a
// window); without one, create() makes a view of the design size that shows nothing.
#include "engine/platform/GLView.h"

#include "engine/director/Director.h"

namespace engine {

GLView* GLView::create(const std::string& name) {
    auto* v = new GLView();
    v->name_ = name;
    v->autorelease();
    return v;
}

Vec2 GLView::frameToDesign(Vec2 p, Size frame) {
    auto& director = Director::instance();
    return DesignFit::frameToDesign(p, frame, director.getVisibleSize(),
                                    director.getResolutionPolicy());
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
    Director::instance().setDesignResolutionSize(design_, policy);
}

}  // namespace engine
