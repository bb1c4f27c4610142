// Used only inside engine_gl: the OpenGL ES 2.0 headers and a check that
// logs a pending GL error once with the place it was found.
#pragma once

#include <GLES2/gl2.h>

namespace engine::render {

/// Logs the pending GL error (if any) as coming from `where`; true when GL was clean.
bool checkGlError(const char* where);

/// True when a GL context is current on this thread (GL calls are safe).
bool hasCurrentGlContext();

}  // namespace engine::render
