// The desktop window: an SDL2 window with an OpenGL ES 2.0 context, whose whole
// drawable area shows the design area (exact fit). Reports its frame size and
// turns window coordinates into design pixels.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

struct SDL_Window;

namespace engine::platform {

struct WindowOptions {
    std::string title = "Citrus Storm";
    int width = 1136, height = 640;
    bool resizable = true;
    /// A window that is never shown (tests and benchmarks render off screen).
    bool hidden = false;
    GLContextAttrs attrs;
};

class DesktopGLView : public GLView {
public:
    /// Opens the window and makes its GL context current; null (one log line)
    /// when there is no display or no GL ES 2.0 context.
    static DesktopGLView* create(const WindowOptions& options);

    /// The drawable size in pixels.
    Size getFrameSize() const override;
    bool isOpenGLReady() const override { return context_ != nullptr; }
    /// The window size in window coordinates (what mouse events use).
    Size getWindowSize() const;
    /// A point of the window (y down) in design pixels (y up), exact fit.
    Vec2 windowToDesign(float x, float y) const;
    /// The same mapping for any window and design size.
    static Vec2 windowToDesign(Vec2 windowPoint, Size windowSize, Size designSize);

    /// Shows the frame drawn since the last swap.
    void swapBuffers();
    /// Switches between the window and full screen (at the desktop's resolution).
    void toggleFullScreen();
    bool isFullScreen() const;
    SDL_Window* getWindow() const { return window_; }

    /// Closes the context and the window (also done when the view dies).
    void close();
    ~DesktopGLView() override;

private:
    DesktopGLView() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::platform
