// The orange: what each kind looks like when built, its three states and the
// requests each accepts, every animation's frames and offsets, the timing of the
// deaths (body removal, ghost hat, flight, "PlayAgain"), win, fear and pain.
#include "Game/GameScene/Orange.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include "CharacterWorld.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"

namespace characters_test {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

// The same step that tick() and run() default to, so that times measured here count whole level
// frames.
constexpr double DT = 1.0 / 60;
constexpr float H = 640;  // the visible height of the design resolution

// Helpers shared by the tests below. They read the visible sprite inside the orange, because poses
// shift that sprite and run their animations on it while the orange node itself follows the body.
class OrangeTest : public CharacterWorld {
protected:
    /// Plays `count` frames of an animation that starts with the next frame: one
    /// sample half a frame delay in, then one per delay.
    std::vector<std::string> sample(const Sprite* sprite, int count, double delay,
                                    bool fromStart = true) {
        // With a delay of 0.1 the samples fall at 0.05, 0.15, 0.25 and so on. Reading in the
        // middle of a frame keeps rounding of the summed time from showing a neighbouring frame.
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            // Passing fromStart as false continues an earlier sample() call, which already stopped
            // in mid-frame, so a full delay leads to the middle of the next frame. The world is
            // stepped by the same amount as the actions.
            tick(i == 0 && fromStart ? delay / 2 : delay);
            seen.push_back(shown(sprite));
        }
        return seen;
    }
    static std::vector<std::string> frames(int from, int to) {
        std::vector<std::string> names;
        // Both ends are included and the order may run backwards: frames(109, 97) gives 13 names
        // counting down, and equal ends give one name.
        int by = from <= to ? 1 : -1;
        for (int n = from; n != to + by; n += by) names.push_back(orangeFrame(n));
        return names;
    }
    static std::vector<std::string> concat(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    /// Ticks until `done` holds (at most `limit` seconds); returns the game time then.
    double tickUntil(const std::function<bool()>& done, double dt = DT, double limit = 30) {
        // The condition is tested before the first tick, so one that already holds costs no time.
        // Reaching the limit is not reported as a failure; the caller's own checks on the time or
        // state have to notice it.
        for (double start = now(); !done() && now() - start < limit;) tick(dt);
        return now();
    }
    Vec2 offset(Orange* o) { return o->getOrangeSprite()->getPosition(); }
    // Counts the actions on the visible sprite alone. Movement of the orange node, such as the
    // rise after a death, does not show up here.
    int running(Orange* o) { return o->getOrangeSprite()->getNumberOfRunningActions(); }
    /// Records every state change in `changes`.
    void watchStates() {
        // The observer is static, so one list collects the changes of every orange in the order
        // they happen. It captures this test, which is why TearDown() resets it.
        Orange::stateObserver = [this](Orange*, int from, int to) {
            changes.emplace_back(from, to);
        };
    }
    /// Takes an orange out of the scene and its body, if any, out of the world.
    void removeOrange(Orange* o) {
        if (b2Body* body = o->getOrangeBody()) {
            // The link is cut before the body is destroyed and the node leaves the scene. A body
            // left in the world with its link intact would have tick() move a node that may
            // already be gone.
            engine::setBodyNode(body, nullptr);
            world.DestroyBody(body);
        }
        o->removeFromParent();
    }
    std::vector<std::pair<int, int>> changes;
};

// What a freshly built orange of one kind must look like; hatHeight is unused for the kinds
// without a hat.
struct KindCase {
    int kind;
    const char* hatFrame;  // nullptr: no own hat
    float hatHeight;       // factor of the orange's height
    bool idle;
};

TEST_F(OrangeTest, EachKindIsBuiltWithItsHatAndIdleAnimation) {
    // Kinds 0 and 6 lie outside the range 1 to 5 and must still build a plain orange, with neither
    // hat nor idle animation.
    const KindCase cases[] = {
        {1, nullptr, 0, true},         {2, nullptr, 0, false},
        {3, "hate1.png", 0.8f, false}, {4, "hate3.png", 0.65f, false},
        {5, "hate2.png", 0.8f, false}, {0, nullptr, 0, false},
        {6, nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        Orange* o = placeOrange(c.kind, {100, 100});
        Sprite* s = o->getOrangeSprite();
        EXPECT_EQ(o->orangeState, 1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), o);
        EXPECT_EQ(shown(s), "orange1.png");
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.42f));
        EXPECT_EQ(s->getPosition(), Vec2(0, 0));
        EXPECT_EQ(running(o), c.idle ? 1 : 0);
        if (!c.hatFrame) {
            EXPECT_EQ(o->getHatSprite(), nullptr);
            EXPECT_TRUE(s->getChildren().empty());
            continue;
        }
        Sprite* hat = o->getHatSprite();
        ASSERT_NE(hat, nullptr);
        EXPECT_EQ(hat->getParent(), s);
        EXPECT_EQ(shown(hat), c.hatFrame);
        EXPECT_TRUE(hat->isVisible());
        EXPECT_FLOAT_EQ(hat->getPositionX(), 0.5f * ORANGE_W);
        // The hat is placed in the sprite's own coordinates, whose origin is the picture's lower
        // left corner: a factor of 0.8 gives 0.8 * 90 = 72 and 0.65 gives 58.5.
        EXPECT_FLOAT_EQ(hat->getPositionY(), c.hatHeight * ORANGE_H);
    }
}

