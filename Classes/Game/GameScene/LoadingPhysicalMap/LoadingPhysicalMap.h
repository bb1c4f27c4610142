// The level's map node: loads the level's tile map, turns its object group into
// bodies and sprites, and is the one factory for bodies with display nodes. It
// keeps the typed lists of bodies the hazard and outcome code walks.
//
// The class spans several sources by concern: the factory (LoadingPhysicalMap.cpp),
// the object walk (...Walk.cpp), the mechanisms (...Mechanisms.cpp), glass panes
// and shards (...Glass.cpp) and the physics debug drawing (...DebugDraw.cpp).
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "Game/GameScene/BulletRain.h"
#include "Game/GameScene/LoadingPhysicalMap/GlassTatter.h"
#include "Game/GameScene/LoadingPhysicalMap/ObjectBudget.h"
#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

class Orange;
class GLESDebugDraw;

namespace engine {
class Renderer;
}

class LoadingPhysicalMap : public engine::Node {
public:
    /// The map of level `nowPlayLevelNum` in `world`; oranges go into `layer`. Null on failure.
    static LoadingPhysicalMap* create(b2World* world, engine::Node* layer);
    bool init() override;
    /// A wind puff and its rise, made when the dryer is and used again: a puff is free
    /// while it has no parent.
    struct WindPuff {
        engine::RefPtr<engine::Sprite> sprite;
        engine::RefPtr<engine::Action> rise;
    };
    ~LoadingPhysicalMap() override;

    // Body creation: positions and sizes in pixels, one body with one fixture each.
    /// A body showing a new sprite of `frameName`, scaled to `size` and placed at `position`.
    b2Body* createB2BodyWithSprite(engine::Vec2 position, engine::Size size,
                                   const std::string& frameName, bool isStatic,
                                   const b2Shape& shape, float density, float friction);
    /// A static body without display node: friction 0.5, density 0.
    b2Body* createB2BodyNoSprite(engine::Vec2 position, const b2Shape& shape);
    /// A static body without display node whose polyline (metres, relative to the body)
    /// collides on both sides: one two-sided edge per segment, friction 0.5, density 0.
    b2Body* createB2BodyNoSprite(engine::Vec2 position, const std::vector<b2Vec2>& polyline);
    /// A dynamic box of the sprite's unscaled picture size at the sprite's position.
    b2Body* createCubeB2BodyBySprite(engine::Sprite* sprite, float density, float friction);
    /// A dynamic body at `position` shown by `sprite`, which the frame loop places.
    b2Body* createB2BodyWithExternalSprite(engine::Node* sprite, engine::Vec2 position,
                                           const b2Shape& shape, float density, float friction);
    /// A polygon from a list of {"x","y"} pixel maps written y down.
    b2PolygonShape returnB2ShapeByValue(const engine::Value& points);

    /// A new orange of `kind` at `position` in the level layer, with its body.
    b2Body* createOrange(int kind, engine::Vec2 position);
    /// A new bullet of the cloud's rain at `position`. NOTE: a bullet that has vanished
    /// is made new again rather than a new one allocated: the rain allocates nothing.
    void createBulletRain(engine::Vec2 position);
    /// Fills the pool of vanished bullets up to `count` bullets, so that a rain holding
    /// that many at once makes no new one; room for them among the children too.
    void prepareBullets(size_t count);
    /// Every orange puts on the player's hat.
    void runOrangeWearHatAction();
    /// Every orange shows its fear.
    void runOrangeFearAction();

    /// Walks the object group "Object" and builds what it describes.
    void addPhysicalComponent();
    /// Whether the walk made an orange or timed one to come (level 5's drops in late).
    bool makesAnOrange() const { return !oranges.empty() || lateOranges > 0; }

    // Mechanisms.
    /// Emits one wind puff of the hair dryer (the elapsed time is ignored).
    void turnOnHairDryer(float);
    /// Stops the dryer's puffs and its blowing; puffs on their way finish. Harmless twice.
    virtual void turnOffHairDryer();
    /// A free wind puff, made if there is none.
    WindPuff& freeWindPuff();
    /// A new wind puff, free.
    WindPuff& makeWindPuff();
    /// Plays the bouncing bed's bounce and its sound, unless the bounce is playing.
    virtual void runBouncingBedAction();

    // Glass.
    /// The shards of pane `pane`, turned by the pane's shown `rotation` (degrees clockwise).
    void createGlassTatter(int pane, float rotation);
    /// Makes every standing pane's shard nodes ahead, so that a pane breaking later
    /// allocates nothing for them; the shards are what createGlassTatter would make.
    /// Returns how many: each has a timer once it falls.
    size_t prepareGlassTatters();
    /// Takes a pane's body out of glassBodies; a body not listed changes nothing.
    void deleteGlassFormVector(b2Body* body);

