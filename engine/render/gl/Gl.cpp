// GL error reporting and the "is there a context" test shared by the GL classes.
#include "engine/render/gl/Gl.h"

#ifdef __ANDROID__
#include <EGL/egl.h>
#else
#include <SDL2/SDL_video.h>
#endif

#include "engine/base/Log.h"

namespace engine::render {

bool checkGlError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return true;
    logError("gl", "OpenGL error 0x%04X in %s", unsigned(error), where);
    // Drain the other flags so that the next check reports only new errors.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return false;
}

bool hasCurrentGlContext() {
#ifdef __ANDROID__
    // The host activity's GLSurfaceView makes the context through EGL.
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
#else
    return SDL_GL_GetCurrentContext() != nullptr;
#endif
}

}  // namespace engine::render
