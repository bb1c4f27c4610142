// One bullet of the cloud's rain: a container sprite holding the bullet picture,
// whose body lives 2 s (1.5 s on level 14) and then vanishes with a short
// animation. The body is made by the map node; the bullet only destroys it.
#pragma once

#include <box2d/box2d.h>

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"

class BulletRain : public engine::Sprite {
public:
    /// A new bullet with its deletion timer running, or null.
    static BulletRain* create();
    /// Seconds from a bullet's fall to its deletion on `level`.
    static float lifeOnLevel(int level) { return level == 14 ? 1.5f : 2.0f; }
    /// Seconds its vanishing frames take after the deletion.
    static constexpr float VANISH = 4 * 0.05f;
    /// The key of the timer that deletes it.
    static constexpr const char* LIFE_KEY = "deleteBulletRain";
    bool init() override;
    /// Makes a bullet that has vanished (and left its parent) what create() makes:
    /// its picture, flag and deletion timer as new, its body to be made again.
    void renew();
    ~BulletRain() override;

    /// Stores the world and the bullet's body (not owned).
    void setWorldAndBody(b2World* world, b2Body* body);
    /// Radius in pixels: 0.3 times the width of the bullet picture.
    float getRadius();
    /// Destroys the body and lets the picture vanish; later calls do nothing.
    void deleteBulletRain(float);

    /// 0 until deletion begins, then 1.
    int isDeleted = 0;
    /// The deletion sequence, run on bulletSpt (one reference held).
    engine::Action* deleteAction = nullptr;
    b2World* world = nullptr;
    /// Where the picture sits inside the container.
    engine::Vec2 bulletPosition{0, 0};
    b2Body* body = nullptr;
    /// The visible bullet (a child).
    engine::Sprite* bulletSpt = nullptr;

protected:
    BulletRain() = default;

private:
    /// Starts the timer after which the bullet is deleted.
    void startLife();
};
