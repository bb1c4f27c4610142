// The view the game is drawn in: its name, its frame size in screen pixels and
// the design resolution mapped onto it. The platform makes the real one (a
// window); without one, create() makes a view of the design size that shows nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/director/DesignFit.h"

namespace engine {

class GLView : public Ref {
public:
    /// A view without a window (what headless runs and tests get).
    static GLView* create(const std::string& name);

    const std::string& getViewName() const { return name_; }
    virtual Size getFrameSize() const { return frame_; }
    /// Sets the director's design resolution and how it maps onto the frame.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// How this platform shows the design area: with its shape kept (bars in the
    /// margins) unless the platform says otherwise (a phone stretches it).
    virtual ResolutionPolicy platformPolicy() const { return ResolutionPolicy::SHOW_ALL; }
    virtual bool isOpenGLReady() const { return false; }

    /// A point of a frame `frame` pixels large (y down, as windows and touch screens
    /// give it) in design pixels (y up), under the director's design size and policy.
    static Vec2 frameToDesign(Vec2 point, Size frame);

protected:
    GLView() = default;
    std::string name_;
    Size frame_{1136, 640}, design_{1136, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

}  // namespace engine