TEST_F(OrangeTest, KindOneIdlesThroughOneOfTwoSetsTwiceThenStands) {
    int chosen[2] = {0, 0};
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        // The first seeding is only for predicting the choice. Seeding again with the same value
        // makes the orange draw the same number, so this relies on the idle choice being the first
        // draw after the seeding.
        engine::setRandomSeed(seed);
        int k = int(2 * engine::random01());
        engine::setRandomSeed(seed);
        Orange* o = placeOrange(1, {100, 100});
        ++chosen[k];
        // k = 0 expects frames 1 to 9 and k = 1 expects frames 10 to 18. Two rounds of nine frames
        // at 0.1 s last 1.8 s.
        auto set = frames(9 * k + 1, 9 * k + 9);
        EXPECT_EQ(sample(o->getOrangeSprite(), 18, 0.1), concat(set, set));
        tick(0.1);  // 1.85 s: the second round is over
        EXPECT_EQ(running(o), 0);
        EXPECT_EQ(shown(o->getOrangeSprite()), set.back());
        removeOrange(o);
    }
    // Both sets have to turn up among the 16 seeds, otherwise the loop would have checked only one
    // of them.
    EXPECT_GT(chosen[0], 0);
    EXPECT_GT(chosen[1], 0);
}

TEST_F(OrangeTest, PainPlaysOnlyWhenNothingRunsOnTheVisibleSprite) {
    Orange* o = placeOrange(1, {100, 100});
    // The idle lasts 1.8 s, so the request at 1.0 s meets it still playing, and the further 0.85 s
    // leads just past its end.
    run(1.0);
    o->runPainAction();  // idle still playing
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(offset(o), Vec2(0, 0));
    run(0.85);
    ASSERT_EQ(running(o), 0);

    o->runPainAction();
    EXPECT_EQ(sounds, std::vector<std::string>{"Game/Sounds/OrangePain.mp3"});
    EXPECT_EQ(offset(o), Vec2(0, -17));
    // Pain is seven frames of 0.08 s. The three samples end at 0.20 s, and the request that
    // follows must neither restart the animation nor play the sound again; a restart would show as
    // a second frame 110.
    auto seen = sample(o->getOrangeSprite(), 3, 0.08);
    o->runPainAction();  // pain already playing
    auto rest = sample(o->getOrangeSprite(), 4, 0.08, false);
    EXPECT_EQ(concat(seen, rest), frames(110, 116));
    EXPECT_EQ(sounds.size(), 1u);
    // This tick leads from 0.52 s to 0.60 s, past the end at 0.56 s. The last picture and the pain
    // offset stay; nothing puts the sprite back.
    tick(0.08);
    EXPECT_EQ(running(o), 0);
    EXPECT_EQ(shown(o->getOrangeSprite()), "orange116.png");
    EXPECT_EQ(offset(o), Vec2(0, -17));

    o->runPainAction();  // over: it may hurt again
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(OrangeTest, NeitherFearNorDeathLetsPainThrough) {
    Orange* scared = placeOrange(2, {100, 100});
    Orange* dead = placeOrange(2, {300, 100});
    // Without gravity the oranges stay where they were placed, since this test has no ground.
    world.SetGravity({0, 0});
    scared->runFearAction();
    dead->runFastDieAction();
    // The death has just played its own sound; from here on the list may only hold pain.
    sounds.clear();
    // The waits add up, so pain is tried at 0.5, 2.5 and 12.5 s. The first falls into the second
    // of delay before the fear shows, when its action already counts as running; the later ones
    // meet the endless loops.
    for (double t : {0.5, 2.0, 10.0}) {
        run(t);
        scared->runPainAction();
        dead->runPainAction();
        EXPECT_TRUE(sounds.empty()) << "after " << now() << " s";
    }
}

// State 2 is entered at once by the request, not when the animation ends, and from then on deaths,
// fear and a second hat are refused. Pain is held back only while the hat animation runs.
TEST_F(OrangeTest, ThePlayersHatMakesTheOrangeImmune) {
    watchStates();
    Orange* o = placeOrange(3, {100, 200});
    ground({100, 130}, {400, 20});
    o->runWearHatAction();
    EXPECT_EQ(o->orangeState, 2);
    EXPECT_TRUE(o->getOrangeBody()->IsFixedRotation());
    EXPECT_FALSE(o->getHatSprite()->isVisible());
    EXPECT_EQ(offset(o), Vec2(0, -12));
    EXPECT_EQ(sample(o->getOrangeSprite(), 13, 0.1), frames(97, 109));
    // Thirteen frames take 1.3 s and the samples end at 1.25 s, so this tick reaches 1.35 s with
    // the animation over.
    tick(0.1);
    EXPECT_EQ(running(o), 0);
    EXPECT_EQ(shown(o->getOrangeSprite()), "orange109.png");

    // Counted before the refused requests: a falling hat would add a body and a death would remove
    // one.
    int bodies = world.GetBodyCount();
    o->runSlowlyDieActionAction();
    o->runFastDieAction();
    o->runFearAction();
    o->runWearHatAction();
    // Long enough for a whole death with its flight, at most 1.5 s and 7.5 s, so a request that
    // had slipped through would have posted by now.
    run(10);
    EXPECT_EQ(o->orangeState, 2);
    EXPECT_NE(o->getOrangeBody(), nullptr);
    EXPECT_EQ(world.GetBodyCount(), bodies);
    EXPECT_EQ(running(o), 0);
    EXPECT_NE(o->getHatSprite(), nullptr);  // its own hat did not fall off
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(playAgainTimes.empty());
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 2}}));

    // Once the hat is on, pain is felt again and keeps the pain offset.
    o->runPainAction();
    EXPECT_EQ(sounds, std::vector<std::string>{"Game/Sounds/OrangePain.mp3"});
    EXPECT_EQ(sample(o->getOrangeSprite(), 7, 0.08), frames(110, 116));
    // The offset stays at the pain pose after the animation and does not go back to -12, the
    // offset of the hat pose.
    run(0.5);
    EXPECT_EQ(offset(o), Vec2(0, -17));
}

