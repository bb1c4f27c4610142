// Rendered text shares GL textures: labels drawn one after the other go out in one
// draw call, each shows only its own picture (scaled, none bleeds in from its
// neighbour in the page), and a page goes with the last picture in it.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "GlTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;
using gltest::near;

namespace {

class GlTextAtlas : public gltest::GlSceneTest {
protected:
    // A sprite of a picture made in memory (as text is), one colour, 8 x 8.
    Sprite* made(uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> px;
        for (int i = 0; i < 64; ++i) px.insert(px.end(), {r, g, b, 255});
        Texture* t = Texture::createFromPixels(8, 8, std::move(px));
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(t));
        scene->addChild(s);
        return s;
    }
};

TEST_F(GlTextAtlas, LabelsOneAfterTheOtherGoOutInOneDrawCall) {
    const std::string f = font();
    if (f.empty()) GTEST_SKIP() << "no system font";
    const char* texts[] = {"LEVEL", "24", "TIME", "57"};
    for (int i = 0; i < 4; ++i) {
        Label* l = Label::createWithTTF(texts[i], f, 24);
        l->setPosition(100.0f + 150.0f * float(i), 300);
        scene->addChild(l);
    }
    auto pic = frame(1.0 / 60);
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().vertices, 16);
    for (int i = 0; i < 4; ++i) {
        const int x = 100 + 150 * i;
        EXPECT_GT(pic.litPixels(x - 40, 285, x + 40, 315), 20) << texts[i];
    }
}

TEST_F(GlTextAtlas, EachPictureShowsOnlyItselfScaledAndItsPageGoesWithTheLast) {
    Sprite* red = made(255, 0, 0);
    Sprite* green = made(0, 255, 0);  // next to the red one in the page
    red->setPosition(200, 200);
    red->setScale(5);
    green->setPosition(600, 200);
    auto pic = frame(1.0 / 60);
    EXPECT_EQ(renderer->stats().batches, 1) << "the two share a page";
    const unsigned page = red->getSpriteFrame()->getTexture()->handle;
    EXPECT_EQ(green->getSpriteFrame()->getTexture()->handle, page);
    // Inside and along the edge of the scaled red square (x 180..220): red, never green.
    for (int x = 180; x < 220; ++x)
        for (int y : {181, 200, 218}) {
            const gltest::Rgba c = pic.at(x, y);
            EXPECT_LE(c.g, 2) << "green bled in at (" << x << ", " << y << "): " << c;
            EXPECT_GT(c.r, 100) << "(" << x << ", " << y << "): " << c;
        }
    EXPECT_TRUE(near(pic.at(600, 200), 0, 255, 0)) << pic.at(600, 200);
    red->removeFromParent();
    frame(1.0 / 60);
    EXPECT_EQ(glIsTexture(page), GL_TRUE) << "the green picture still uses it";
    green->removeFromParent();
    frame(1.0 / 60);
    EXPECT_EQ(glIsTexture(page), GL_FALSE);
}

}  // namespace
