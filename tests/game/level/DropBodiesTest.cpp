// The body each kind of object becomes when it is released, and the frame
// loop's rule that moving bodies carry their sprites on their centres of mass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Compares with ==, so for bodies and sprites it asks whether this very object is listed, not one
// that looks alike.
template <class T>
bool contains(const std::vector<T>& list, T item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// What one release must produce. The last three flags tell which lists take it in: the map's
// objectBodies and bombBodies, and the layer's fallenSptVector, which holds sprites rather than
// bodies.
struct Expected {
    const char* kind;
    b2Shape::Type shape;
    float size;  // circle radius or box half width, pixels; 0 for the triangle
    float density, friction, angularDamping;
    Vec2 anchor;
    bool objectBody, bombBody, fallen;
};

}  // namespace

// The tests work in pixels, as the sprites do, and divide by 64 wherever a value is compared with
// Box2D, which works in metres.
class DropBodies : public LevelFixture {};

// Plays the whole level by hand: each row places the held sprite, releases it and inspects the new
// body, then lets time pass until the next sprite is in hand. The rows must therefore stand in the
// order in which the level offers its objects.
TEST_F(DropBodies, EachKindBecomesItsOwnBody) {
    // The fixture level 2 offers the kinds 1 to 8 in order.
    const float bombRadius = float(56.0 * 0.8 * double(0.45f));
    // The bomb's radius comes to 56 * 0.8 * 0.45 = 20.16 px, or 0.315 m in the world. Polygons
    // give only their half width here; the half height is taken from the sprite.
    const Expected table[] = {
        {"cube", b2Shape::e_polygon, 50, 1.0f, 1.0f, 0, {0.5f, 0.5f}, true, false, true},
        {"cube", b2Shape::e_polygon, 30, 1.0f, 1.0f, 0, {0.5f, 0.5f}, true, false, true},
        {"orange", b2Shape::e_circle, 38, 1.0f, 0.5f, 0, {0.5f, 0.5f}, false, false, false},
        {"triangle", b2Shape::e_polygon, 0, 1.0f, 1.0f, 0, {0.5f, 0.35f}, false, false, true},
        {"roundSoil", b2Shape::e_circle, 28, 1.0f, 0.5f, 0.1f, {0.5f, 0.5f}, false, false, true},
        {"squareSoil", b2Shape::e_polygon, 30, 1.0f, 1.0f, 0, {0.5f, 0.5f}, false, false, true},
        {"bomb", b2Shape::e_circle, bombRadius, 1.5f, 0.5f, 5.0f, {0.5f, 0.5f}, false, true, false},
        {"bigIronBall", b2Shape::e_circle, 36, 1.5f, 0.1f, 0, {0.5f, 0.5f}, true, false, true},
    };
    ASSERT_NE(startLevel(2), nullptr);
    LoadingPhysicalMap* map = layer->physicalMap;
    // Moves 80 px to the right with each row, from 480 to 1040, so that an object does not come
    // down on the one before it.
    float x = 480;
    for (const Expected& e : table) {
        SCOPED_TRACE(e.kind);
        Sprite* held = layer->fallSpt;
        ASSERT_NE(held, nullptr);
        ASSERT_EQ(held->getName(), e.kind);
        // Read before the release, because an orange's held sprite is replaced there; afterwards
        // that pointer is only compared, not followed.
        const Size size = held->getContentSize();
        const Vec2 p{x, 500};
        held->setPosition(p);
        // A release is only meaningful where the layer allows a fall, so a forbidden place ends
        // the test here instead of failing later on the wrong body.
        ASSERT_TRUE(layer->updateCheckAllowFall());
        const size_t oranges = map->oranges.size();
        // No touch is passed, so the drop has to start from the sprite's own position; the
        // position checks below depend on that.
        layer->onTouchEnded(nullptr, nullptr);

        b2Body* body = layer->world->GetBodyList();  // the newest body comes first
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        b2Fixture* f = body->GetFixtureList();
        ASSERT_NE(f, nullptr);
        // One fixture only, so the density, friction and shape read from it describe the whole
        // body.
        EXPECT_EQ(f->GetNext(), nullptr);
        EXPECT_EQ(f->GetShape()->GetType(), e.shape);
        EXPECT_FLOAT_EQ(f->GetDensity(), e.density);
        EXPECT_FLOAT_EQ(f->GetFriction(), e.friction);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
        EXPECT_FLOAT_EQ(body->GetAngularDamping(), e.angularDamping);
        if (e.shape == b2Shape::e_circle) {
            EXPECT_FLOAT_EQ(f->GetShape()->m_radius, e.size / 64);
        } else if (e.size > 0) {
            auto* box = static_cast<b2PolygonShape*>(f->GetShape());
            ASSERT_EQ(box->m_count, 4);
            // The box is centred on the body, so each corner lies half a width and half a height
            // from the origin. Taking absolute values makes the order of the corners irrelevant.
            for (int i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(std::abs(box->m_vertices[i].x), e.size / 64);
                EXPECT_FLOAT_EQ(std::abs(box->m_vertices[i].y), size.height / 2 / 64);
            }
        }
        EXPECT_EQ(contains(map->objectBodies, body), e.objectBody);
        EXPECT_EQ(contains(map->bombBodies, body), e.bombBody);
        if (std::string(e.kind) == "orange") {
            // A fresh orange of kind 2 takes the held picture's place.
            ASSERT_EQ(map->oranges.size(), oranges + 1);
            Orange* o = map->oranges.back();
            EXPECT_EQ(getBodyNode(body), o);
            EXPECT_EQ(o->getTag(), 2);
            EXPECT_EQ(o->getName(), "orange");
            EXPECT_EQ(o->getParent(), layer);
            // Box2D never lets fixtures with the same negative group index collide with each
            // other.
            EXPECT_EQ(f->GetFilterData().groupIndex, -2);
            // Compared exactly, which is possible because these values have no rounding: the
            // orange is the third row, so x is 640 and the body stands at (10, 7.8125).
            EXPECT_EQ(body->GetPosition(), b2Vec2(x / 64, 500.0f / 64));
            EXPECT_FALSE(contains<Sprite*>(layer->fallenSptVector, held));
        } else {
            EXPECT_EQ(getBodyNode(body), held);
            EXPECT_EQ(held->getAnchorPoint(), e.anchor);
            EXPECT_EQ(held->getLocalZOrder(), 1);
            EXPECT_EQ(contains<Sprite*>(layer->fallenSptVector, held), e.fallen);
            EXPECT_EQ(held->getColor(), GameTouchBase::FREE_TINT);
            // For all kinds but the triangle the body's origin is the point where the sprite was
            // held.
            Vec2 origin = p;
            if (std::string(e.kind) == "triangle") {
                // The triangle's body origin is its lower-left corner.
                origin = p - Vec2{size.width / 2, size.height / 2};
                auto* tri = static_cast<b2PolygonShape*>(f->GetShape());
                ASSERT_EQ(tri->m_count, 3);
                std::vector<std::pair<float, float>> got,
                    want = {{0, 0}, {70 / 64.0f, 0}, {35 / 64.0f, 60 / 64.0f}};
                for (int i = 0; i < 3; ++i)
                    got.push_back({tri->m_vertices[i].x, tri->m_vertices[i].y});
                // Box2D may reorder the corners when it builds the polygon, so both lists are
                // sorted by x, then y, before they are compared.
                std::sort(got.begin(), got.end());
                std::sort(want.begin(), want.end());
                for (int i = 0; i < 3; ++i) {
                    EXPECT_FLOAT_EQ(got[i].first, want[i].first);
                    EXPECT_FLOAT_EQ(got[i].second, want[i].second);
                }
            }
            EXPECT_FLOAT_EQ(body->GetPosition().x, origin.x / 64);
            EXPECT_FLOAT_EQ(body->GetPosition().y, origin.y / 64);
        }
        advance(1.5);  // out of the way of the next drop
        x += 80;
    }
    // All eight rows used up the level's objects, so nothing may come into the hand any more.
    EXPECT_EQ(layer->fallSpt, nullptr);
}

