// The map node's walk over the object group, on small fixture maps: what each
// known name builds, the conversions to metres, and what is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Game/GameScene/RayCastClosestCallback.h"
#include "LevelFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Box2D puts each new body at the head of the world's list, so a walk from GetBodyList meets the
// newest first. Reversing it gives creation order, which lets a test find a body by the place of
// its object in the map.
std::vector<b2Body*> bodiesInCreationOrder(b2World* world) {
    std::vector<b2Body*> out;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) out.push_back(b);
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

class MapWalk : public LevelFixture {};

// Bodies are told apart only by their index in creation order, so an object added to or moved
// within the fixture map shifts the indexes from that place on. Expected positions and sizes are
// written as pixels divided by 64, the number of pixels to a metre.
TEST_F(MapWalk, EveryKnownNameBuildsItsBodyAndOthersNothing) {
    ASSERT_NE(startLevel(20, false), nullptr);  // bodies as the walk left them
    LoadingPhysicalMap* map = layer->physicalMap;
    ASSERT_NE(map->tiledMap, nullptr);
    EXPECT_EQ(map->tiledMap->getParent(), map);
    const auto bodies = bodiesInCreationOrder(layer->world);
    // board, bomb, static_object, four oranges, object_1_1, object_2_1, two object_20_2,
    // StaticFireCracker, object_20_1; the shard, "somethingElse" and "Board" make nothing.
    ASSERT_EQ(bodies.size(), 13u);

    b2Body* board = bodies[0];
    EXPECT_EQ(board->GetType(), b2_staticBody);
    // The board is a bare body: no node is attached to it, so there is no sprite to move or name
    // to read. The same goes for the chain below.
    EXPECT_EQ(getBodyNode(board), nullptr);
    EXPECT_EQ(board->GetPosition(), b2Vec2(576 / 64.0f, 32 / 64.0f));
    EXPECT_FLOAT_EQ(board->GetFixtureList()->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(board->GetFixtureList()->GetDensity(), 0.0f);

    // "bomb" at x 100, y 200, width 40 (height 60 is not read).
    b2Body* bomb = bodies[1];
    EXPECT_EQ(bomb->GetType(), b2_dynamicBody);
    // The width serves for both axes, since a circle has one radius: half of 40 is 20, so the
    // centre is (120, 220) pixels, or (1.875, 3.4375) metres, and the radius is 20 / 64 = 0.3125.
    // Using the height of 60 would put y at 230.
    EXPECT_FLOAT_EQ(bomb->GetPosition().x, 1.875f);
    EXPECT_FLOAT_EQ(bomb->GetPosition().y, 3.4375f);
    EXPECT_EQ(bomb->GetFixtureList()->GetShape()->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(bomb->GetFixtureList()->GetShape()->m_radius, 0.3125f);
    EXPECT_FLOAT_EQ(bomb->GetFixtureList()->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(bomb->GetFixtureList()->GetFriction(), 1.0f);
    ASSERT_NE(getBodyNode(bomb), nullptr);
    EXPECT_EQ(getBodyNode(bomb)->getName(), "bomb");
    EXPECT_EQ(getBodyNode(bomb)->getParent(), map);

    // "static_object" at (10, 20) with the points (0, 0), (100, 0), (100, -50).
    b2Body* chain = bodies[2];
    EXPECT_EQ(chain->GetType(), b2_staticBody);
    EXPECT_EQ(getBodyNode(chain), nullptr);
    EXPECT_FLOAT_EQ(chain->GetPosition().x, 0.15625f);
    EXPECT_FLOAT_EQ(chain->GetPosition().y, 0.3125f);
    std::vector<std::pair<b2Vec2, b2Vec2>> edges;
    // Every segment of the polyline is its own edge fixture on one body. Box2D hands fixtures back
    // newest first, so the edges are collected here and put in a known order before they are
    // compared.
    for (b2Fixture* f = chain->GetFixtureList(); f; f = f->GetNext()) {
        ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_edge);
        auto* e = static_cast<b2EdgeShape*>(f->GetShape());
        // A one-sided edge would let bodies and rays through from behind, depending on the
        // direction in which the polyline was drawn.
        EXPECT_FALSE(e->m_oneSided);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        edges.push_back({e->m_vertex1, e->m_vertex2});
    }
    // Three points make two edges: the line stays open and is not joined back to its start.
    ASSERT_EQ(edges.size(), 2u);
    // Sorting by the sum of the end heights puts the flat edge (0 + 0) before the upright one (0 +
    // 0.78125).
    std::sort(edges.begin(), edges.end(),
              [](auto& a, auto& b) { return a.first.y + a.second.y < b.first.y + b.second.y; });
    // Points are relative to the body, and their y is turned over, as the map's polylines count
    // downwards: (100, -50) becomes (1.5625, 0.78125).
    EXPECT_EQ(edges[0].first, b2Vec2(0, 0));
    EXPECT_EQ(edges[0].second, b2Vec2(1.5625f, 0));
    EXPECT_EQ(edges[1].first, b2Vec2(1.5625f, 0));
    EXPECT_EQ(edges[1].second, b2Vec2(1.5625f, 0.78125f));

    // The four oranges, in map order, of kinds 1, 3, 4 and 5.
    ASSERT_EQ(map->oranges.size(), 4u);
    const int kinds[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        Orange* o = map->oranges[i];
        b2Body* b = bodies[3 + i];
        EXPECT_EQ(getBodyNode(b), o);
        EXPECT_EQ(o->getTag(), kinds[i]);
        EXPECT_EQ(o->getName(), "orange");
        // Oranges hang on the layer, whereas the bomb's sprite above is a child of the map node.
        EXPECT_EQ(o->getParent(), layer);
        EXPECT_EQ(o->getLocalZOrder(), 3);
        EXPECT_FLOAT_EQ(b->GetFixtureList()->GetShape()->m_radius, 38 / 64.0f);
        // In Box2D, fixtures that share a negative group index never collide with each other,
        // whatever their category and mask bits say.
        EXPECT_EQ(b->GetFixtureList()->GetFilterData().groupIndex, -2);
    }
    EXPECT_FLOAT_EQ(bodies[3]->GetPosition().x, 300 / 64.0f);
    EXPECT_FLOAT_EQ(bodies[3]->GetPosition().y, 138 / 64.0f);

    // "object_1_1" drawn 50 x 50 over a 100 x 100 picture: the body is the picture's size.
    b2Body* crate = bodies[7];
    auto* box = static_cast<b2PolygonShape*>(crate->GetFixtureList()->GetShape());
    // Taking absolute values makes the check independent of the corner the polygon starts from.
    // Half of the 100 pixel picture is 50; the drawn rectangle would have given 25.
    for (int i = 0; i < box->m_count; ++i) {
        EXPECT_FLOAT_EQ(std::abs(box->m_vertices[i].x), 50 / 64.0f);
        EXPECT_FLOAT_EQ(std::abs(box->m_vertices[i].y), 50 / 64.0f);
    }
    EXPECT_FLOAT_EQ(crate->GetFixtureList()->GetDensity(), 0.2f);
    EXPECT_EQ(crate->GetPosition(), b2Vec2(725 / 64.0f, 325 / 64.0f));

    // "object_2_1" 30 x 40: its sprite is scaled to the rectangle.
    b2Body* block = bodies[8];
    Node* blockSprite = getBodyNode(block);
    ASSERT_NE(blockSprite, nullptr);
    // The fixture's picture for this frame is 60 x 60, so a 30 x 40 rectangle needs scales of 0.5
    // and about 0.667. Here the rectangle decides the size, unlike the crate, where the picture
    // does.
    EXPECT_FLOAT_EQ(blockSprite->getScaleX(), 30 / 60.0f);
    EXPECT_FLOAT_EQ(blockSprite->getScaleY(), 40 / 60.0f);
    EXPECT_EQ(blockSprite->getName(), "");
    EXPECT_FLOAT_EQ(block->GetFixtureList()->GetDensity(), 0.5f);
    // The list holds these two kinds only, in map order; bombs and crackers go to lists of their
    // own, checked below.
    EXPECT_EQ(map->objectBodies, (std::vector<b2Body*>{crate, block}));

    // Two "object_20_2": both are made, the field keeps the second.
    EXPECT_EQ(bodies[9]->GetType(), b2_staticBody);
    EXPECT_EQ(map->blastReleaseBody, bodies[10]);
    EXPECT_FLOAT_EQ(bodies[10]->GetPosition().x, 970 / 64.0f);

    b2Body* cracker = bodies[11];
    EXPECT_EQ(cracker->GetType(), b2_staticBody);
    EXPECT_EQ(getBodyNode(cracker)->getName(), "fireCracker");
    EXPECT_EQ(getBodyNode(cracker)->getPosition(), (Vec2{1016, 100}));
    EXPECT_EQ(map->fireCrackerBodies, (std::vector<b2Body*>{cracker}));

    b2Body* stone = bodies[12];
    // An object_20_1 is filed with the bombs although its sprite has no name, so code that walks
    // bombBodies cannot count on the name "bomb".
    EXPECT_EQ(map->bombBodies, (std::vector<b2Body*>{bomb, stone}));
    EXPECT_EQ(getBodyNode(stone)->getName(), "");
}

TEST_F(MapWalk, OnLevelFiveTheOrangeComesTwoSecondsAfterTheStart) {
    ASSERT_NE(startLevel(5), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    EXPECT_TRUE(map->oranges.empty());
    // The clock is read after the first frame, up to one frame later than the delay may have
    // begun. The loop ends by about 1.967 s, still short of 2 s with that frame added, and the
    // further 0.1 s carries the time past it.
    const double start = now();
    while (now() - start < 1.95) frame(1.0 / 60);
    EXPECT_TRUE(map->oranges.empty());
    advance(0.1);
    ASSERT_EQ(map->oranges.size(), 1u);
    EXPECT_EQ(map->oranges[0]->getTag(), 2);
    EXPECT_EQ(map->oranges[0]->getParent(), layer);
}

TEST_F(MapWalk, ElsewhereTheSameOrangeIsOfKindOneAtOnce) {
    ASSERT_NE(startLevel(2), nullptr);
    ASSERT_EQ(layer->physicalMap->oranges.size(), 1u);
    EXPECT_EQ(layer->physicalMap->oranges[0]->getTag(), 1);
}

TEST_F(MapWalk, AMissingMapIsLoggedOnceAndTheLevelShowsItsRefusal) {
    std::vector<std::string> lines;
    // The sink has to be in place before the level starts, because the map is loaded while the
    // scene is built.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    GameScene* level = startLevel(21);  // the fixture has no Level_21.tmx
    // Removed before the first assertion that can leave the test, since the sink refers to the
    // local `lines`.
    engine::setLogSink(nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->physicalMap, nullptr);
    EXPECT_EQ(level->physicalMap->tiledMap, nullptr);
    // Counts the lines that hold both the file name and the given words, so other log output does
    // not disturb the result.
    auto said = [&](const char* part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("Level_21.tmx") != std::string::npos && l.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(said("cannot load the map"), 1);
    EXPECT_EQ(said("makes no orange"), 1);
    EXPECT_TRUE(level->levelRefused);
    // Running on shows that a refused level survives its later frames and still creates no body.
    advance(0.5);
    EXPECT_EQ(level->world->GetBodyCount(), 0);
}

TEST_F(MapWalk, PolylinesHoldBallsAndStopRaysFromBothSides) {
    ASSERT_NE(startLevel(22), nullptr);  // at y 200: x 100-300 drawn rightwards, 700-900 leftwards
    b2World* world = layer->world;
    std::vector<b2Body*> balls;
    for (float x : {200.0f, 800.0f}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Each ball starts 100 pixels above its line and is centred on it, one over each drawing
        // direction.
        def.position = {x / 64, 300.0f / 64};
        b2Body* ball = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        ball->CreateFixture(&circle, 1.0f);
        balls.push_back(ball);
    }
    // Steps the physics alone for 3 s, without the scene's own frame logic, which leaves the balls
    // time to land and settle.
    for (int i = 0; i < 180; ++i) world->Step(1.0f / 60, 8, 3);
    for (b2Body* ball : balls) {
        // At rest the centre is one radius above the line: 3.125 + 0.25 = 3.375 m.
        EXPECT_NEAR(ball->GetPosition().y, 200.0f / 64 + 0.25f, 0.02f);
        EXPECT_TRUE(ball->IsAwake() == false || std::abs(ball->GetLinearVelocity().y) < 0.05f);
        // The balls must go before the rays are cast, or a ray from above would hit a ball instead
        // of the line.
        world->DestroyBody(ball);
    }
    for (float x : {200.0f, 800.0f}) {
        for (float from : {400.0f, 0.0f}) {
            RayCastClosestCallback ray;
            // The ray ends at 400 - from, so 400 looks down to 0 and 0 looks up to 400. Both cross
            // the line at 200, and the normal faces the side the ray came from.
            world->RayCast(&ray, b2Vec2(x / 64, from / 64), b2Vec2(x / 64, (400 - from) / 64));
            ASSERT_TRUE(ray.hit) << x << " from " << from;
            EXPECT_NEAR(ray.point.y, 200.0f / 64, 1e-4);
            EXPECT_NEAR(ray.normal.y, from > 200 ? 1.0f : -1.0f, 1e-4);
        }
    }
}

TEST_F(MapWalk, AFixedSeedReplaysTheMapsRandomDraws) {
    // The seed is set once for two runs of the level, so the second run repeats the draws only if
    // starting a level begins the sequence afresh.
    engine::setFixedSeed(1234);
    ASSERT_NE(startLevel(2), nullptr);
    const float first[3] = {LoadingPhysicalMap::nextRandom(), LoadingPhysicalMap::nextRandom(),
                            LoadingPhysicalMap::nextRandom()};
    // Takes the first level out of the scene so that the second runs alone; startLevel then points
    // `layer` at the new one.
    layer->removeFromParent();
    ASSERT_NE(startLevel(2), nullptr);
    for (float f : first) {
        EXPECT_EQ(LoadingPhysicalMap::nextRandom(), f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    // Lifts the fixed seed so that it does not carry over into later tests.
    engine::setFixedSeed(std::nullopt);
}

TEST(MapRandom, DrawsStayBelowOneUpToTheGeneratorsLargestValue) {
    struct Case {
        int drawn;
        float low, high;
    };
    // A float near 2^31 has steps of 128, so 2147483647 - 63, which is 2^31 - 64, lies halfway and
    // rounds up to 2^31. A plain conversion and division would then give exactly 1.0.
    const Case cases[] = {
        {0, 0.0f, 0.0f},
        {1 << 30, 0.5f, 0.5f},
        {RAND_MAX - 1000, 0.999999f, 1.0f},
        {2147483647 - 63, 0.999999f, 1.0f},
        {2147483647, 0.999999f, 1.0f},
    };
    for (const Case& c : cases) {
        const float u = LoadingPhysicalMap::unitFromRandom(c.drawn);
        EXPECT_GE(u, c.low) << c.drawn;
        EXPECT_LE(u, c.high) << c.drawn;
        // The upper bounds above admit 1.0, so this strict check is what rejects it.
        EXPECT_LT(u, 1.0f) << c.drawn;
    }
}