TEST_F(OrangeTest, TheHatStopsTheIdleAndTheFear) {
    Orange* idle = placeOrange(1, {100, 200});
    Orange* scared = placeOrange(2, {300, 200});
    world.SetGravity({0, 0});
    scared->runFearAction();
    // At 1.5 s the idle has 0.3 s left and the fear is past its one-second delay, so both sprites
    // still have something to stop. One running action afterwards means the hat animation replaced
    // it rather than joining it.
    run(1.5);
    idle->runWearHatAction();
    scared->runWearHatAction();
    for (Orange* o : {idle, scared}) {
        EXPECT_EQ(running(o), 1);
        EXPECT_EQ(offset(o), Vec2(0, -12));
    }
    tick(0.05);
    EXPECT_EQ(shown(idle->getOrangeSprite()), "orange97.png");
    EXPECT_EQ(shown(scared->getOrangeSprite()), "orange97.png");
}

// The expected lifetimes come from the animations: the slow death shows 13 frames of 0.1 s and
// then falls for 0.2 s, which makes 1.5 s, while the fast death starts with the fall.
struct DeathCase {
    bool slow;
    double dt;
    double bodyLife;  // seconds from the request to the body's removal
};

TEST_F(OrangeTest, TheBodyGoesWhenTheFallEnds) {
    // Each step length divides the lifetimes evenly, for example 1.5 s into 90, 75 and 15 ticks.
    // The removal can therefore be expected on one exact tick, with a tolerance of only 1e-9.
    const DeathCase cases[] = {
        {true, 1.0 / 60, 1.5},  {true, 1.0 / 50, 1.5},  {true, 0.1, 1.5},
        {false, 1.0 / 60, 0.2}, {false, 1.0 / 50, 0.2}, {false, 0.1, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.slow ? "slow" : "fast") << " death, dt " << c.dt);
        Orange* o = placeOrange(2, {200, 200});
        ground({200, 100}, {600, 20});
        b2Body* body = o->getOrangeBody();
        // Tilts the body so that the rotation of 0 checked after the removal proves a reset.
        body->SetTransform(body->GetPosition(), 0.5f);
        tick(c.dt);
        sounds.clear();
        int bodies = world.GetBodyCount();

        c.slow ? o->runSlowlyDieActionAction() : o->runFastDieAction();
        EXPECT_EQ(o->orangeState, 0);
        EXPECT_EQ(sounds, std::vector<std::string>{c.slow ? "Game/Sounds/OrangeDie.mp3"
                                                          : "Game/Sounds/OrangeFastDie.mp3"});
        EXPECT_EQ(offset(o), Vec2(0, 0));
        double start = now();
        double gone = tickUntil([&] { return o->getOrangeBody() == nullptr; }, c.dt);
        EXPECT_NEAR(gone - start, c.bodyLife, 1e-9);
        // Kind 2 has no hat of its own, so no ghost body makes up for the one removed.
        EXPECT_EQ(world.GetBodyCount(), bodies - 1);
        EXPECT_EQ(o->getRotation(), 0.0f);
        // Without a body the position reads as the origin, although the node itself is still on
        // screen.
        EXPECT_EQ(o->GetPosition(), Vec2(0, 0));
        EXPECT_EQ(offset(o), Vec2(0, -17));
        o->SetApplyForce({100, 100});  // nothing to push any more

        // The node no longer follows a body: it only rises from where it was.
        float x = o->getPositionX();
        run(0.5, c.dt);
        EXPECT_EQ(o->getPositionX(), x);
        EXPECT_EQ(o->getRotation(), 0.0f);

        o->removeFromParent();
        // The next pointer is read before the body is destroyed, because the list link dies with
        // it. The ground goes too, so each case starts in an empty world.
        for (b2Body* b = world.GetBodyList(); b;) {
            b2Body* next = b->GetNext();
            world.DestroyBody(b);
            b = next;
        }
    }
}

