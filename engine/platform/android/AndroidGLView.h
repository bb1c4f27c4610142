// The phone's GL surface as the engine's view: its size is what the host
// activity's GLSurfaceView reports, and its whole area shows the design area
// (exact fit). Touches arrive in its pixels, y down.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/platform/GLView.h"

namespace engine::platform {

class AndroidGLView : public GLView {
public:
    /// A view of a surface `frame` pixels large.
    static AndroidGLView* create(const std::string& name, Size frame);

    /// The surface was made again or changed size.
    void setFrameSize(Size frame) { frame_ = frame; }
    /// A point of the surface (pixels, y down) in design pixels (y up).
    Vec2 toDesign(float x, float y) const;
    /// NOTE: the phone stretches the design area over its whole screen, as it always has.
    ResolutionPolicy platformPolicy() const override { return ResolutionPolicy::EXACT_FIT; }

private:
    AndroidGLView() = default;
};

}  // namespace engine::platform
