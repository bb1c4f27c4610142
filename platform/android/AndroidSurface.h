// What draws on the phone's GL surface. On the phone (gles/) it is the GL
// renderer in the context the host's GLSurfaceView made; in the library built
// for Linux (null/), which a desktop JVM loads for tests, it is the null
// renderer and no GL is touched.
#pragma once

#include <memory>

#include "engine/render/Renderer.h"

namespace android_app {

class AndroidSurface {
public:
    AndroidSurface();
    ~AndroidSurface();
    AndroidSurface(const AndroidSurface&) = delete;
    AndroidSurface& operator=(const AndroidSurface&) = delete;

    /// The host made the surface, `width` x `height` pixels, with its GL context current.
    /// A context other than the last one means the old one was lost with everything made
    /// in it: the renderer is made anew. Returns the renderer to draw with.
    engine::Renderer* surfaceCreated(int width, int height);
    /// The surface changed size (same context).
    void surfaceChanged(int width, int height);
    /// Drops the renderer. Away from its context (the host's GL thread is gone) nothing
    /// is asked of GL: the context's end frees its objects.
    void release();

private:
    std::unique_ptr<engine::Renderer> renderer_;
    void* context_ = nullptr;
};

}  // namespace android_app