TEST_F(OrangeTest, TheSlowDeathShowsItsFramesBeforeTheFall) {
    Orange* o = placeOrange(2, {200, 200});
    world.SetGravity({0, 0});
    o->runSlowlyDieActionAction();
    auto dying = sample(o->getOrangeSprite(), 13, 0.1);
    EXPECT_EQ(dying, frames(36, 48));
    EXPECT_EQ(offset(o), Vec2(0, 0));
    tick(0.12);  // 1.37 s: falling since 1.3 s, at 0.02 s a frame
    EXPECT_EQ(offset(o), Vec2(0, -17));
    // At 1.37 s the fall has run for 0.07 s, or 3.5 frames of 0.02 s, so its fourth frame shows:
    // 49 + 3 = 52.
    EXPECT_EQ(shown(o->getOrangeSprite()), "orange52.png");
    EXPECT_NE(o->getOrangeBody(), nullptr);
}

TEST_F(OrangeTest, ADyingOrangeStillCollidesUntilItsBodyGoes) {
    Orange* o = placeOrange(2, {200, 200});
    ground({200, 100}, {600, 20});
    run(1.0);  // settles on the ground
    float resting = o->getPositionY();
    // The ground is centred at 100 and 20 high, so its top lies at 110 and the orange's centre
    // rests one radius above that.
    ASSERT_NEAR(resting, 110 + Orange::getRadius(), 2);
    o->runSlowlyDieActionAction();
    // Stops 0.1 s before the body goes. An orange that had stopped colliding when its death began
    // would have fallen far below the ground by now.
    run(1.4);
    ASSERT_NE(o->getOrangeBody(), nullptr);
    EXPECT_NEAR(o->getPositionY(), resting, 2);
    EXPECT_NEAR(o->GetPosition().y, resting, 2);
}

TEST_F(OrangeTest, OnlyAliveOrangesDieAndEachPostsPlayAgainOnce) {
    watchStates();
    world.SetGravity({0, 0});
    Orange* a = placeOrange(2, {100, 320});
    Orange* b = placeOrange(2, {300, 320});
    a->runSlowlyDieActionAction();
    b->runFastDieAction();
    // Drops the two sounds of the accepted deaths. The refused requests then try both kinds of
    // death on each orange while its body still exists.
    sounds.clear();
    a->runSlowlyDieActionAction();
    a->runFastDieAction();
    b->runFastDieAction();
    b->runSlowlyDieActionAction();
    EXPECT_TRUE(sounds.empty());
    // After 2 s both bodies are gone, at 1.5 s and 0.2 s, so the requests below reach oranges
    // already in flight. From y 320 the flight takes 5 s, well within the 20 s that follow.
    run(2);
    a->runFastDieAction();
    b->runSlowlyDieActionAction();
    run(20);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(playAgainTimes.size(), 2u);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
}

// The flight rises at 640 / 5 = 128 pixels a second to 1.5 screen heights, which is y 960. From y
// 0 that takes 960 / 128 = 7.5 s and from y 160 it takes 800 / 128 = 6.25 s.
struct FlightCase {
    float y;  // where the orange is when its body goes
    bool slow;
    double flight;  // seconds from the body's removal to "PlayAgain"
};

TEST_F(OrangeTest, TheFlightRisesOneScreenEveryFiveSeconds) {
    const FlightCase cases[] = {
        {0, false, 7.5},
        {0.5f * H, false, 5.0},
        {H, true, 2.5},
        {0.25f * H, true, 6.25},
    };
    world.SetGravity({0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y);
        // The list is shared by all cases, and the wait below ends as soon as it is not empty.
        playAgainTimes.clear();
        Orange* o = placeOrange(2, {500, c.y});
        c.slow ? o->runSlowlyDieActionAction() : o->runFastDieAction();
        // The clock starts at the removal of the body and not at the request, which makes slow and
        // fast deaths comparable.
        double removed = tickUntil([&] { return o->getOrangeBody() == nullptr; });
        double posted = tickUntil([&] { return !playAgainTimes.empty(); });
        EXPECT_NEAR(posted - removed, c.flight, 1e-6);
        EXPECT_NEAR(o->getPositionY(), 1.5f * H, 1e-3);
        EXPECT_EQ(o->getPositionX(), 500);
        run(20);  // the orange stays up there; nothing more is posted
        EXPECT_EQ(playAgainTimes.size(), 1u);
        EXPECT_NEAR(o->getPositionY(), 1.5f * H, 1e-3);
        o->removeFromParent();
    }
}

