// Static quads (tile layers) on the GPU: drawn as drawQuads draws them but sent once,
// without what lies off the design area or under an opaque quad of a later layer, one
// draw call per texture and state, and in order with what is drawn between them.
#include <gtest/gtest.h>

#include <vector>

#include "GlTestSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;
using gltest::near;

namespace {

// A picture of 64 x 32: its left half opaque red, its right half half-transparent green.
std::vector<uint8_t> halves() {
    std::vector<uint8_t> px(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[(size_t(y) * 64 + x) * 4];
            if (x < 32)
                p[0] = 255, p[3] = 255;
            else
                p[1] = 255, p[3] = 128;
        }
    return px;
}

enum Half { Opaque, Translucent };

// A 32 x 32 quad of one half of the picture, its lower-left corner at (x, y).
std::vector<QuadVertex> tile(float x, float y, Half half) {
    const float u0 = half == Opaque ? 0.0f : 0.5f, u1 = u0 + 0.5f;
    const Color4B white{255, 255, 255, 255};
    return {{{x, y}, white, {u0, 1}},
            {{x + 32, y}, white, {u1, 1}},
            {{x, y + 32}, white, {u0, 0}},
            {{x + 32, y + 32}, white, {u1, 0}}};
}

// A layer of static quads of one texture, drawn as a tile layer draws them.
class StaticLayer : public Node {
public:
    static StaticLayer* create(Texture* texture, uint64_t key) {
        auto* l = new StaticLayer();
        l->texture_ = texture, l->key_ = key;
        l->init();
        l->autorelease();
        return l;
    }
    void add(const std::vector<QuadVertex>& quad) {
        quads_.insert(quads_.end(), quad.begin(), quad.end());
        ++version_;
    }
    void draw(Renderer& renderer, const AffineTransform&, float) override {
        renderer.drawStaticQuads(key_, version_, texture_.get(), quads_.data(), quads_.size() / 4);
    }

private:
    RefPtr<Texture> texture_;
    uint64_t key_ = 0;
    unsigned version_ = 0;
    std::vector<QuadVertex> quads_;
};

class GlStaticQuads : public gltest::GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::vector<uint8_t> px = halves();
        ASSERT_TRUE(gltest::writePng(dir.path() + "/halves.png", 64, 32, {}, &px));
        texture = TextureCache::instance().addImage("halves.png");
        ASSERT_NE(texture, nullptr);
    }
    StaticLayer* layer(uint64_t key) {
        StaticLayer* l = StaticLayer::create(texture, key);
        scene->addChild(l);
        return l;
    }
    Texture* texture = nullptr;
};

TEST_F(GlStaticQuads, GoUpOnceAndAgainOnlyWhenTheyChange) {
    StaticLayer* l = layer(1);
    for (float x : {0.0f, 32.0f, 64.0f}) l->add(tile(x, 0, Opaque));
    auto first = frame(1.0 / 60);
    EXPECT_EQ(renderer->stats().staticUploads, 1);
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().vertices, 12);
    EXPECT_TRUE(near(first.at(80, 16), 255, 0, 0)) << first.at(80, 16);
    auto second = frame(1.0 / 60);
    EXPECT_EQ(renderer->stats().staticUploads, 0) << "the same quads went up again";
    EXPECT_EQ(renderer->stats().vertices, 12);
    EXPECT_TRUE(near(second.at(80, 16), 255, 0, 0)) << second.at(80, 16);
    l->add(tile(200, 0, Opaque));
    auto third = frame(1.0 / 60);
    EXPECT_EQ(renderer->stats().staticUploads, 1) << "a changed layer was not sent again";
    EXPECT_TRUE(near(third.at(216, 16), 255, 0, 0)) << third.at(216, 16);
}

TEST_F(GlStaticQuads, LeaveOutWhatIsOffTheDesignAreaOrUnderAnOpaqueQuadOfALaterLayer) {
    StaticLayer* below = layer(10);
    below->add(tile(0, 0, Opaque));     // under an opaque quad: left out
    below->add(tile(100, 0, Opaque));   // under a translucent one: drawn
    below->add(tile(2000, 0, Opaque));  // off the design area: left out
    below->add(tile(1120, 0, Opaque));  // half on it: drawn
    StaticLayer* above = layer(20);
    above->add(tile(0, 0, Opaque));
    above->add(tile(100, 0, Translucent));
    auto pic = frame(1.0 / 60);
    EXPECT_EQ(renderer->stats().vertices, 4 * 4);
    EXPECT_TRUE(near(pic.at(16, 16), 255, 0, 0)) << pic.at(16, 16);
    // Green at half opacity over red.
    const gltest::Rgba mixed = pic.at(116, 16);
    EXPECT_GT(mixed.r, 100) << mixed;
    EXPECT_GT(mixed.g, 100) << mixed;
    EXPECT_TRUE(near(pic.at(1128, 16), 255, 0, 0)) << pic.at(1128, 16);
}

TEST_F(GlStaticQuads, OneDrawCallPerTextureAndState) {
    struct Case {
        const char* layers;  // per layer: o (all opaque) or t (one translucent quad)
        int batches;
    };
    // An opaque layer is drawn without blending, apart from the blended ones after it;
    // blended layers of one texture go out together.
    const Case cases[] = {{"o", 1}, {"oo", 1}, {"ot", 2}, {"tt", 1}, {"oto", 3}, {"ott", 2}};
    uint64_t key = 100;
    for (const Case& c : cases) {
        scene->removeAllChildren();
        std::string layers = c.layers;
        for (size_t i = 0; i < layers.size(); ++i) {
            StaticLayer* l = layer(key++);
            // Side by side, so that none covers another.
            const float x = 40.0f * float(i);
            l->add(tile(x, 0, Opaque));
            if (layers[i] == 't') l->add(tile(x, 100, Translucent));
        }
        frame(1.0 / 60);
        EXPECT_EQ(renderer->stats().batches, c.batches) << c.layers;
    }
}

TEST_F(GlStaticQuads, StayInOrderWithWhatIsDrawnBetweenThem) {
    StaticLayer* red = layer(200);
    red->add(tile(0, 0, Opaque));
    Sprite* blue = Sprite::create(picture("blue.png", 32, 32, {0, 0, 255, 255}));
    blue->setPosition(16, 16);
    blue->setLocalZOrder(1);
    scene->addChild(blue);
    auto pic = frame(1.0 / 60);
    EXPECT_TRUE(near(pic.at(16, 16), 0, 0, 255)) << "the sprite over the layer: " << pic.at(16, 16);
    // A later layer over the sprite covers it, and the layer under the sprite is kept.
    StaticLayer* top = StaticLayer::create(texture, 300);
    top->add(tile(0, 0, Opaque));
    top->setLocalZOrder(2);
    scene->addChild(top);
    pic = frame(1.0 / 60);
    EXPECT_TRUE(near(pic.at(16, 16), 255, 0, 0)) << pic.at(16, 16);
    EXPECT_EQ(renderer->stats().batches, 3);
    EXPECT_EQ(renderer->stats().vertices, 12);
}

}  // namespace
