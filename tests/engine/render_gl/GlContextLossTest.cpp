// A GL context lost under the running game, as a phone's may be while the app
// is in the background: the renderer made in the new context draws the same
// pictures and text again, and the old one deletes nothing of the new context's.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using gltest::near;

namespace {

class GlContextLoss : public gltest::GlSceneTest {};

TEST_F(GlContextLoss, TheRendererOfANewContextDrawsTheSameSceneAndSparesItsObjects) {
    Sprite* s = Sprite::create(picture("blue.png", 32, 32, {0, 0, 255, 255}));
    s->setPosition(100, 100);
    scene->addChild(s);
    std::string file = font();
    Label* l = file.empty() ? nullptr : Label::createWithTTF("Citrus", file, 40);
    if (l) {
        l->setPosition(568, 320);
        scene->addChild(l);
    }
    auto lit = [&](const gltest::Picture& pic) {
        if (!l) return 1000;
        Rect box = l->getBoundingBox();
        return pic.litPixels(int(box.getMinX()), int(box.getMinY()), int(box.getMaxX()),
                             int(box.getMaxY()));
    };
    auto before = frame();
    ASSERT_TRUE(near(before.at(100, 100), 0, 0, 255)) << before.at(100, 100);
    ASSERT_GT(lit(before), 200);

    // The old context is no longer current; the new one knows nothing of its objects,
    // and hands out the same names again.
    SDL_Window* window = view->getWindow();
    SDL_GLContext old = SDL_GL_GetCurrentContext();
    SDL_GLContext fresh = SDL_GL_CreateContext(window);
    ASSERT_NE(fresh, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_GL_MakeCurrent(window, fresh), 0);
    GLuint own = 0;
    glGenTextures(1, &own);
    glBindTexture(GL_TEXTURE_2D, own);
    const uint8_t red[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);

    renderer->abandonContext();
    renderer = std::make_unique<render::GlRenderer>();
    ASSERT_TRUE(renderer->isReady());
    Director::instance().setRenderer(renderer.get());
    EXPECT_EQ(glIsTexture(own), GL_TRUE) << "the old renderer deleted the new context's texture";

    auto after = frame(1.0 / 60);
    EXPECT_TRUE(near(after.at(100, 100), 0, 0, 255)) << after.at(100, 100);
    EXPECT_GT(lit(after), 200) << "the text goes up again";
    EXPECT_EQ(renderer->uploadedTextureCount(), l ? 2u : 1u);

    // Everything of the new context goes with it; the fixture closes the old one.
    glDeleteTextures(1, &own);
    Director::instance().reset();
    scene = nullptr;
    SpriteFrameCache::instance().clear();
    TextureCache::instance().clear();
    FontCache::instance().clear();
    Director::instance().setRenderer(nullptr);
    renderer.reset();
    SDL_GL_MakeCurrent(window, old);
    SDL_GL_DeleteContext(fresh);
}

}  // namespace