TEST_F(OrangeTest, TheFlightLoopsItsFramesForEver) {
    world.SetGravity({0, 0});
    Orange* o = placeOrange(2, {500, 0});
    o->runFastDieAction();
    tickUntil([&] { return o->getOrangeBody() == nullptr; }, 0.02);
    // The flight loop started with this frame; its first frame shows from the next.
    auto seen = sample(o->getOrangeSprite(), 20, 0.1);
    EXPECT_EQ(seen, concat(frames(60, 69), frames(60, 69)));
    // The rise from y 0 ends after 7.5 s, yet the frame loop on the sprite goes on after the node
    // has come to rest.
    run(30);
    EXPECT_EQ(running(o), 1);
    EXPECT_EQ(o->getOrangeSprite()->getPosition(), Vec2(0, -17));
}

TEST_F(OrangeTest, ADyingOrangeDropsItsOwnHatAsAGhostThatFallsThroughEverything) {
    struct HatCase {
        int kind;
        bool slow;
        const char* frame;
        // The slow death puts the fallen hat at z 3 and the fast one at z 0, both as a sibling of
        // the orange and not as its child.
        int z;
    };
    const HatCase cases[] = {
        {3, true, "hate1.png", 3}, {4, false, "hate3.png", 0}, {5, true, "hate2.png", 3}};
    ground({300, 150}, {2000, 40});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        Orange* o = placeOrange(c.kind, {300, 250});
        // Long enough to drop from 250 onto the ground, whose top is at 170, so that the check
        // further down can tell a resting orange from a falling one.
        run(0.5);  // resting on the ground
        Vec2 node = o->getPosition();
        Vec2 centre = o->GetPosition();
        int bodies = world.GetBodyCount();
        c.slow ? o->runSlowlyDieActionAction() : o->runFastDieAction();
        EXPECT_EQ(world.GetBodyCount(), bodies);  // made by an action, not by the request
        // Within a tick the actions run before the world step, so the ghost is made and has
        // already fallen for one step when it is examined.
        tick();
        ASSERT_EQ(world.GetBodyCount(), bodies + 1);
        EXPECT_EQ(o->getHatSprite(), nullptr);
        EXPECT_TRUE(o->getOrangeSprite()->getChildren().empty());

        b2Body* ghost = world.GetBodyList();  // Box2D lists the newest body first
        EXPECT_EQ(ghost->GetType(), b2_dynamicBody);
        b2Fixture* f = ghost->GetFixtureList();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetNext(), nullptr);
        // A sensor gives no collision response, and zero category and mask bits keep it from
        // touching other fixtures at all.
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 0);
        EXPECT_EQ(f->GetFilterData().maskBits, 0);
        EXPECT_EQ(f->GetShape()->GetType(), b2Shape::e_circle);
        // In metres: 38 pixels at 64 pixels per metre.
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.59375f);
        EXPECT_FLOAT_EQ(ghost->GetMass(), 1.0f);
        // The slow death drops the hat from the node's position, the fast one from the body's
        // centre.
        Vec2 expected = c.slow ? node : centre;
        b2Vec2 start = ghost->GetPosition();
        // One world step of free fall since it was made.
        EXPECT_NEAR(start.x * 64, expected.x, 1e-3);
        // One step of fall is 10 / 60 / 60 metres, about 0.18 pixels, hence the tolerance of one
        // pixel upright but a tight one sideways.
        EXPECT_NEAR(start.y * 64, expected.y, 1);

        auto* hat = dynamic_cast<Sprite*>(engine::getBodyNode(ghost));
        ASSERT_NE(hat, nullptr);
        EXPECT_EQ(hat->getParent(), o->getParent());
        EXPECT_EQ(hat->getLocalZOrder(), c.z);
        EXPECT_EQ(shown(hat), c.frame);
        EXPECT_TRUE(hat->isVisible());

        run(1.0);
        // A second of free fall covers about 320 pixels, so a hat starting no higher than 250 ends
        // far below the ground; one that collided would stop above 170.
        EXPECT_LT(hat->getPositionY(), 100.0f);  // through the ground, with the frame loop
        EXPECT_EQ(hat->getPositionY(), ghost->GetPosition().y * 64);
        // Only the slowly dying orange still has its body after this second. The fast one lost it
        // after 0.2 s and is rising.
        if (c.slow) {
            EXPECT_NEAR(o->getPositionY(), node.y, 2);  // the orange still rests
        }
        run(2.0);
        // The hat belongs to the scene and its body to the world, so removing the orange would
        // leave both behind for the next case.
        hat->removeFromParent();
        engine::setBodyNode(ghost, nullptr);
        world.DestroyBody(ghost);
        removeOrange(o);
    }
}

