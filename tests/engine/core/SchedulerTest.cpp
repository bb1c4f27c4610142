// The scheduler: intervals that keep their remainder, once, updates, order within a frame.
#include <gtest/gtest.h>

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testing_support::HeadlessScene;

// Runs timers, per-frame updates and actions on nodes in a headless scene and counts what fired. A
// test hangs its nodes under `scene`, schedules callbacks that capture local counters by
// reference, then moves simulated time with `advance(seconds, step)` or a single `frame(step)`.
// Expected counts follow from simulated seconds divided by the interval, so the step size shows
// whether leftovers are kept. The Director is shared, so a test that pauses it resumes it too.
class SchedulerTest : public HeadlessScene {
protected:
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// 15 / 0.25 = 60 at each rate. At 7 fps the 105 frames do not line up with the interval: a timer
// that restarted from zero on firing would tick every second frame, 52 times.
TEST_F(SchedulerTest, AQuarterSecondTickFiresSixtyTimesInFifteenSecondsAtAnyFrameRate) {
    for (int fps : {60, 30, 24, 7, 144}) {
        Node* n = node();
        int ticks = 0;
        n->schedule([&](float) { ++ticks; }, 0.25f, "rain");
        advance(15, 1.0 / fps);
        EXPECT_EQ(ticks, 60) << fps << " fps";
        // The callback refers to this round's `ticks`, so the node must leave the scene before the
        // next round advances time.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ATickComesAtItsIntervalNotBefore) {
    Node* n = node();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.8f, "count");
    // 79 frames of 0.01 s stay short of the interval; the 80th reaches it, though only up to
    // rounding, as neither 0.01 nor 0.8f is exact in binary.
    advance(0.79, 0.01);
    EXPECT_EQ(ticks, 0);
    frame(0.01);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, OnceAfterADelayThenGone) {
    Node* n = node();
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 2.0f, "once");
    advance(1.9, 0.1);
    EXPECT_EQ(calls, 0);
    advance(0.1, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("once"));
    advance(5, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ATimerWhoseCallbackMovesTheListKeepsTickingWithItsOwnCallback) {
    // The callback schedules enough timers to make the list grow (and move) while it runs;
    // the next tick must still run this same callback, with what it captured.
    Node* n = node();
    std::vector<Node*> others;
    // Each call of the callback puts one new timer on each of these 40 nodes. The key carries
    // `round` after its increment, so the three calls add filler1, filler2 and filler3, 120 timers
    // in all.
    for (int i = 0; i < 40; ++i) others.push_back(node());
    std::vector<int> seen;
    int round = 0;
    const int tag = 7;
    n->schedule(
        [&](float) {
            seen.push_back(tag * 100 + round++);
            for (Node* o : others)
                o->schedule([](float) {}, 1.0f, "filler" + std::to_string(round));
        },
        0.25f, "mover");
    advance(0.75, 0.25);
    EXPECT_EQ(seen, (std::vector<int>{700, 701, 702}));
    EXPECT_TRUE(n->isScheduled("mover"));
}

TEST_F(SchedulerTest, KeysAreTheirTextWhereverTheyComeFrom) {
    // A key built at run time and a literal with the same text name the same timer;
    // the same key on two nodes names two timers.
    Node* a = node();
    Node* b = node();
    int ticksA = 0, ticksB = 0;
    // Joined at run time, so this key cannot share an address with the literal used below.
    a->schedule([&](float) { ++ticksA; }, 0.1f, std::string("ti") + "ck");
    b->schedule([&](float) { ++ticksB; }, 0.1f, "tick");
    EXPECT_TRUE(a->isScheduled("tick"));
    EXPECT_FALSE(a->isScheduled("tock"));
    a->unschedule("tock");  // never used anywhere: nothing happens
    a->unschedule(std::string("tick"));
    advance(0.3, 0.1);
    EXPECT_EQ(ticksA, 0);
    EXPECT_EQ(ticksB, 3);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndScheduleOthers) {
    Node* n = node();
    int a = 0, b = 0;
    n->schedule(
        [&](float) {
            // After unscheduling itself the callback still reads its captures `n` and `b`, so they
            // must stay alive until it returns.
            if (++a == 3) {
                n->unschedule("a");
                n->schedule([&](float) { ++b; }, 0.5f, "b");
            }
        },
        0.1f, "a");
    advance(2, 0.05);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);  // scheduled at 0.3 s: ticks at 0.8, 1.3, 1.8
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameWithTheFrameTime) {
    struct Counter : Node {
        int calls = 0;
        double total = 0;
        void update(float dt) override {
            ++calls;
            total += dt;
        }
    };
    auto* c = new Counter();
    c->autorelease();
    scene->addChild(c);
    c->scheduleUpdate();
    advance(1, 0.1);
    EXPECT_EQ(c->calls, 10);
    // The frame time arrives as a float, so ten steps of 0.1 add up to 1 only roughly.
    EXPECT_NEAR(c->total, 1.0, 1e-5);
    c->unscheduleUpdate();
    advance(1, 0.1);
    EXPECT_EQ(c->calls, 10);
}

