// The application object whose hooks the platform calls: launch, background,
// foreground, and the GL context attributes asked for before the window opens.
#pragma once

namespace engine {

/// Bits of each frame-buffer plane.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    /// The one application object, or null before it is made.
    static Application* getInstance();

    /// Asks for the frame buffer's attributes (before the window is made).
    virtual void initGLContextAttrs() {}
    /// Before the window opens: start loading what the first screen needs (e.g.
    /// TextureCache::prefetch), so that it overlaps the window's and GL driver's start.
    virtual void prefetchFirstScreen() {}
    /// The platform is up: set the view, paths and first scene. False ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app lost the screen (focus lost, minimised).
    virtual void applicationDidEnterBackground() = 0;
    /// The app has the screen again.
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