// Deaths come from the contact listener, inside the world step, where Box2D
// refuses to make or destroy bodies.
class KillOnContact : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        // Which of the two fixtures belongs to the orange is up to Box2D, so both are looked at.
        // The ground has no node and the cast skips it.
        for (b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()})
            if (auto* o = dynamic_cast<Orange*>(engine::getBodyNode(f->GetBody()))) {
                ++calls;
                fast ? o->runFastDieAction() : o->runSlowlyDieActionAction();
            }
    }
    bool fast = false;
    // Shows the test that a contact happened. The count may grow further if the orange touches
    // down again; a dead orange ignores those requests.
    int calls = 0;
};

TEST_F(OrangeTest, DeathsRequestedFromInsideTheWorldStepWaitForTheActions) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "slow");
        KillOnContact killer;
        killer.fast = fast;
        world.SetContactListener(&killer);
        ground({300, 100}, {600, 20});
        // Kind 3 wears a hat of its own, so its death has to make a body as well as destroy one.
        Orange* o = placeOrange(3, {300, 160});
        int bodies = world.GetBodyCount();
        tickUntil([&] { return killer.calls > 0; });
        // The state changes at once, still inside the step; only the work on bodies is put off.
        ASSERT_EQ(o->orangeState, 0);
        tick();  // the ghost hat comes from an action of this frame
        EXPECT_EQ(world.GetBodyCount(), bodies + 1);
        tickUntil([&] { return o->getOrangeBody() == nullptr; });
        // The ghost hat adds one body and the orange's removal takes one away, which gives the
        // count from before the contact.
        EXPECT_EQ(world.GetBodyCount(), bodies);
        // The listener lives only as long as this round of the loop, and destroying a touching
        // body reports the end of its contact, so the world has to let go of it first.
        world.SetContactListener(nullptr);
        for (b2Body* b = world.GetBodyList(); b;) {
            b2Body* next = b->GetNext();
            if (Node* n = engine::getBodyNode(b)) n->removeFromParent();  // the ghost hat
            world.DestroyBody(b);
            b = next;
        }
        o->removeFromParent();
    }
}

TEST_F(OrangeTest, TheWinSequenceDependsOnTheHat) {
    world.SetGravity({0, 0});
    Orange* plain = placeOrange(3, {100, 300});
    Orange* hatted = placeOrange(2, {300, 300});
    hatted->runWearHatAction();
    // The hat takes 1.3 s to put on, so the win starts from the finished pose.
    run(1.4);
    // Turned by one radian, so that the angle of 0 below shows that the win sets the body upright.
    plain->getOrangeBody()->SetTransform(plain->getOrangeBody()->GetPosition(), 1.0f);
    plain->runWinAction();
    hatted->runWinAction();
    EXPECT_EQ(plain->getOrangeBody()->GetAngle(), 0.0f);
    // This test adds no pose pictures for the hat, so the orange hides it for the win. With the
    // pictures present it stays visible and follows the head.
    EXPECT_FALSE(plain->getHatSprite()->isVisible());
    EXPECT_EQ(plain->orangeState, 1);
    EXPECT_EQ(hatted->orangeState, 2);

    std::vector<std::string> a, b;
    std::vector<Vec2> offsets;
    // Five starting frames, sixteen in the middle and two rounds of the eleven-frame loop: 43
    // samples at 0.1 s.
    for (int i = 0; i < 5 + 16 + 22; ++i) {
        tick(i == 0 ? 0.05 : 0.1);
        a.push_back(shown(plain->getOrangeSprite()));
        b.push_back(shown(hatted->getOrangeSprite()));
        offsets.push_back(offset(plain));
    }
    auto middleAndLoop = concat(frames(70, 85), concat(frames(86, 96), frames(86, 96)));
    EXPECT_EQ(a, concat(frames(31, 35), middleAndLoop));
    // The hat comes off over 13 frames, so the hatted orange is 8 frames behind.
    EXPECT_EQ(std::vector<std::string>(b.begin(), b.begin() + 13), frames(109, 97));
    // The hatted orange has 43 - 13 = 30 samples left for the 38 frames of middle and loop, so its
    // last 8 fall outside the sampled time.
    EXPECT_EQ(std::vector<std::string>(b.begin() + 13, b.end()),
              std::vector<std::string>(middleAndLoop.begin(), middleAndLoop.end() - 8));
    // Samples 4 and 5 are the last starting frame and the first middle frame; the offset changes
    // exactly between them.
    EXPECT_EQ(offsets[4], Vec2(0, 0));
    EXPECT_EQ(offsets[5], Vec2(0, -15));
    EXPECT_EQ(offset(hatted), Vec2(0, -12));
    run(60);
    EXPECT_EQ(running(plain), 1);  // the win loop never ends
    EXPECT_EQ(running(hatted), 1);
}

namespace {
/// The orange frame's number in "orange<n>.png", or -1.
int orangeNumber(const std::string& name) {
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. It also turns the empty name of an unknown frame into -1; after the prefix, atoi stops
    // at the dot.
    if (name.rfind("orange", 0) != 0) return -1;
    return std::atoi(name.c_str() + 6);
}
}  // namespace

