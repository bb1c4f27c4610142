// A second world that follows a game's world step by step: synced to it just before
// each of its steps (bodies made and destroyed, places, speeds, sleep, fixtures'
// filters, joints' motors), then stepped alone. Its contacts persist from step to
// step as the game's do, so its step costs what the game's physics alone costs,
// without a fresh copy's first step (which builds every contact anew).
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace bench {

class ShadowWorld {
public:
    /// Makes the shadow of `game` as it is now.
    explicit ShadowWorld(const b2World& game);
    ~ShadowWorld();
    ShadowWorld(const ShadowWorld&) = delete;
    ShadowWorld& operator=(const ShadowWorld&) = delete;

    /// True while this shadows `game` (a new level has a new world).
    bool shadows(const b2World& game) const { return game_ == &game; }
    /// Brings the shadow to the game's state; call just before the game's world steps.
    void sync(const b2World& game);
    /// Steps the shadow as the game steps its world.
    void step(float dt);
    /// The shadow itself.
    const b2World& world() const { return *world_; }

private:
    void syncBody(const b2Body& from, b2Body& to);
    void syncJoints(const b2World& game);

    const b2World* game_;
    std::unique_ptr<b2World> world_;
    std::unordered_map<const b2Body*, b2Body*> bodies_;
    std::unordered_map<const b2Joint*, b2Joint*> joints_;
    std::vector<const b2Body*> seen_;
};

}  // namespace bench
