// The contact rules as a table: two bodies of given kinds and types begin to
// touch, and the effects the level scene starts are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/GameScene/GameTouchBase.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/physics/BodyNode.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Points at the log of the running test. The recording scene and map have no link to the fixture,
// so they write through this pointer, while the audio hook writes to the same vector directly. One
// shared log makes the order of entries the order in which the rules fired. It is null outside a
// test, so the recording overrides must not run then.
std::vector<std::string>* effects = nullptr;

// A body without a display node reads as "?", so a rule that fires for one shows up as a wrong
// entry instead of a crash.
std::string kindOf(b2Body* body) {
    Node* n = getBodyNode(body);
    return n ? n->getName() : "?";
}

// The level scene without its set-up: the rules only need the bodies.
class RecordingScene : public GameTouchBase {
public:
    // The overrides replace the effects but not the rules: `BeginContact` is inherited and runs as
    // in the game, and its calls end up here as text.
    void runOrangePainAction(b2Body* b) override { effects->push_back("pain " + kindOf(b)); }
    void runOrangeFearAction(b2Body* b) override { effects->push_back("fear " + kindOf(b)); }
    void runBouncingBedAction() override { effects->push_back("bounce"); }
    void runBombExplosion(b2Body* b, std::string mode) override {
        effects->push_back("explode " + kindOf(b) + " " + mode);
    }
    void runFireCracker(b2Body* b, std::string mode) override {
        effects->push_back("cracker " + kindOf(b) + " " + mode);
    }
    void runGlassBreak(b2Body* b, std::string mode) override {
        effects->push_back("break " + kindOf(b) + " " + mode);
    }
};

// The hair dryer is switched off through the map and not the scene, so it needs a recorder of its
// own.
class RecordingMap : public LoadingPhysicalMap {
public:
    void turnOffHairDryer() override { effects->push_back("dryer off"); }
};

// A contact with exactly the fixtures A and B we choose.
class FakeContact : public b2Contact {
public:
    // Child index 0 is right for both sides because a circle shape has a single child.
    FakeContact(b2Fixture* a, b2Fixture* b) : b2Contact(a, 0, b, 0) {}
    // Box2D declares this pure virtual, so it needs a body. It can stay empty because the test
    // calls the scene's handlers itself and never steps the world.
    void Evaluate(b2Manifold*, const b2Transform&, const b2Transform&) override {}
};

// The tag matters for oranges: in the table a moving one with tag 2 feels pain on touch and one
// with tag 1 does not. It is ignored when the kind is empty.
struct Side {
    const char* kind;  // "" for a body without display node
    int tag;
    b2BodyType type;
};

// The expected list is compared whole, so an extra effect or a different order fails the case too.
struct Case {
    Side a, b;
    int level;
    std::vector<std::string> expected;
};

constexpr b2BodyType D = b2_dynamicBody, S = b2_staticBody, K = b2_kinematicBody;
const std::string BULLET_SOUND = "sound Game/Sounds/Bullet.mp3";

}  // namespace

class ContactRules : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        effects = &log;
        // The hook is a global that captures this fixture, so it must be cleared in `TearDown`
        // before the fixture goes.
        AudioEngine::onRequest = [this](const std::string& kind, const std::string& file) {
            log.push_back(kind + " " + file);
        };
        savedLevel = nowPlayLevelNum;
    }
    void TearDown() override {
        AudioEngine::onRequest = nullptr;
        effects = nullptr;
        // The fixture's references go first, so that draining the pool can release the last ones
        // to the sprites.
        nodes.clear();
        AutoreleasePool::instance().drain();
        nowPlayLevelNum = savedLevel;
    }
    b2Fixture* make(const Side& side, float x) {
        b2BodyDef def;
        def.type = side.type;
        def.position = {x, 0};
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2Fixture* f = body->CreateFixture(&circle, 1.0f);
        if (*side.kind) {
            RefPtr<Sprite> node = Sprite::create();
            node->setName(side.kind);
            node->setTag(side.tag);
            setBodyNode(body, node.get());
            // Keeps the sprite alive beyond this function, as the local reference ends with the
            // block.
            nodes.push_back(node);
        }
        return f;
    }
    b2World world{b2Vec2(0, -10)};
    std::vector<RefPtr<Sprite>> nodes;
    std::vector<std::string> log;
    int savedLevel = 1;
};

TEST_P(ContactRules, StartTheirEffects) {
    const Case& c = GetParam();
    nowPlayLevelNum = c.level;
    std::unique_ptr<RecordingScene> scene(new RecordingScene());
    std::unique_ptr<RecordingMap> map(new RecordingMap());
    scene->physicalMap = map.get();
    scene->orangesAlive = 1;
    // The bodies stand 3 apart with a radius of 0.5, so they don't really touch. The contact is
    // made by hand, which also fixes which side is A and which is B.
    FakeContact contact(make(c.a, 0), make(c.b, 3));
    scene->BeginContact(&contact);
    EXPECT_EQ(log, c.expected);
    log.clear();
    scene->EndContact(&contact);
    EXPECT_TRUE(log.empty()) << "EndContact does nothing";
    // The map is declared after the scene and so destroyed before it. Clearing the pointer keeps
    // the scene from holding a dead map in its destructor.
    scene->physicalMap = nullptr;
}

