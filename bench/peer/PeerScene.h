// The comparison scene (the game's heaviest moment, as a 2D framework's program
// would build it): 15 bodies plus 24 bullets alive, 150 sprites from one
// texture, 7 stretched beams and 7 ray casts a frame, built with our engine
// the way the game uses it, beside the same scene written for LÖVE.
#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace bench {

class PeerScene : public engine::Scene {
public:
    /// Fixed frame time, as the peer program steps.
    static constexpr float DT = 1.0f / 60;

    static PeerScene* create();
    bool init() override;
    /// Rain, world step, bullets' sprites onto bodies, ray casts.
    void update(float dt) override;
    /// Bullets alive now.
    size_t bulletCount() const { return bullets_.size(); }

    ~PeerScene() override;

private:
    struct Bullet {
        b2Body* body;
        engine::Sprite* sprite;
        float born;
    };
    struct Fixture {
        float density, friction, restitution = 0;
        int16 group = 0;
    };
    PeerScene() = default;
    b2Body* body(b2BodyType type, float x, float y, float angle, const b2Shape& shape,
                 const Fixture& fixture);
    b2Body* box(b2BodyType type, float x, float y, float hw, float hh, float density,
                float friction, float angle = 0);
    b2Body* ball(float x, float y, float radius, const Fixture& fixture);

    std::unique_ptr<b2World> world_;
    engine::RefPtr<engine::Texture> texture_;
    engine::RefPtr<engine::SpriteFrame> quads_[16];
    std::deque<Bullet> bullets_;
    float t_ = 0, nextTick_ = 0, cloudX_ = -150;
};

}  // namespace bench
