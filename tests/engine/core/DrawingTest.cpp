// What nodes hand the renderer, recorded without a GPU.
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {

// Checks the corners, colours, order and opacity that nodes hand to the renderer. The fixture puts
// a Recorder in the director's renderer slot; nodes draw through drawQuad and drawTriangles, and
// each call is appended to draws. beginFrame empties that list, so after a frame it holds that
// frame's draws alone, in painting order. Most checks step a frame of zero length, which draws
// without letting time pass.
struct Recorder : Renderer {
    struct Draw {
        // Null for triangles, which carry no texture.
        Texture* texture;
        // For a quad, the corners come as lower left, lower right, upper left, upper right.
        std::vector<Vec2> points;
        Color4F colour;
        // The opacity of the group that was open when the draw came; 1 outside any group.
        float group;
    };
    std::vector<Draw> draws;
    // Starts with one entry so that back() is valid when no group is open. beginGroup and endGroup
    // must stay paired to keep it there.
    std::vector<float> groups{1.0f};
    void beginFrame() override { draws.clear(); }
    void endFrame() override {}
    void drawQuad(Texture* t, const QuadVertex q[4]) override {
        draws.push_back({t,
                         {q[0].pos, q[1].pos, q[2].pos, q[3].pos},
                         {q[0].color.r / 255.f, q[0].color.g / 255.f, q[0].color.b / 255.f,
                          q[0].color.a / 255.f},
                         groups.back()});
    }
    void drawTriangles(const Vec2* v, size_t n, Color4F c) override {
        draws.push_back({nullptr, std::vector<Vec2>(v, v + n), c, groups.back()});
    }
    void beginGroup(float o) override { groups.push_back(o); }
    void endGroup() override { groups.pop_back(); }
    void flush() override {}
    bool wantsPixels() const override { return false; }
};

}  // namespace

class DrawingTest : public HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // The director is given a pointer to a member of the fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        Director::instance().setRenderer(&recorder);
    }
    void TearDown() override {
        Director::instance().setRenderer(nullptr);
        HeadlessScene::TearDown();
    }
    Texture* texture(int w, int h) {
        // Four bytes per pixel, all 255: opaque white, so a recorded colour comes from the node.
        // The cast makes the product a size_t.
        return Texture::createFromPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
    }
    Recorder recorder;
};

TEST_F(DrawingTest, ASpriteIsAQuadAroundItsAnchorWithTintAndOpacity) {
    Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(texture(40, 20)));
    s->setPosition(100, 100);
    s->setColor({223, 80, 80});
    s->setOpacity(128);
    scene->addChild(s);
    frame(0);
    ASSERT_EQ(recorder.draws.size(), 1u);
    const auto& d = recorder.draws[0];
    // The anchor is the centre by default, so the 40 x 20 picture reaches 20 and 10 to each side
    // of (100, 100).
    EXPECT_EQ(d.points[0], (Vec2{80, 90}));
    EXPECT_EQ(d.points[3], (Vec2{120, 110}));
    EXPECT_NEAR(d.colour.r, 223 / 255.f, 1e-3);
    EXPECT_NEAR(d.colour.a, 0.5, 0.01);
}

TEST_F(DrawingTest, ATrimmedFrameDrawsItsPictureInsideTheUntrimmedBox) {
    // A 10x10 picture cut from a 30x30 source, its centre 5 px right of the box centre.
    Sprite* s = Sprite::createWithSpriteFrame(
        SpriteFrame::create(texture(64, 64), {2, 2, 10, 10}, false, {5, 0}, {30, 30}));
    s->setAnchorPoint({0, 0});
    scene->addChild(s);
    frame(0);
    EXPECT_EQ(s->getContentSize(), (Size{30, 30}));
    ASSERT_EQ(recorder.draws.size(), 1u);
    // The box's centre is (15, 15), so the picture's is (20, 15). Taking off half of its 10 x 10
    // size gives (15, 10).
    EXPECT_EQ(recorder.draws[0].points[0], (Vec2{15, 10}));
}

TEST_F(DrawingTest, ChildrenDrawInZOrderAndHiddenOnesNotAtAll) {
    Texture* a = texture(2, 2);
    Texture* b = texture(2, 2);
    Texture* c = texture(2, 2);
    Sprite* top = Sprite::createWithSpriteFrame(SpriteFrame::create(a));
    Sprite* bottom = Sprite::createWithSpriteFrame(SpriteFrame::create(b));
    Sprite* hidden = Sprite::createWithSpriteFrame(SpriteFrame::create(c));
    hidden->setVisible(false);
    // Added in an order that differs from the z order, so drawing in order of insertion would
    // fail. Each sprite has its own texture to be told apart by.
    scene->addChild(top, 3);
    scene->addChild(bottom, -1);
    scene->addChild(hidden, 1);
    frame(0);
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_EQ(recorder.draws[0].texture, b);
    EXPECT_EQ(recorder.draws[1].texture, a);
}

