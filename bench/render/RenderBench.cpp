// How long the GL backend takes to draw a busy frame: 300 sprites from one
// sheet and 50 labels, as in the level selection screen; and a level's frame in
// the rain, drawn with GL (CITRUS_BENCH_LEVEL, default 2), its solution replayed.
// Reports the batches and vertices of a frame and the main thread's CPU time as
// counters. Needs DISPLAY (e.g. under xvfb-run).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/LevelSession.h"
#include "engine/director/Director.h"
#include "engine/files/TestAssets.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/text/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

constexpr int SHEET = 256, CELL = 32;

// A sheet of 8 x 8 cells, each a different colour with a transparent border.
bool writeSheet(const std::string& path) {
    std::vector<uint8_t> px(size_t(SHEET) * SHEET * 4);
    for (int y = 0; y < SHEET; ++y)
        for (int x = 0; x < SHEET; ++x) {
            uint8_t* p = &px[(size_t(y) * SHEET + x) * 4];
            int cx = x / CELL, cy = y / CELL;
            bool border = x % CELL < 2 || y % CELL < 2;
            p[0] = uint8_t(cx * 32), p[1] = uint8_t(cy * 32), p[2] = 200;
            p[3] = border ? 0 : 255;
        }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), SHEET, SHEET, 32, SHEET * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void BM_FrameOfSpritesAndLabels(benchmark::State& state) {
    test::TempDir dir;
    test::AssetRootScope root(dir.path());
    if (!writeSheet(dir.path() + "/sheet.png")) {
        state.SkipWithError("cannot write the sheet");
        return;
    }
    std::error_code ec;
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               dir.path() + "/font.ttf", ec);
    if (ec) {
        state.SkipWithError("no system font (fonts-dejavu-core)");
        return;
    }
    platform::WindowOptions options;
    options.hidden = true;
    RefPtr<platform::DesktopGLView> view = platform::DesktopGLView::create(options);
    if (!view) {
        state.SkipWithError("no GL ES 2.0 window");
        return;
    }
    {
        render::GlRenderer renderer;
        auto& director = Director::instance();
        director.setRenderer(&renderer);
        TextureCache::instance().setKeepPixels(true);
        Texture* sheet = TextureCache::instance().addImage("sheet.png");
        Scene* scene = Scene::create();
        director.runWithScene(scene);
        for (int i = 0; i < 300; ++i) {
            int cell = i % 64;
            Rect r(float(cell % 8 * CELL), float(cell / 8 * CELL), CELL, CELL);
            Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, r));
            s->setPosition(float(20 + (i * 37) % 1100), float(20 + (i * 53) % 600));
            s->setRotation(float(i * 7 % 360));
            scene->addChild(s, state.range(0) ? i : 0);
        }
        for (int i = 0; i < 50; ++i) {
            Label* l = Label::createWithTTF(std::to_string(i * 37), "font.ttf", i % 2 ? 50 : 25);
            l->setPosition(float(60 + (i % 10) * 110), float(80 + (i / 10) * 120));
            // Interleaved: each label sits just above one sprite in draw order.
            scene->addChild(l, state.range(0) ? i * 6 : 1);
        }
        director.mainLoop(0);  // uploads and text rendering happen here, not in the timing
        for (auto _ : state) {
            director.mainLoop(1.0 / 60);
            glFinish();
        }
        state.counters["batches"] = renderer.stats().batches;
        state.counters["vertices"] = renderer.stats().vertices;
        director.reset();
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
        FontCache::instance().clear();
        director.setRenderer(nullptr);
    }
    view->close();
}
// 0: sprites first, then labels (one sheet batch); 1: labels interleaved with sprites.
BENCHMARK(BM_FrameOfSpritesAndLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A level's frame in the rain with the GL renderer: the frame and the GL work it
// leaves (glFinish), as a window shows it.
void BM_LevelFrameGl(benchmark::State& state) {
    const char* chosen = std::getenv("CITRUS_BENCH_LEVEL");
    const int level = chosen ? std::atoi(chosen) : 2;
    platform::WindowOptions options;
    options.hidden = true;
    RefPtr<platform::DesktopGLView> view = platform::DesktopGLView::create(options);
    if (!view) return state.SkipWithError("no GL ES 2.0 window");
    double cpu = 0;
    {
        render::GlRenderer renderer;
        auto& director = Director::instance();
        director.setOpenGLView(view.get());
        director.setRenderer(&renderer);
        TextureCache::instance().setKeepPixels(true);
        {
            bench::LevelSession session(level);
            if (!session.ok() || !session.runIntoRain(5)) {
                state.SkipWithError("the level did not reach its rain");
            } else {
                for (auto _ : state) {
                    const double before = threadCpuSeconds();
                    session.frame();
                    glFinish();
                    cpu += threadCpuSeconds() - before;
                }
                state.counters["batches"] = renderer.stats().batches;
                state.counters["vertices"] = renderer.stats().vertices;
                state.counters["main_cpu_us"] = cpu / double(state.iterations()) * 1e6;
                state.SetLabel("level " + std::to_string(level) + ", " + session.replay());
            }
        }
        director.reset();
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
        FontCache::instance().clear();
        director.setRenderer(nullptr);
        director.setOpenGLView(nullptr);
    }
    view->close();
}
BENCHMARK(BM_LevelFrameGl)->Iterations(480)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::puts("render_bench: no DISPLAY; skipped (run it under xvfb-run)");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