// The same kinds weigh 1.0 and 1.5 in the table of the test above; here the level number alone
// brings them down to 0.1.
TEST_F(DropBodies, CubesAndIronBallsAreLighterOnTheirLevels) {
    struct Case {
        int level;
        const char* kind;
        float density;
    };
    for (const Case& c : {Case{15, "cube", 0.1f}, Case{13, "bigIronBall", 0.1f}}) {
        ASSERT_NE(startLevel(c.level), nullptr);
        ASSERT_EQ(layer->fallSpt->getName(), c.kind);
        layer->fallSpt->setPosition(600, 500);
        layer->onTouchEnded(nullptr, nullptr);
        EXPECT_FLOAT_EQ(layer->world->GetBodyList()->GetFixtureList()->GetDensity(), c.density)
            << c.level;
        // Takes this level away before the next one is started; the newest body is then looked up
        // in the new layer's world.
        layer->removeFromParent();
    }
}

// Bodies are made directly in the world, and updateSptPoint is called without a step, so they
// stand still while their sprites are compared with them.
TEST_F(DropBodies, SpritesFollowMovingBodiesOnTheirCentreOfMass) {
    ASSERT_NE(startLevel(2), nullptr);
    b2World* world = layer->world;
    auto makeBody = [&](b2BodyType type, Node* node, Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = {at.x / 64, at.y / 64};
        // A turn is needed to check the angle, and it also swings the centre of mass: the offset
        // (1, 1) becomes about (0.398, 1.357) m. The dynamic body's sprite at (600, 500) thus
        // belongs near (625.5, 586.8).
        def.angle = 0.5f;
        b2Body* b = world->CreateBody(&def);
        b2PolygonShape box;
        // A box away from the origin: its centre of mass is (1, 1) from the body origin.
        box.SetAsBox(0.25f, 0.25f, {1, 1}, 0);
        b->CreateFixture(&box, 1.0f);
        setBodyNode(b, node);
        return b;
    };
    auto sprite = [&] {
        Sprite* s = Sprite::create();
        // A place none of the bodies has, so a sprite that was not moved can be told from one that
        // was.
        s->setPosition(11, 22);
        layer->addChild(s);
        return s;
    };
    Sprite* onDynamic = sprite();
    Sprite* onKinematic = sprite();
    Sprite* onStatic = sprite();
    b2Body* dynamic = makeBody(b2_dynamicBody, onDynamic, {600, 500});
    b2Body* kinematic = makeBody(b2_kinematicBody, onKinematic, {300, 300});
    makeBody(b2_staticBody, onStatic, {100, 100});
    // A moving body without a node: the update has to pass over it.
    makeBody(b2_dynamicBody, nullptr, {800, 500});
    layer->updateSptPoint();
    for (auto [s, b] : {std::pair{onDynamic, dynamic}, std::pair{onKinematic, kinematic}}) {
        EXPECT_FLOAT_EQ(s->getPositionX(), b->GetWorldCenter().x * 64);
        EXPECT_FLOAT_EQ(s->getPositionY(), b->GetWorldCenter().y * 64);
        // Box2D turns counterclockwise in radians and the sprite clockwise in degrees, hence the
        // minus sign and the factor: 0.5 rad gives about -28.65 degrees.
        EXPECT_FLOAT_EQ(s->getRotation(), -0.5f * 57.29578f);
    }
    // A kinematic body has no mass, so its centre is its origin; a dynamic one's is not.
    EXPECT_NE(onDynamic->getPositionX(), dynamic->GetPosition().x * 64);
    EXPECT_EQ(onStatic->getPosition(), (Vec2{11, 22}));
    EXPECT_FLOAT_EQ(onStatic->getRotation(), 0);
}

