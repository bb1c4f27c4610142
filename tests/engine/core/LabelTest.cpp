// Text labels: the size they measure, and what a font face keeps of the texts it
// measured and rendered (a countdown tick, a number shown again, costs nothing).
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/text/FontCache.h"
#include "engine/scene/Label.h"
#include "support/HeadlessScene.h"
#include "tests/engine/files/TestAssets.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {

constexpr const char* FONT = "Game/Fornt/NUM.ttf";

// A renderer that wants pixels (so labels render their pictures) and keeps the textures.
struct Pictures : Renderer {
    std::vector<Texture*> drawn;
    void beginFrame() override { drawn.clear(); }
    void endFrame() override {}
    void drawQuad(Texture* t, const QuadVertex[4]) override { drawn.push_back(t); }
    void drawTriangles(const Vec2*, size_t, Color4F) override {}
    void beginGroup(float) override {}
    void endGroup() override {}
    void flush() override {}
    bool wantsPixels() const override { return true; }
};

class LabelTest : public HeadlessScene {
protected:
    void draw(Pictures& renderer) {
        renderer.beginFrame();
        scene->visit(renderer, AffineTransform::identity(), 1);
    }
    void SetUp() override {
        HeadlessScene::SetUp();
        FontCache::instance().clear();  // fonts failed or opened under another asset root
    }
    void TearDown() override {
        FontCache::instance().clear();
        HeadlessScene::TearDown();
    }
    test::AssetRootScope root{CITRUS_ASSET_DIR};
};

}  // namespace

TEST_F(LabelTest, ALabelMeasuresWhatTheFontSaysAndSoAgainWhenItsTextComesBack) {
    Label* label = Label::createWithTTF("60", FONT, 28);
    ASSERT_NE(label, nullptr);
    label->enableOutline({43, 29, 26, 255}, 2);
    TTF_Font* outlined = FontCache::instance().font(FONT, 28, 2);
    ASSERT_NE(outlined, nullptr);
    // Counting down twice: the second time every size comes from the face.
    for (int round = 0; round < 2; ++round) {
        for (int n = 60; n >= 0; --n) {
            const std::string text = std::to_string(n);
            label->setString(text);
            int w = 0, h = 0;
            TTF_SizeUTF8(outlined, text.c_str(), &w, &h);
            ASSERT_EQ(label->getContentSize(), (Size{float(w), float(h)})) << text;
        }
    }
    // Another label of the font measures the same, at its own size.
    Label* small = Label::createWithTTF("37", FONT, 20);
    int w = 0, h = 0;
    TTF_SizeUTF8(FontCache::instance().font(FONT, 20, 0), "37", &w, &h);
    EXPECT_EQ(small->getContentSize(), (Size{float(w), float(h)}));
}

TEST_F(LabelTest, APictureIsRenderedOncePerTextAndKeptAcrossLabelsAndTheCachesClearing) {
    Pictures renderer;
    Label* a = Label::createWithTTF("12", FONT, 26);
    Label* b = Label::createWithTTF("12", FONT, 26);
    Label* other = Label::createWithTTF("13", FONT, 26);
    for (Label* l : {a, b, other}) scene->addChild(l);
    draw(renderer);
    ASSERT_EQ(renderer.drawn.size(), 3u);
    ASSERT_NE(renderer.drawn[0], nullptr);
    EXPECT_EQ(renderer.drawn[0], renderer.drawn[1]) << "one picture for one text";
    EXPECT_NE(renderer.drawn[0], renderer.drawn[2]);
    Texture* twelve = renderer.drawn[0];
    other->setString("12");
    draw(renderer);
    EXPECT_EQ(renderer.drawn[2], twelve) << "a text shown before is not rendered again";
    // A different outline is a different picture.
    b->enableOutline({0, 0, 0, 255}, 2);
    draw(renderer);
    EXPECT_NE(renderer.drawn[1], twelve);
    EXPECT_GT(renderer.drawn[1]->width(), twelve->width());
    // After the font cache is cleared (faces and all), the labels still measure and draw.
    FontCache::instance().clear();
    a->setString("99");
    draw(renderer);
    ASSERT_NE(renderer.drawn[0], nullptr);
    EXPECT_GT(a->getContentSize().width, 0);
}
