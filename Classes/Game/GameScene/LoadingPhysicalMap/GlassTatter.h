// One shard of a broken glass pane: an empty sprite holding the shard's picture,
// shown on its falling body for 1.8 s, after which body and node are gone.
#pragma once

#include <box2d/box2d.h>

#include "engine/scene/Sprite.h"

class GlassTatter : public engine::Sprite {
public:
    /// Seconds a shard lives.
    static constexpr float LIFE = 1.8f;
    /// The key of the timer that ends a shard's life.
    static constexpr const char* REMOVAL_KEY = "deleteGlassTatter";

    /// A shard showing picture `number` on `body` of `world`, its removal timed; or null.
    static GlassTatter* create(b2World* world, b2Body* body, int number);
    /// A shard showing picture `number`, on no body yet and not timed; or null.
    static GlassTatter* createUnstarted(b2World* world, int number);
    /// Puts the shard on `body` and starts its life: what create() does after the picture.
    void start(b2Body* body);
    ~GlassTatter() override = default;

    /// Takes the body out of the world and the node out of the scene (the time is ignored).
    void deleteGlassTatter(float);

    b2World* world = nullptr;
    b2Body* body = nullptr;

protected:
    GlassTatter() = default;

private:
    bool initWithNumber(int number);
};