// Frame times are passed to update by hand. Time too short for a step is carried over to the next
// call, and one call takes at most a few steps; the probe's falling speed shows how many were
// made.
TEST_F(DropBodies, TheWorldStepsInWholeStepsOfASixtiethOfASecondWhateverTheFrameTime) {
    ASSERT_NE(startLevel(2), nullptr);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {10, 8};  // in open air
    b2Body* probe = layer->world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // Without a fixture of some density the probe would have no real shape or weight of its own;
    // it falls freely, so each step adds the same 10/60 m/s.
    probe->CreateFixture(&circle, 1.0f);
    ASSERT_GT(probe->GetMass(), 0);
    constexpr float step = 1.0f / 60;
    // Half a step: nothing moves yet; the second half makes one whole step.
    layer->update(step / 2);
    EXPECT_FLOAT_EQ(probe->GetLinearVelocity().y, 0);
    layer->update(step / 2);
    EXPECT_FLOAT_EQ(probe->GetLinearVelocity().y, -10 * step);
    // A stalled frame of a quarter second takes four steps, not one long one.
    layer->update(0.25f);
    // A quarter second would be 15 steps, but only four are taken. With the one before, that makes
    // five: -10 * 5 / 60, about -0.833 m/s.
    EXPECT_FLOAT_EQ(probe->GetLinearVelocity().y, -10 * step * 5);
    // Semi-implicit Euler over five steps: x -= g dt^2 (1 + 2 + ... + 5).
    EXPECT_NEAR(probe->GetPosition().y, 8 - 10 * step * step * 15, 1e-5);
}
