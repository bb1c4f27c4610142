// The remembered window, read and written through the records store.
#include "platform/runner/WindowSettings.h"

#include "engine/store/Store.h"

namespace runner {
namespace {

// The sizes --window accepts.
bool usable(int side) {
    return side >= 64 && side <= 8192;
}

}  // namespace

WindowSettings WindowSettings::load() {
    WindowSettings s;
    auto& store = engine::Store();
    int w = store.getInteger(WIDTH_KEY, 0), h = store.getInteger(HEIGHT_KEY, 0);
    if (usable(w) && usable(h)) s.width = w, s.height = h;
    s.fullScreen = store.getInteger(FULL_SCREEN_KEY, 0) != 0;
    return s;
}

void WindowSettings::save() const {
    auto& store = engine::Store();
    // NOTE: written only when changed, so that a run that changed nothing writes nothing.
    WindowSettings now = load();
    if (usable(width) && usable(height) && (now.width != width || now.height != height)) {
        store.setInteger(WIDTH_KEY, width);
        store.setInteger(HEIGHT_KEY, height);
    }
    if (now.fullScreen != fullScreen) store.setInteger(FULL_SCREEN_KEY, fullScreen ? 1 : 0);
}

WindowSettings WindowSettings::forStart(const Options& options, const WindowSettings& remembered) {
    WindowSettings s = remembered;
    if (options.window) {
        s.width = options.window->width;
        s.height = options.window->height;
        // A size asked for is a window of that size, unless full screen is asked for too.
        s.fullScreen = false;
    }
    if (options.fullScreen) s.fullScreen = *options.fullScreen;
    return s;
}

}  // namespace runner
