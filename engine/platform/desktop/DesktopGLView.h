// The desktop window: an SDL2 window with an OpenGL ES 2.0 context, whose
// drawable area shows the design area with its shape kept (bars in the margins).
// Reports its frame size and turns window coordinates into design pixels.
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
    /// Opens in full screen (at the desktop's resolution); `width` x `height` is then
    /// the size it comes back to.
    bool fullScreen = false;
    GLContextAttrs attrs;
};

class DesktopGLView : public GLView {
public:
    /// Opens the window and makes its GL context current; null (one log line)
    /// when there is no display or no GL ES 2.0 context.
    static DesktopGLView* create(const WindowOptions& options);
    /// False when there is no display to show a window on (SDL would fall back to an
    /// off-screen driver), unless SDL_VIDEODRIVER names a driver on purpose.
    static bool hasDisplay();

    /// The drawable size in pixels.
    Size getFrameSize() const override;
    bool isOpenGLReady() const override { return context_ != nullptr; }
    /// The window size in window coordinates (what mouse events use).
    Size getWindowSize() const;
    /// A point of the window (y down) in design pixels (y up), through the same fit
    /// as the picture (DesignFit, with the director's design size and policy).
    Vec2 windowToDesign(float x, float y) const;

    /// Gives the window the picture of the PNG file at `path` as its icon; false (one
    /// log line) when it cannot be read.
    bool setIcon(const std::string& path);
    /// Shows the frame drawn since the last swap.
    void swapBuffers();
    /// Switches between the window and full screen (at the desktop's resolution).
    void toggleFullScreen();
    /// Goes into full screen or back to the window at the size and place it had.
    void setFullScreen(bool on);
    bool isFullScreen() const;
    /// The window's size out of full screen (what it has, or will have again).
    Size getWindowedSize() const;
    SDL_Window* getWindow() const { return window_; }

    /// Closes the context and the window (also done when the view dies).
    void close();
    ~DesktopGLView() override;

private:
    DesktopGLView() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Where the window was before full screen: without a window manager nobody else
    // puts it back.
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine::platform