TEST_F(DrawingTest, ASegmentWithARadiusCoversItsThickness) {
    DrawNode* d = DrawNode::create();
    scene->addChild(d);
    // The radius is half the thickness: x spans 10 - 1 to 10 + 1, and y spans 92 - 1 to 100 + 1.
    d->drawSegment({10, 100}, {10, 92}, 1, {1, 1, 0, 1});
    frame(0);
    ASSERT_EQ(recorder.draws.size(), 1u);
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (Vec2 p : recorder.draws[0].points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 9, 1e-4);
    EXPECT_NEAR(maxX, 11, 1e-4);
    EXPECT_NEAR(minY, 91, 1e-4);  // round ends reach one radius further
    EXPECT_NEAR(maxY, 101, 1e-4);
    d->clear();
    frame(0);
    EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(DrawingTest, AFadeIsBlackAtItsMiddleAndACrossFadeBlendsTheNewScene) {
    Texture* oldTex = texture(2, 2);
    scene->addChild(Sprite::createWithSpriteFrame(SpriteFrame::create(oldTex)));
    Scene* next = Scene::create();
    Texture* newTex = texture(2, 2);
    next->addChild(Sprite::createWithSpriteFrame(SpriteFrame::create(newTex)));
    Director::instance().replaceScene(TransitionFade::create(1.0f, next));
    // Makes the transition the running scene before its time starts to count.
    frame(0);
    advance(0.5, 0.05);
    ASSERT_FALSE(recorder.draws.empty());
    // The veil lies over the scene, so it is the last draw. The tolerance allows for being one
    // step off the middle: 0.05 s is a tenth of the half second in which the veil closes.
    EXPECT_NEAR(recorder.draws.back().colour.a, 1.0, 0.11);  // the black veil
    EXPECT_EQ(recorder.draws.back().colour.r, 0);
    // Lets the fade finish, so that the cross fade starts from the new scene alone.
    advance(1, 0.05);

    Scene* third = Scene::create();
    Texture* thirdTex = texture(2, 2);
    third->addChild(Sprite::createWithSpriteFrame(SpriteFrame::create(thirdTex)));
    Director::instance().replaceScene(TransitionCrossFade::create(1.0f, third));
    frame(0);
    advance(0.5, 0.05);
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_EQ(recorder.draws[0].texture, newTex);
    EXPECT_EQ(recorder.draws[1].texture, thirdTex);
    // The new scene is blended as a group, so the opacity shows in group and not in the sprite's
    // own colour.
    EXPECT_NEAR(recorder.draws[1].group, 0.5, 0.06);
}

TEST_F(DrawingTest, OpacityFadesChildrenButAColourLayersAlphaDoesNot) {
    Node* faded = Node::create();
    faded->setOpacity(128);
    Sprite* inFaded = Sprite::createWithSpriteFrame(SpriteFrame::create(texture(2, 2)));
    faded->addChild(inFaded);
    LayerColor* veil = LayerColor::create({76, 76, 76, 225});
    Sprite* onVeil = Sprite::createWithSpriteFrame(SpriteFrame::create(texture(2, 2)));
    veil->addChild(onVeil);
    scene->addChild(faded);
    scene->addChild(veil);
    frame(0);
    // The plain node draws nothing itself. That leaves its sprite, the veil and the sprite on the
    // veil, in this order.
    ASSERT_EQ(recorder.draws.size(), 3u);
    EXPECT_NEAR(recorder.draws[0].colour.a, 0.5, 0.01);
    EXPECT_NEAR(recorder.draws[1].colour.a, 225 / 255.0, 0.01);  // the veil itself
    EXPECT_NEAR(recorder.draws[2].colour.a, 1.0, 0.01);          // what lies on it
}

TEST_F(DrawingTest, ASpriteDrawnAgainShowsEveryChangeSinceItsLastFrame) {
    SpriteFrame* wide = SpriteFrame::create(texture(40, 20));
    // Held here because nothing else refers to this frame until a later row shows it, several
    // frames on.
    RefPtr<SpriteFrame> square = SpriteFrame::create(texture(16, 16));  // shown later
    Node* parent = Node::create();
    scene->addChild(parent);
    Sprite* s = Sprite::createWithSpriteFrame(wide);
    parent->addChild(s);
    s->setPosition(100, 100);
    // The rows build on each other: each change is applied on top of all earlier ones. The rows
    // that change nothing check that a repeated draw stays right, at first and after all the
    // changes.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"its position", [&] { s->setPosition(130, 90); }},
        {"its parent's position", [&] { parent->setPosition(-20, 40); }},
        {"a turn", [&] { s->setRotation(30); }},
        {"its parent's turn", [&] { parent->setRotation(-45); }},
        {"a scale", [&] { s->setScale(2, 0.5f); }},
        {"its anchor",
         [&] {
             s->setAnchorPoint({0, 1});
         }},
        {"its frame", [&] { s->setSpriteFrame(square.get()); }},
        {"its tint",
         [&] {
             s->setColor({10, 200, 30});
         }},
        {"its opacity", [&] { s->setOpacity(77); }},
        {"its parent's opacity", [&] { parent->setOpacity(128); }},
        {"nothing again", [] {}},
    };
    for (const auto& c : changes) {
        c.change();
        frame(1.0 / 60);
        ASSERT_EQ(recorder.draws.size(), 1u) << c.what;
        const auto& d = recorder.draws[0];
        // What the sprite's properties give, worked out here from its transforms.
        const AffineTransform world = s->getNodeToWorldTransform();
        const Size size = s->getContentSize();
        // In the same order as the recorded points, so corner i is compared with point i.
        const Vec2 corners[4] = {
            {0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        EXPECT_EQ(d.texture, s->getSpriteFrame()->getTexture()) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(d.points[i].x, world.apply(corners[i]).x, 1e-3)
                << c.what << " corner " << i;
            EXPECT_NEAR(d.points[i].y, world.apply(corners[i]).y, 1e-3)
                << c.what << " corner " << i;
        }
        EXPECT_NEAR(d.colour.r, s->getColor().r / 255.f, 1e-3) << c.what;
        // The parent's opacity multiplies the sprite's own. In the last rows that is 77 / 255 *
        // 128 / 255, about 0.15.
        const float opacity = s->getOpacity() / 255.f * parent->getOpacity() / 255.f;
        EXPECT_NEAR(d.colour.a, opacity, 0.01) << c.what;
    }
}