    // Physics debug drawing.
    /// Attaches a new debug renderer to the world (64 px a metre, shapes and joints).
    void boxDebugDraw();
    /// Detaches the debug renderer from the world and frees it.
    void removeDebugDraw();
    /// Draws the world's shapes and joints through the debug renderer, if one is attached.
    void drawDebugData(engine::Renderer& renderer);
    /// Whether the maps made from now on attach the debug renderer themselves.
    static void setDebugDrawForNewMaps(bool on);
    static bool debugDrawForNewMaps();

    /// A uniform number in [0, 1) from the C library's generator seeded for this map.
    static float nextRandom();
    /// A value of the C library's generator as a number in [0, 1): divided by 2^31.
    static float unitFromRandom(int drawn);
    /// A box of half extents in pixels, never thinner than Box2D can handle.
    static b2PolygonShape boxShape(float halfWidth, float halfHeight);
    /// The most objects a level map may hold; the ones after are refused with one line.
    static constexpr size_t MAX_OBJECTS = 1000;
    /// Empty if every number of `object` (position, size, point offsets) is finite and
    /// within `engine::LEVEL_EXTENT`; else why not, for the one line that refuses it.
    static std::string whyObjectDoesNotFit(const engine::ValueMap& object);

    engine::Node* layer = nullptr;
    b2World* world = nullptr;
    engine::Sprite* laserMachine1 = nullptr;
    engine::Sprite* laserMachine2 = nullptr;
    std::vector<Orange*> oranges;
    std::vector<b2Body*> glassBodies;
    std::vector<engine::Sprite*> windSprites;
    std::vector<WindPuff> windPuffs;
    size_t nextWindPuff = 0;
    std::vector<b2Body*> objectBodies;
    std::vector<b2Body*> bombBodies;
    std::vector<b2Body*> fireCrackerBodies;
    b2Body* pivotBoardBody = nullptr;
    b2Body* blastReleaseBody = nullptr;
    const engine::ValueVector* objectGroup = nullptr;
    GLESDebugDraw* debugDraw = nullptr;
    engine::Sprite* hairDryerSprite = nullptr;
    engine::Sprite* bouncingBedSprite = nullptr;
    engine::Action* bouncingBedAction = nullptr;
    b2Body* carBody = nullptr;
    /// The level's tile map (a child), or null when its file is missing.
    engine::TMXTiledMap* tiledMap = nullptr;
    /// The map file, as messages about its objects name it.
    std::string mapFile;
    /// Oranges the walk timed to come later.
    int lateOranges = 0;

protected:
    LoadingPhysicalMap() = default;

private:
    /// Every bullet this map made; those without a parent have vanished and are free.
    std::vector<engine::RefPtr<BulletRain>> bullets;
    /// One shard of a pane: its object in objectGroup, its picture number and, once
    /// prepared, its node.
    struct ShardSource {
        size_t object;
        int number;
        engine::RefPtr<GlassTatter> node;
    };
    /// The shards of pane `pane` the walk accepted, in the order of the map's objects.
    std::vector<ShardSource> shardSources(int pane) const;
    /// A shard object the walk accepted: its place in objectGroup, its pane and number.
    /// NOTE: the only list shards are made from, so what the walk refused is never built.
    struct ShardObject {
        size_t object;
        int pane, number;
    };
    std::vector<ShardObject> shardObjects;
    /// What the walk has made so far against the map's caps.
    ObjectBudget budget;
    /// The shards made ahead by prepareGlassTatters, per pane number.
    std::vector<std::pair<int, std::vector<ShardSource>>> preparedShards;

    b2Body* createBody(b2BodyType type, engine::Vec2 position);
    void seedRandom();
    /// One line naming the map and the object, for level data the game cannot use.
    void reportBadObject(const std::string& object, const std::string& problem) const;
    /// One line for the map naming the object groups other than "Object", or its lack.
    void reportOtherGroups() const;
    /// One line for the map listing the objects whose names the walk does not know.
    void reportUnknownNames(const std::vector<std::string>& unknown) const;

    // Builders of the walk, one per kind of object that is more than a body.
    void addLaserMachine(const std::string& name, engine::Vec2 origin,
                         const std::vector<b2Vec2>& polyline);
    void addGlassPane(int pane, engine::Vec2 centre, engine::Size size);
    void addHairDryer(engine::Vec2 centre, engine::Size size);
    void addBouncingBed(engine::Vec2 centre, engine::Size size);
    void addNail(engine::Vec2 centre);
    void addCarBody(engine::Vec2 centre, engine::Size size);
    void addWheel(engine::Vec2 centre, float radius);
    /// Lists object `index`, shard `number` of pane `pane`, for its pane's break, unless
    /// Box2D could not make its polygon: then one line says so and the shard is left out.
    void addGlassShard(size_t index, int pane, int number, const engine::ValueMap& object);
};
