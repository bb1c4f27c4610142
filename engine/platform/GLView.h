// The view the game is drawn in: its name, its frame size in screen pixels and
// the design resolution mapped onto it. The platform makes the real one (a
// window); without one, create() makes a view of the design size that shows nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy {
    /// The design area is stretched over the whole frame, each axis on its own.
    EXACT_FIT,
};

class GLView : public Ref {
public:
    /// A view without a window (what headless runs and tests get).
    static GLView* create(const std::string& name);

    const std::string& getViewName() const { return name_; }
    virtual Size getFrameSize() const { return frame_; }
    /// Sets the director's design resolution and how it maps onto the frame.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    virtual bool isOpenGLReady() const { return false; }

    /// A point of a frame `frame` pixels large (y down, as windows and touch screens
    /// give it) in design pixels (y up), with the design area stretched over the frame.
    static Vec2 frameToDesign(Vec2 point, Size frame, Size design);

protected:
    GLView() = default;
    std::string name_;
    Size frame_{1136, 640}, design_{1136, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

}  // namespace engine
