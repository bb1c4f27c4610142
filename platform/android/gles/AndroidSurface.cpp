// The phone's surface: the GL ES 2.0 renderer in the EGL context that the
// host's GLSurfaceView made current on its GL thread.
#include "platform/android/AndroidSurface.h"

#include <EGL/egl.h>

#include "engine/base/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace android_app {

AndroidSurface::AndroidSurface() = default;
AndroidSurface::~AndroidSurface() = default;

engine::Renderer* AndroidSurface::surfaceCreated(int width, int height) {
    EGLContext current = eglGetCurrentContext();
    if (renderer_ && current == context_) {
        // Only the window changed (the host keeps its context while paused).
        surfaceChanged(width, height);
        return renderer_.get();
    }
    if (renderer_) {
        // NOTE: the old context is gone, and its names with it; deleting them now would
        // delete whatever the new context gave the same numbers.
        engine::logInfo("gl", "the GL context was lost; drawing is set up again");
        static_cast<engine::render::GlRenderer*>(renderer_.get())->abandonContext();
        renderer_.reset();
    }
    context_ = current;
    auto renderer = std::make_unique<engine::render::GlRenderer>();
    renderer->setViewportSize(width, height);
    renderer_ = std::move(renderer);
    return renderer_.get();
}

void AndroidSurface::surfaceChanged(int width, int height) {
    if (renderer_)
        static_cast<engine::render::GlRenderer*>(renderer_.get())->setViewportSize(width, height);
}

void AndroidSurface::release() {
    if (renderer_ && eglGetCurrentContext() != context_)
        static_cast<engine::render::GlRenderer*>(renderer_.get())->abandonContext();
    renderer_.reset();
    context_ = nullptr;
}

}  // namespace android_app
