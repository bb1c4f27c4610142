// The comparison scene; see PeerScene.h. Sizes and places are those of the
// peer program: pixels of 1136 x 640 drawn y down there, y up here.
#include "bench/peer/PeerScene.h"

#include <cmath>
#include <vector>

#include "engine/physics/BodyNode.h"
#include "engine/scene/Sprite.h"

namespace bench {
namespace {

constexpr float P = 64;  // pixels a metre
// Turns a y measured downwards into one measured upwards: 53 becomes 587.
constexpr float H = 640;

// A 256 x 256 picture of 16 cells of 64 x 64, each a gradient.
engine::Texture* makePicture() {
    std::vector<uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = &px[size_t(y * 256 + x) * 4];
            // Both ramps restart every 64 pixels and run from 0 to 251 (63 * 255 / 64), so the 16
            // cells look alike.
            p[0] = uint8_t((x % 64) * 255 / 64), p[1] = uint8_t((y % 64) * 255 / 64);
            p[2] = 128, p[3] = 255;
        }
    return engine::Texture::createFromPixels(256, 256, std::move(px));
}

// The first fixture along a ray: its distance is kept, as a closest-hit callback does.
class Closest : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture*, const b2Vec2& point, const b2Vec2&, float fraction) override {
        hit = point.x;
        // Returning the fraction clips the ray at this hit. Box2D reports fixtures in no fixed
        // order, but later ones can then only be nearer, so the last x stored is the closest. With
        // no hit it stays 0.
        return fraction;
    }
    float hit = 0;
};

}  // namespace

PeerScene* PeerScene::create() {
    return engine::createWith(new (std::nothrow) PeerScene(),
                              [](PeerScene* s) { return s->init(); });
}

PeerScene::~PeerScene() {
    // The bullets hold plain pointers to bodies that the world owns and frees, so they go first.
    bullets_.clear();
    world_.reset();
}

// Takes the position in pixels and the angle in radians, but the shape must already be in metres.
// CreateFixture clones the shape, so callers may pass a local one.
b2Body* PeerScene::body(b2BodyType type, float x, float y, float angle, const b2Shape& shape,
                        const Fixture& f) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(x / P, y / P);
    def.angle = angle;
    b2Body* b = world_->CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = f.density;
    fd.friction = f.friction;
    fd.restitution = f.restitution;
    // Fixtures sharing a negative group never collide: bullets (-1) pass through each other, as do
    // the big balls (-2), but a bullet still hits a ball.
    fd.filter.groupIndex = f.group;
    b->CreateFixture(&fd);
    return b;
}

b2Body* PeerScene::box(b2BodyType type, float x, float y, float hw, float hh, float density,
                       float friction, float angle) {
    b2PolygonShape shape;
    // SetAsBox takes half sizes: 30 gives a box 60 pixels wide.
    shape.SetAsBox(hw / P, hh / P);
    return body(type, x, y, angle, shape, {density, friction});
}

b2Body* PeerScene::ball(float x, float y, float radius, const Fixture& f) {
    b2CircleShape c;
    c.m_radius = radius / P;
    return body(b2_dynamicBody, x, y, 0, c, f);
}

bool PeerScene::init() {
    if (!Scene::init()) return false;
    world_ = std::make_unique<b2World>(b2Vec2(0, -10));
    box(b2_staticBody, 568, 20, 568, 20, 0, 0.5f);
    box(b2_staticBody, 300, 200, 120, 10, 0, 0.5f, 0.2f);
    box(b2_staticBody, 800, 260, 150, 10, 0, 0.5f, -0.15f);
    b2BodyDef chainDef;
    // A default body is static at the origin, so the chain's points are world positions in metres.
    b2Body* chain = world_->CreateBody(&chainDef);
    const b2Vec2 points[5] = {{0, 3}, {2, 2.5f}, {5, 2.8f}, {9, 2}, {12, 3.2f}};
    b2ChainShape line;
    line.CreateChain(points, 5, points[0], points[4]);
    chain->CreateFixture(&line, 0);
    for (int i = 0; i < 3; ++i) ball(float(300 + 250 * i), 100, 38, {1, 0.5f, 0, -2});
    for (int i = 0; i < 8; ++i) box(b2_dynamicBody, 200 + 100 * i, 400, 30, 30, 1, 1);

    texture_ = makePicture();
    for (int i = 0; i < 16; ++i)
        quads_[i] = engine::SpriteFrame::create(
            texture_.get(), engine::Rect(float(i % 4 * 64), float(i / 4 * 64), 64, 64));
    for (int i = 0; i < 150; ++i) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrame(quads_[i % 16].get());
        s->setPosition(float((i * 37) % 1136), H - float((i * 53) % 640));
        s->setRotation(float(i % 7) * 0.3f * 57.29578f);  // y down there: clockwise here
        addChild(s);
    }
    for (int r = 0; r < 7; ++r) {
        engine::Sprite* beam = engine::Sprite::createWithSpriteFrame(quads_[5].get());
        beam->setPosition(568, H - float(100 + 60 * r));
        // A 64-pixel cell becomes a beam of 1088 x 12.8 pixels.
        beam->setScale(17, 0.2f);
        addChild(beam, 2);  // drawn last, as there
    }
    scheduleUpdate();
    return true;
}

// The frame time passed in is ignored: each call advances by DT, so the simulation depends only on
// the number of calls.
void PeerScene::update(float) {
    while (t_ >= nextTick_) {
        for (int k = -1; k <= 1; ++k) {
            b2Body* b = ball(cloudX_ + 80 * k, 530, 6, {0.1f, 0, 0.9f, -1});
            engine::Sprite* s = engine::Sprite::createWithSpriteFrame(quads_[3].get());
            s->setScale(0.2f);
            addChild(s, 1);
            bullets_.push_back({b, s, t_});
        }
        nextTick_ += 0.25f;
    }
    // Bullets are queued in order of birth, so the search stops at the first young one. Three
    // every 0.25 s, living 2 s, keep about 24 alive.
    while (!bullets_.empty() && t_ - bullets_.front().born >= 2) {
        world_->DestroyBody(bullets_.front().body);
        bullets_.front().sprite->removeFromParent();
        bullets_.pop_front();
    }
    // About 106 pixels a second, or 1.77 a frame.
    if (t_ > 4) cloudX_ += 1.4f * 1136 / 15 * DT;
    world_->Step(DT, 8, 3);
    // Runs after the step, so sprites show this frame's positions. A body at height 530 puts its
    // sprite at 110.
    for (const Bullet& b : bullets_) {
        const b2Vec2& p = b.body->GetPosition();
        b.sprite->setPosition(p.x * P, H - p.y * P);  // as the peer draws them: mirrored
    }
    for (int r = 0; r < 7; ++r) {
        Closest hit;
        world_->RayCast(&hit, b2Vec2(1, (100 + 60 * r) / P), b2Vec2(1136 / P, (100 + 60 * r) / P));
    }
    // Advanced last, so the first call sees time 0 and drops bullets at once.
    t_ += DT;
}

}  // namespace bench
