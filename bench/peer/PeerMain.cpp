// peer_scene [--headless] FRAMES: runs the comparison scene (PeerScene) for a
// number of frames at a fixed frame time, as fast as it goes (no vsync, no
// sleep), in a 1136 x 640 window or headless, and prints the mean update and
// draw time per frame in the peer program's own words, then quits.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/peer/PeerScene.h"
#include "engine/director/Director.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/TextureCache.h"
#include "platform/runner/FrameProfiler.h"

namespace {

struct Split {
    int64_t start[int(engine::FramePhase::End) + 1] = {};
    double update = 0, draw = 0;
    static void observe(engine::FramePhase phase, void* self) {
        auto* s = static_cast<Split*>(self);
        const int64_t now = runner::FrameProfiler::nowNs();
        s->start[int(phase)] = now;
        using P = engine::FramePhase;
        if (phase == P::SceneChange) s->update += double(now - s->start[int(P::Actions)]) / 1e3;
        if (phase == P::Release) s->draw += double(now - s->start[int(P::Draw)]) / 1e3;
    }
};

int run(int frames, bool headless) {
    auto& director = engine::Director::instance();
    engine::RefPtr<engine::platform::DesktopGLView> view;
    std::unique_ptr<engine::render::GlRenderer> renderer;
    if (!headless) {
        engine::platform::WindowOptions options;
        options.title = "peer";
        options.resizable = false;
        // A 2D scene: colour only, no depth or stencil buffer.
        options.attrs = {8, 8, 8, 8, 0, 0};
        view = engine::platform::DesktopGLView::create(options);
        if (!view) return 2;
        SDL_GL_SetSwapInterval(0);  // as the peer: no vsync
        renderer = std::make_unique<engine::render::GlRenderer>();
        engine::Size size = view->getFrameSize();
        renderer->setViewportSize(int(size.width), int(size.height));
        director.setOpenGLView(view.get());
        director.setRenderer(renderer.get());
        engine::TextureCache::instance().setKeepPixels(true);
    }
    bench::PeerScene* scene = bench::PeerScene::create();
    director.runWithScene(scene);
    Split split;
    director.setPhaseObserver(&Split::observe, &split);
    size_t bullets = 0;
    for (int n = 0; n < frames; ++n) {
        if (view) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        }
        director.mainLoop(n == 0 ? 0.0 : bench::PeerScene::DT);
        if (view) view->swapBuffers();
        bullets = scene->bulletCount();
    }
    director.setPhaseObserver(nullptr, nullptr);
    std::printf("frames %d update_us %.2f draw_submit_us %.2f bullets %zu\n", frames,
                split.update / frames, split.draw / frames, bullets);
    director.reset();
    director.setRenderer(nullptr);
    renderer.reset();
    if (view) view->close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else
            frames = std::atoi(argv[i]);
    }
    if (frames <= 0) {
        std::fprintf(stderr, "usage: peer_scene [--headless] FRAMES\n");
        return 2;
    }
    return run(frames, headless);
}
