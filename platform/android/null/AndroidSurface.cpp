// The surface of the library built for Linux: the null renderer, no GL. Each
// surface the host makes is a new context, as on a phone that lost its own.
#include "platform/android/AndroidSurface.h"

#include "engine/render/null/NullRenderer.h"

namespace android_app {

AndroidSurface::AndroidSurface() = default;
AndroidSurface::~AndroidSurface() = default;

engine::Renderer* AndroidSurface::surfaceCreated(int, int) {
    renderer_ = std::make_unique<engine::render::NullRenderer>();
    return renderer_.get();
}

void AndroidSurface::surfaceChanged(int, int) {}

void AndroidSurface::release() {
    renderer_.reset();
}

}  // namespace android_app
