// Test fixture for the GL backend: a hidden window with a GL ES 2.0 context,
// the GL renderer installed in a fresh director, a temporary asset root for
// fixture pictures written by the test, and frames captured at the design size.
// Without DISPLAY every test skips.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/files/TestAssets.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/text/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace gltest {

/// One pixel of a captured frame.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

/// True when every channel of `c` is within `tolerance` of (r, g, b).
inline bool near(const Rgba& c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

/// A captured frame, addressed in design pixels (origin bottom left, y up).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first

    Rgba at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels of the rectangle that are not black.
    int litPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba c = at(x, y);
                n += (c.r + c.g + c.b) > 30;
            }
        return n;
    }
};

/// Writes a `w` x `h` PNG of one straight-alpha colour (or of `rgba` if given).
inline bool writePng(const std::string& path, int w, int h, Rgba colour,
                     const std::vector<uint8_t>* rgba = nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<uint8_t> px;
    if (rgba) {
        px = *rgba;
    } else {
        px.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = uint8_t(colour.r), px[i + 1] = uint8_t(colour.g);
            px[i + 2] = uint8_t(colour.b), px[i + 3] = uint8_t(colour.a);
        }
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

/// The system font the label tests set text in (fonts-dejavu-core).
inline const char* systemFont() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY: the GL tests need an X server (scripts/test starts Xvfb)";
        engine::platform::WindowOptions options;
        options.hidden = true;
        options.resizable = false;
        view = engine::platform::DesktopGLView::create(options);
        ASSERT_TRUE(view) << "DISPLAY is set but no GL ES 2.0 window could be opened";
        renderer = std::make_unique<engine::render::GlRenderer>();
        ASSERT_TRUE(renderer->isReady());
        auto& d = engine::Director::instance();
        d.reset();
        d.setDesignResolutionSize({1136, 640});
        d.setRenderer(renderer.get());
        engine::TextureCache::instance().clear();
        engine::TextureCache::instance().setKeepPixels(true);
        engine::SpriteFrameCache::instance().clear();
        assets = std::make_unique<engine::test::AssetRootScope>(dir.path());
        scene = engine::Scene::create();
        d.runWithScene(scene);
    }

    void TearDown() override {
        auto& d = engine::Director::instance();
        d.reset();
        engine::SpriteFrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        engine::TextureCache::instance().setKeepPixels(false);
        engine::FontCache::instance().clear();
        d.setRenderer(nullptr);
        renderer.reset();
        assets.reset();
        if (view) view->close();
        view = nullptr;
    }

    /// Writes a one-colour picture under the asset root; returns its asset name.
    std::string picture(const std::string& name, int w, int h, Rgba colour) {
        EXPECT_TRUE(writePng(dir.path() + "/" + name, w, h, colour)) << name;
        return name;
    }

    /// Copies the system font under the asset root; "" when the system has none.
    std::string font() {
        std::error_code ec;
        std::filesystem::create_directories(dir.path() + "/fonts", ec);
        std::filesystem::copy_file(systemFont(), dir.path() + "/fonts/Test.ttf",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return ec ? std::string() : std::string("fonts/Test.ttf");
    }

    /// Runs one frame of `dt` seconds and returns what it drew.
    Picture frame(double dt = 0) {
        renderer->requestCapture();
        engine::Director::instance().mainLoop(dt);
        EXPECT_TRUE(renderer->hasCapture());
        return {renderer->captureWidth(), renderer->captureHeight(), renderer->capturedPixels()};
    }

    engine::test::TempDir dir;
    std::unique_ptr<engine::test::AssetRootScope> assets;
    engine::RefPtr<engine::platform::DesktopGLView> view;
    std::unique_ptr<engine::render::GlRenderer> renderer;
    engine::Scene* scene = nullptr;
};

}  // namespace gltest