TEST_F(SchedulerTest, WithinAFrameActionsRunBeforeUpdatesBeforeTimers) {
    std::vector<std::string> order;
    struct Updating : Node {
        std::vector<std::string>* order;
        void update(float) override { order->push_back("update"); }
    };
    auto* n = new Updating();
    n->autorelease();
    // Set before a frame runs, because update() dereferences it.
    n->order = &order;
    scene->addChild(n);
    n->scheduleUpdate();
    // An interval of 0 is due on the first frame. The action is added last yet must run first, so
    // order of registration does not decide.
    n->schedule([&](float) { order.push_back("timer"); }, 0.0f, "t");
    n->runAction(CallFunc::create([&] { order.push_back("action"); }));
    frame(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer"}));
}

TEST_F(SchedulerTest, PausedDirectorRunsNothingButTheClock) {
    Node* n = node();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.1f, "t");
    Director::instance().pause();
    advance(1, 0.1);
    EXPECT_EQ(ticks, 0);
    EXPECT_NEAR(now(), 1.0, 1e-9);
    Director::instance().resume();
    advance(1, 0.1);
    // Ten, not twenty: the second spent paused is not made up.
    EXPECT_EQ(ticks, 10);
}

TEST_F(SchedulerTest, AHeldNodeAndItsChildrenWaitWhereTheyAreAndGoOnWhenLetGo) {
    // A level under a card: nothing of it moves while it is held, and the time it was
    // held costs it nothing afterwards.
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Node* level = node();
    auto* child = new Counter();
    child->autorelease();
    level->addChild(child);
    child->scheduleUpdate();
    int ticks = 0, done = 0;
    child->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    level->runAction(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { ++done; })}));
    Node* beside = node();  // not under the held node
    int besideTicks = 0;
    beside->schedule([&](float) { ++besideTicks; }, 0.5f, "tick");

    advance(0.3, 0.1);
    const int updatesBefore = child->updates;
    level->setPaused(true);
    EXPECT_TRUE(child->isHeld());
    EXPECT_FALSE(beside->isHeld());
    advance(5, 0.1);
    EXPECT_EQ(child->updates, updatesBefore);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(done, 0);
    // 0.3 s and 5 s make 5.3 s, which holds ten half seconds.
    EXPECT_EQ(besideTicks, 10) << "what is not under it goes on";
    level->setPaused(false);
    advance(0.2, 0.1);
    EXPECT_EQ(ticks, 1) << "0.3 s before and 0.2 s after make the half second";
    EXPECT_EQ(done, 0);
    advance(0.5, 0.1);
    // 0.3 + 0.2 + 0.5 s complete the action's delay of one second.
    EXPECT_EQ(done, 1);
    EXPECT_GT(child->updates, updatesBefore);
}