// Each side is judged alone first, then the pair. A moving orange of tag 2 as A and a bullet as B
// therefore log pain, then the bullet's sound, then fear. A bomb on level 2 explodes alone and
// ends the handling: as A it leaves the orange without pain, as B it comes after the pain. On
// level 17 a bomb against a fixed body does nothing, but against a moving cube the pair rule sets
// it off. Swapped rows check that a rule works from both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRules,
    ::testing::Values(
        // Stage 1: one side alone.
        Case{{"orange", 2, D}, {"", 0, S}, 2, {"pain orange"}},
        Case{{"", 0, S}, {"orange", 2, D}, 2, {"pain orange"}},
        Case{{"orange", 1, D}, {"", 0, S}, 2, {}},
        Case{{"orange", 2, S}, {"cube", 0, D}, 2, {}},  // a static orange is no side
        Case{{"bomb", 0, D}, {"", 0, S}, 2, {"explode bomb slow"}},
        Case{{"bomb", 0, D}, {"", 0, S}, 17, {}},
        Case{{"bomb", 0, D}, {"orange", 2, D}, 2, {"explode bomb slow"}},  // ends at once
        Case{{"orange", 2, D}, {"bomb", 0, D}, 2, {"pain orange", "explode bomb slow"}},
        Case{{"bullet", 0, D}, {"", 0, S}, 2, {BULLET_SOUND}},
        // Stage 3: two moving bodies.
        Case{{"bullet", 0, D}, {"orange", 1, D}, 2, {BULLET_SOUND, "fear orange"}},
        Case{{"orange", 1, D}, {"bullet", 0, D}, 2, {BULLET_SOUND, "fear orange"}},
        Case{{"orange", 2, D}, {"bullet", 0, D}, 2, {"pain orange", BULLET_SOUND, "fear orange"}},
        Case{{"fireCracker", 0, D}, {"cube", 0, D}, 2, {"cracker fireCracker slow"}},
        Case{{"cube", 0, D}, {"fireCracker", 0, D}, 2, {"cracker fireCracker slow"}},
        Case{{"fireCracker", 0, D}, {"bomb", 0, D}, 17, {"cracker fireCracker slow"}},
        Case{{"bomb", 0, D}, {"cube", 0, D}, 17, {"explode bomb slow"}},
        Case{{"cube", 0, D}, {"bomb", 0, D}, 17, {"explode bomb slow"}},
        Case{{"cube", 0, D}, {"triangle", 0, D}, 2, {}},
        // Stage 4: a moving body against a fixed one.
        Case{{"glass", 3, S}, {"roundSoil", 0, D}, 2, {"break glass slow"}},
        Case{{"squareSoil", 0, D}, {"glass", 3, S}, 2, {"break glass slow"}},
        Case{{"cube", 0, D}, {"glass", 3, S}, 2, {}},
        Case{{"hairDryer", 0, S}, {"roundSoil", 0, D}, 2, {"dryer off"}},
        Case{{"bigIronBall", 0, D}, {"hairDryer", 0, S}, 2, {}},
        Case{{"bouncingBed", 0, S}, {"cube", 0, D}, 2, {"bounce"}},
        Case{{"triangle", 0, D}, {"bouncingBed", 0, S}, 2, {"bounce"}},
        Case{{"fireCracker", 0, S}, {"bigIronBall", 0, D}, 2, {"cracker fireCracker slow"}},
        Case{
            {"bullet", 0, D}, {"fireCracker", 0, S}, 2, {BULLET_SOUND, "cracker fireCracker slow"}},
        // A kinematic body triggers nothing itself, and makes no pair rule apply.
        Case{{"bomb", 0, K}, {"cube", 0, D}, 2, {}},
        Case{{"bouncingBed", 0, K}, {"cube", 0, D}, 2, {}},
        Case{{"bullet", 0, D}, {"orange", 1, K}, 2, {BULLET_SOUND}}));

TEST(ContactReactions, FearDampsTheSpinEvenWithoutAnOrange) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    // A plain subclass is used because `RecordingScene` replaces the fear action, and here the
    // real one has to run.
    struct Scene : GameTouchBase {};
    std::unique_ptr<Scene> scene(new Scene());
    scene->runOrangeFearAction(body);  // no orange on it: only the damping
    // A new Box2D body has an angular damping of 0, so the 2 can only come from the call.
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 2.0f);
}
