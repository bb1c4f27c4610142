// Test fixture for the game's characters: a running headless scene, a small
// sheet of fixture frames under the names the characters ask for, a Box2D world
// stepped by hand the way the level's frame loop does it, and recorders for the
// sounds played and the notifications posted.
#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/GameScene/Orange.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Units.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/physics/BodyNode.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/HeadlessScene.h"

namespace characters_test {

/// Size of every "orange%d.png" fixture frame.
constexpr float ORANGE_W = 80, ORANGE_H = 90;
/// Size of every "bullet%d.png" fixture frame.
constexpr float BULLET_W = 20, BULLET_H = 24;

class CharacterWorld : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        makeFrames();
        engine::AudioEngine::onRequest = [this](const std::string& kind, const std::string& file) {
            if (kind == "sound") sounds.push_back(file);
        };
        engine::NotificationCenter::instance().addObserver(
            this, "PlayAgain", [this](engine::Ref*) { playAgainTimes.push_back(now()); });
    }
    void TearDown() override {
        engine::AudioEngine::onRequest = nullptr;
        Orange::stateObserver = nullptr;
        HeadlessScene::TearDown();
        engine::SpriteFrameCache::instance().clear();
    }

    /// One frame of the level: actions and timers, then the world step and the
    /// display nodes moved onto their bodies.
    void tick(double dt = 1.0 / 60) {
        frame(dt);
        world.Step(float(dt), 8, 3);
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            engine::Node* node = engine::getBodyNode(b);
            if (b->GetType() == b2_staticBody || !node) continue;
            b2Vec2 c = b->GetWorldCenter();
            node->setPosition(c.x * engine::PIXELS_PER_METER, c.y * engine::PIXELS_PER_METER);
            node->setRotation(-b->GetAngle() * engine::DEGREES_PER_RADIAN);
        }
    }
    /// Ticks until `seconds` more have passed.
    void run(double seconds, double dt = 1.0 / 60) {
        int n = int(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i) tick(dt);
    }

    /// An orange placed the way the map node places one: in the scene at z 3,
    /// named "orange", tagged with its kind, with a dynamic circle of group -2.
    Orange* placeOrange(int kind, engine::Vec2 at) {
        Orange* orange = Orange::create(kind);
        orange->setPosition(at);
        orange->setTag(kind);
        scene->addChild(orange, 3, "orange");
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x / engine::PIXELS_PER_METER, at.y / engine::PIXELS_PER_METER);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = Orange::getRadius() / engine::PIXELS_PER_METER;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.0f;
        fd.friction = 0.5f;
        fd.filter.groupIndex = -2;
        body->CreateFixture(&fd);
        engine::setBodyNode(body, orange);
        orange->setWorldAndBody(&world, body);
        return orange;
    }
    /// A static box without user data (invisible scenery), in pixels.
    b2Body* ground(engine::Vec2 centre, engine::Size size) {
        b2BodyDef def;
        def.position.Set(centre.x / engine::PIXELS_PER_METER, centre.y / engine::PIXELS_PER_METER);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.width / 2 / engine::PIXELS_PER_METER,
                     size.height / 2 / engine::PIXELS_PER_METER);
        body->CreateFixture(&box, 0);
        return body;
    }

    /// The name of the fixture frame a sprite shows ("" for none or an unknown one).
    std::string shown(const engine::Sprite* sprite) const {
        auto it = frameNames_.find(sprite ? sprite->getSpriteFrame() : nullptr);
        return it == frameNames_.end() ? "" : it->second;
    }
    static std::string orangeFrame(int n) { return "orange" + std::to_string(n) + ".png"; }
    /// Adds own hat `hat`'s pictures of the fear and win poses ("hate<hat>_<frame>.png"),
    /// a little larger than an orange frame, as the art's spinning hats are.
    void addHatPoses(int hat) {
        for (int n : {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35})
            add("hate" + std::to_string(hat) + "_" + std::to_string(n) + ".png", ORANGE_W + 10,
                ORANGE_H + 10);
        for (int n = 70; n <= 96; ++n)
            add("hate" + std::to_string(hat) + "_" + std::to_string(n) + ".png", ORANGE_W + 10,
                ORANGE_H + 10);
    }

    b2World world{b2Vec2(0, -10)};
    std::vector<std::string> sounds;
    std::vector<double> playAgainTimes;

private:
    /// A fixture frame; each gets its own atlas origin, so no two frames look alike.
    void add(const std::string& name, float w, float h) {
        engine::Rect rect{float(slot_ % 128), float(slot_ / 128), w, h};
        ++slot_;
        engine::SpriteFrame* f = engine::SpriteFrame::create(texture_.get(), rect);
        engine::SpriteFrameCache::instance().addSpriteFrame(f, name);
        frameNames_[f] = name;
    }
    void makeFrames() {
        texture_ =
            engine::Texture::createFromPixels(256, 128, std::vector<uint8_t>(256 * 128 * 4, 255));
        slot_ = 0;
        for (int n = 1; n <= 116; ++n) add(orangeFrame(n), ORANGE_W, ORANGE_H);
        for (int n = 1; n <= 3; ++n) add("hate" + std::to_string(n) + ".png", 30, 20);
        for (int n = 1; n <= 5; ++n) add("bullet" + std::to_string(n) + ".png", BULLET_W, BULLET_H);
    }

    std::map<const engine::SpriteFrame*, std::string> frameNames_;
    engine::RefPtr<engine::Texture> texture_;
    int slot_ = 0;
};

}  // namespace characters_test