TEST_F(OrangeTest, AnOwnHatKeepsToTheHeadInStepWithTheFearAndTheWin) {
    struct Case {
        const char* name;
        bool playersHat;  // the win starts under the player's hat
        bool fear;        // the fear instead of the win
        int frames;       // frames of the orange to follow
    };
    const Case cases[] = {
        {"win", false, false, 5 + 16 + 22},
        {"win under the player's hat", true, false, 13 + 16 + 22},
        {"fear", false, true, 5 + 12},
    };
    // The pictures cover the fear frames 19 to 29 and the win frames 31 to 35 and 70 to 96, but
    // not 97 to 109, in which the player's hat covers the head.
    addHatPoses(1);
    world.SetGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orange* o = placeOrange(3, {300, 300});  // the top hat, "hate1"
        Sprite* hat = o->getHatSprite();
        ASSERT_NE(hat, nullptr);
        if (c.playersHat) {
            o->runWearHatAction();
            run(1.4);
        }
        if (c.fear) {
            o->runFearAction();
            // Passes the delay before the fear, so the first sample below meets frame 19.
            run(1.0);
        } else {
            o->runWinAction();
        }
        int posed = 0;
        for (int i = 0; i < c.frames; ++i) {
            tick(i == 0 ? 0.05 : 0.1);
            const int n = orangeNumber(shown(o->getOrangeSprite()));
            SCOPED_TRACE(shown(o->getOrangeSprite()));
            // Frames 109 down to 97 show the player's hat coming off, and the own hat may return
            // only after the last of them.
            if (c.playersHat && n >= 97) {
                EXPECT_FALSE(hat->isVisible()) << "under the player's hat while it comes off";
                continue;
            }
            EXPECT_TRUE(hat->isVisible());
            EXPECT_EQ(shown(hat), "hate1_" + std::to_string(n) + ".png");
            // A pose picture is centred on the orange's picture, whatever its size.
            EXPECT_EQ(hat->getPosition(), Vec2(ORANGE_W / 2, ORANGE_H / 2));
            EXPECT_EQ(hat->getParent(), o->getOrangeSprite());
            ++posed;
        }
        // Guards against a loop that skipped too much: under the player's hat exactly 13 of the 51
        // samples are hidden, which leaves 38 posed ones.
        EXPECT_EQ(posed, c.playersHat ? c.frames - 13 : c.frames);
        removeOrange(o);
    }
}

TEST_F(OrangeTest, AHatThatDiesInItsFearFallsOffAsItsOwnStandingPicture) {
    addHatPoses(2);
    ground({300, 150}, {2000, 40});
    Orange* o = placeOrange(5, {300, 250});  // the beanie, "hate2"
    o->runFearAction();
    // One second of delay and half a second of fear, so the hat has already changed from its
    // standing picture to a pose picture.
    run(1.5);
    ASSERT_EQ(shown(o->getHatSprite()).rfind("hate2_", 0), 0u) << "posed by now";
    o->runSlowlyDieActionAction();
    tick();
    b2Body* ghost = world.GetBodyList();
    auto* fallen = dynamic_cast<Sprite*>(engine::getBodyNode(ghost));
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(shown(fallen), "hate2.png");
    // The standing picture is 30 by 20 while a pose picture is 90 by 100, so a hat that kept the
    // pose's size would fail here even with the right frame.
    EXPECT_EQ(fallen->getContentSize(), (engine::Size{30, 20}));
}

TEST_F(OrangeTest, WinIsIgnoredWithoutABodyAndWhenDead) {
    // Built without setWorldAndBody(), so it is alive but has no body to set upright.
    Orange* loose = Orange::create(2);
    scene->addChild(loose);
    loose->runWinAction();
    EXPECT_EQ(loose->getOrangeSprite()->getNumberOfRunningActions(), 0);

    world.SetGravity({0, 0});
    Orange* dead = placeOrange(2, {100, 300});
    dead->runFastDieAction();
    tick();
    dead->runWinAction();
    // The death needs 0.2 s for the fall and (960 - 300) / 128, about 5.2 s, for the flight. Had
    // the win replaced it, no notification would arrive.
    run(10);
    EXPECT_EQ(playAgainTimes.size(), 1u);  // the death went on to its end
}

TEST_F(OrangeTest, FearStartsBesideWhatRunsAndOnlyOnce) {
    world.SetGravity({0, 0});
    Orange* o = placeOrange(1, {100, 300});  // idle playing
    o->getOrangeBody()->SetTransform(o->getOrangeBody()->GetPosition(), 0.7f);
    o->runFearAction();
    EXPECT_EQ(o->getOrangeBody()->GetAngle(), 0.0f);
    EXPECT_EQ(running(o), 2);  // the idle goes on beside it
    o->runFearAction();
    EXPECT_EQ(running(o), 2);
    // Rounds to 59 ticks, one short of the delay of a second. The offset and the first frame of
    // the fear must wait for the sixtieth.
    run(1.0 - DT);
    EXPECT_EQ(offset(o), Vec2(0, 0));
    EXPECT_NE(shown(o->getOrangeSprite()), "orange19.png");
    tick();
    EXPECT_EQ(offset(o), Vec2(0, 7));
    run(60);
    // The idle ended by itself after 1.8 s.
    EXPECT_EQ(running(o), 1);  // the idle ended, the fear loop does not
    o->runFearAction();
    EXPECT_EQ(running(o), 1);
}

