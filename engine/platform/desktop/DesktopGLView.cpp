// SDL window and GL ES 2.0 context creation.
#include "engine/platform/desktop/DesktopGLView.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine::platform {

namespace {

// NOTE: SDL's video layer and the GL library stay loaded once opened, for the
// life of the process. Unloading them when a window closes makes the display
// libraries' own allocations unattributable for the leak checker, and a
// window opened later (tests, a re-created view) would load them all again.
bool videoOpen = false;

bool openVideoOnce() {
    if (videoOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("window", "cannot open a window: %s", SDL_GetError());
        return false;
    }
    // The library is chosen for the profile: ask for GL ES 2.0 before loading it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        logError("window", "cannot load the OpenGL ES library: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoOpen = true;
    return true;
}

}  // namespace

bool DesktopGLView::hasDisplay() {
    if (videoOpen) return true;
    // Asked for by name (SDL_VIDEODRIVER), any driver is what the user wants.
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); asked && *asked) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // NOTE: with no X or Wayland display SDL falls back to drivers that draw where
    // nobody sees: a game running there would only look like it works.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool real = driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
    // A real display stays open for the window (see openVideoOnce).
    if (!real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

DesktopGLView* DesktopGLView::create(const WindowOptions& options) {
    if (!openVideoOnce()) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, options.attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, options.attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, options.attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, options.attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        logError("window", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        logError("window", "no OpenGL ES 2.0 context: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Vsync where the display has it; the loop also sleeps to the frame interval.
    SDL_GL_SetSwapInterval(1);

    auto* view = new DesktopGLView();
    view->name_ = options.title;
    view->window_ = window;
    view->context_ = context;
    view->windowedWidth_ = options.width;
    view->windowedHeight_ = options.height;
    if (options.fullScreen)
        view->windowedX_ = view->windowedY_ = int(SDL_WINDOWPOS_CENTERED);
    else
        SDL_GetWindowPosition(window, &view->windowedX_, &view->windowedY_);
    view->frame_ = view->getFrameSize();
    view->autorelease();
    return view;
}

DesktopGLView::~DesktopGLView() {
    close();
}

void DesktopGLView::close() {
    if (!window_) return;
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
}

Size DesktopGLView::getFrameSize() const {
    if (!window_) return frame_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

Size DesktopGLView::getWindowSize() const {
    if (!window_) return frame_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 DesktopGLView::windowToDesign(float x, float y) const {
    // NOTE: on a high-density screen the drawable has more pixels than the window has
    // points: the point goes to drawable pixels first, where the viewport is.
    Size window = getWindowSize(), frame = getFrameSize();
    if (window.width <= 0 || window.height <= 0) return {};
    return frameToDesign({x * frame.width / window.width, y * frame.height / window.height}, frame);
}

bool DesktopGLView::setIcon(const std::string& path) {
    if (!window_) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        logWarning("window", "%s: cannot read the icon: %s", path.c_str(), image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        logWarning("window", "%s: cannot read the icon: %s", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(image.width), int(image.height), 32,
                                           int(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // SDL copies the picture: the pixels may go once the icon is set.
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

void DesktopGLView::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void DesktopGLView::toggleFullScreen() {
    setFullScreen(!isFullScreen());
}

void DesktopGLView::setFullScreen(bool on) {
    if (!window_ || on == isFullScreen()) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("window", "cannot switch full screen: %s", SDL_GetError());
        return;
    }
    // NOTE: without a window manager SDL leaves the window at the screen's size when it
    // comes out of full screen, and the picture was drawn for the old size: the size
    // and place are set back by hand. The frame size is read again before every frame.
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

Size DesktopGLView::getWindowedSize() const {
    if (!window_) return frame_;
    if (isFullScreen()) return {float(windowedWidth_), float(windowedHeight_)};
    return getWindowSize();
}

bool DesktopGLView::isFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine::platform