TEST_F(OrangeTest, FearWaitsASecondThenPlaysItsStartAndLoops) {
    world.SetGravity({0, 0});
    Orange* o = placeOrange(2, {300, 300});
    o->runFearAction();
    run(1.0);
    // Five starting frames and two rounds of the six-frame loop.
    auto fear = sample(o->getOrangeSprite(), 5 + 12, 0.1);
    EXPECT_EQ(fear, concat(frames(19, 23), concat(frames(24, 29), frames(24, 29))));
    EXPECT_EQ(offset(o), Vec2(0, 7));
}

TEST_F(OrangeTest, TheDeadFeelNoFear) {
    Orange* o = placeOrange(2, {100, 300});
    o->runFastDieAction();
    run(0.5);
    o->runFearAction();
    EXPECT_EQ(running(o), 1);  // only the flight loop
    run(2);
    EXPECT_EQ(offset(o), Vec2(0, -17));
    std::string f = shown(o->getOrangeSprite());
    // Comparing the names as text works because both bounds have two digits and the same ending.
    EXPECT_TRUE(f >= "orange60.png" && f <= "orange69.png") << f;
}

TEST_F(OrangeTest, TheBoundingBoxIsCentredOnTheVisibleSpriteInWorldSpace) {
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    scene->addChild(holder);
    Orange* o = Orange::create(2);
    o->setPosition(200, 300);
    holder->addChild(o);
    // The holder at (100, 50) and the orange at (200, 300) add up to (300, 350). The box is
    // centred there with half of 80 by 90 to each side, although the sprite's anchor lies lower,
    // at 0.42 of its height.
    EXPECT_EQ(o->getBoundingBox(), engine::Rect(300 - 40, 350 - 45, ORANGE_W, ORANGE_H));
    o->runPainAction();
    // The pain offset applies as soon as pain is requested, without a tick, and moves the box down
    // by 17.
    EXPECT_EQ(o->getBoundingBox(), engine::Rect(300 - 40, 350 - 17 - 45, ORANGE_W, ORANGE_H));
    o->getOrangeSprite()->setScale(0.5f);
    EXPECT_EQ(o->getBoundingBox(), engine::Rect(300 - 20, 350 - 17 - 22.5f, 40, 45));
}

TEST_F(OrangeTest, ForceAndPositionGoThroughTheBody) {
    world.SetGravity({0, 0});
    // These pixels are exactly 2 and 3 metres, so the position can be compared without a
    // tolerance.
    Orange* o = placeOrange(2, {128, 192});
    EXPECT_EQ(o->GetPosition(), Vec2(128, 192));
    float mass = o->getOrangeBody()->GetMass();
    o->SetApplyForce({10, 0});
    tick();
    // A force acting for one step changes the speed by force / mass * time, here from rest.
    EXPECT_NEAR(o->getOrangeBody()->GetLinearVelocity().x, 10 / mass * DT, 1e-5);
    EXPECT_EQ(o->getOrangeBody()->GetLinearVelocity().y, 0.0f);
    o->getOrangeBody()->SetAwake(false);
    o->SetApplyForce({0, 5});
    EXPECT_TRUE(o->getOrangeBody()->IsAwake());  // the force wakes it

    Orange* loose = Orange::create(2);
    scene->addChild(loose);
    // Without a body a force is ignored; it neither moves the orange nor creates a body.
    loose->SetApplyForce({10, 0});
    EXPECT_EQ(loose->GetPosition(), Vec2(0, 0));
    EXPECT_EQ(loose->getOrangeBody(), nullptr);
}

TEST_F(OrangeTest, ThePreparedActionsAreReleasedWithTheOrange) {
    Orange* o = placeOrange(2, {100, 100});
    tick();  // the creation frame's release pool lets go of the new actions
    o->runPainAction();
    // Holding a reference of our own keeps the action alive after the orange is gone, so that its
    // count can still be read.
    engine::RefPtr<engine::Action> pain(o->getOrangeSprite()->getActionByTag(1));
    ASSERT_TRUE(pain);
    // Stopping the actions drops the reference held for running it, leaving only the two owners
    // counted below.
    o->getOrangeSprite()->stopAllActions();
    EXPECT_EQ(pain->getReferenceCount(), 2);  // the orange's and ours
    removeOrange(o);
    tick();
    EXPECT_EQ(pain->getReferenceCount(), 1);
}

}  // namespace
}  // namespace characters_test
