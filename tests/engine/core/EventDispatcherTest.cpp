// Touch and key delivery: priority by drawing order, claims, swallowing, buttons.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testing_support::HeadlessScene;

// Checks who receives touches and keys, in what order, and when nobody does. The listeners made by
// listen write their name and the event into the test's log. The tests send events straight to the
// director's dispatcher and compare the log, mostly without stepping a frame. A touch passes
// through began, moved and ended, and the answer to began decides who hears the rest. Listeners
// are tied to nodes, so the scene graph sets their order and removing a node ends them.
class EventDispatcherTest : public HeadlessScene {
protected:
    EventDispatcher& events() { return Director::instance().getEventDispatcher(); }
    // The claim is what the listener answers to began; swallow keeps a claimed touch from those
    // below. The log is captured by reference and must outlive the listener's use, while the name
    // and the claim are copied. The returned listener can still be changed by the test.
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow,
                                       std::vector<std::string>& log, const std::string& who) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [&log, who, claim](Touch*, Event*) {
            log.push_back(who + ":began");
            return claim;
        };
        l->onTouchMoved = [&log, who](Touch* t, Event*) {
            // Logs the step in x since the last position: a move from 0 to 7 gives "moved7".
            log.push_back(who + ":moved" + std::to_string(int(t->getDelta().x)));
        };
        l->onTouchEnded = [&log, who](Touch*, Event*) { log.push_back(who + ":ended"); };
        events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

TEST_F(EventDispatcherTest, WhatDrawsOnTopIsAskedFirstAndOnlyClaimersHearTheRest) {
    Node* below = Node::create();
    Node* above = Node::create();
    // Added first but with the higher z, so the order found below comes from z and not from
    // insertion.
    scene->addChild(above, 5);
    scene->addChild(below, 0);
    std::vector<std::string> log;
    listen(below, true, false, log, "below");
    // It is asked but does not claim, so the touch goes on to the node below and this listener
    // hears no more of it.
    listen(above, false, false, log, "above");
    events().dispatchTouchBegan({0, 0});
    events().dispatchTouchMoved({7, 0});
    events().dispatchTouchEnded({7, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "below:began", "below:moved7",
                                             "below:ended"}));
}

TEST_F(EventDispatcherTest, ASwallowingClaimHidesTheTouchFromThoseBelow) {
    Node* below = Node::create();
    Node* above = Node::create();
    scene->addChild(below);
    scene->addChild(above);  // same z, added later: on top
    std::vector<std::string> log;
    listen(below, true, false, log, "below");
    auto* top = listen(above, true, true, log, "above");
    events().dispatchTouchBegan({0, 0});
    events().dispatchTouchEnded({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:ended"}));
    log.clear();
    // A disabled listener is neither asked nor able to swallow, so the one below gets the touch.
    top->setEnabled(false);
    events().dispatchTouchBegan({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"below:began"}));
}

TEST_F(EventDispatcherTest, TheOrderFollowsEveryChangeOfTheSceneAfterATouch) {
    // The order is kept between touches; each change of the scene graph must show.
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    std::vector<std::string> log;
    listen(a, true, true, log, "a");
    listen(b, true, true, log, "b");
    // Sends a whole touch, so no claim is left over for the next call. Both a and b claim and
    // swallow, so the first entry names whoever is on top.
    auto first = [&] {
        log.clear();
        events().dispatchTouchBegan({0, 0});
        events().dispatchTouchEnded({0, 0});
        return log.empty() ? std::string("none") : log.front();
    };
    EXPECT_EQ(first(), "b:began");
    a->setLocalZOrder(3);  // reordered
    EXPECT_EQ(first(), "a:began");
    Node* holder = Node::create();
    scene->addChild(holder, 0);
    // Keeps b alive between leaving one parent and joining the next.
    b->retain();
    // With false the node is not cleaned up, so its listener stays and b can still be found on top
    // later.
    b->removeFromParentAndCleanup(false);  // moved under a node drawn below a
    holder->addChild(b);
    b->release();
    // What counts now is the holder's z of 0 against a's 3; b's own z only orders it among the
    // holder's children.
    EXPECT_EQ(first(), "a:began");
    holder->setLocalZOrder(9);  // the parent moves up, and b with it
    EXPECT_EQ(first(), "b:began");
    Node* c = Node::create();
    holder->addChild(c, 1);  // a new child on top of b
    listen(c, true, true, log, "c");
    EXPECT_EQ(first(), "c:began");
    c->removeFromParent();
    EXPECT_EQ(first(), "b:began");
}

TEST_F(EventDispatcherTest, ListenersGoWithTheirNodesCleanup) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    listen(n, true, false, log, "n");
    // Unlike the move in the test above, this removal cleans up the node, which takes the listener
    // with it.
    n->removeFromParent();
    events().dispatchTouchBegan({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, ButtonsReportTheFourTouchEvents) {
    auto* b = ui::Button::create("");
    b->setContentSize({100, 40});
    b->setPosition(200, 100);  // centre; covers x 150..250, y 80..120
    scene->addChild(b);
    std::vector<int> seen;
    // The numbers are 0 for began, 1 for moved, 2 for ended and 3 for cancelled.
    b->addTouchEventListener([&](Ref*, ui::TouchEventType t) { seen.push_back(int(t)); });
    struct Case {
        Vec2 down, up;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{200, 100}, {210, 100}, {0, 1, 2}},  // press, move, lift on it
        {{200, 100}, {400, 300}, {0, 1, 3}},  // lifted elsewhere: cancelled
        {{10, 10}, {200, 100}, {}},           // began off the button: not claimed
    };
    for (const auto& c : cases) {
        seen.clear();
        events().dispatchTouchBegan(c.down);
        events().dispatchTouchMoved(c.up);
        events().dispatchTouchEnded(c.up);
        EXPECT_EQ(seen, c.expected);
    }
    seen.clear();
    b->setTouchEnabled(false);
    events().dispatchTouchBegan({200, 100});
    EXPECT_TRUE(seen.empty());
    // Touch is switched on again so that being hidden is the only reason left for silence.
    b->setTouchEnabled(true);
    b->setVisible(false);
    events().dispatchTouchBegan({200, 100});
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListenersOfRunningNodes) {
    int back = 0;
    auto* k = EventListenerKeyboard::create();
    // Adds 1 only when the released key is KEY_BACK.
    k->onKeyReleased = [&](KeyCode c, Event*) { back += c == KeyCode::KEY_BACK; };
    events().addEventListenerWithSceneGraphPriority(k, scene);
    events().dispatchKey(KeyCode::KEY_BACK, true);
    // The flag is false for a release. The line before is a press, which this listener does not
    // count, so the single count comes from releasing Escape, which arrives as KEY_BACK.
    events().dispatchKey(KeyCode::KEY_ESCAPE, false);
    EXPECT_EQ(back, 1);
}

TEST_F(EventDispatcherTest, WhilePausedNoTouchIsDeliveredButKeysAre) {
    std::vector<std::string> log;
    EventListenerTouchOneByOne* l = listen(scene, true, false, log, "l");
    // Added here because listen sets no handler for cancelled touches.
    l->onTouchCancelled = [&log](Touch*, Event*) { log.push_back("l:cancelled"); };
    int keys = 0;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    events().addEventListenerWithSceneGraphPriority(k, scene);
    auto& director = Director::instance();

    // A touch that begins before the pause: its moves are dropped, its end calls it off.
    events().dispatchTouchBegan({10, 10});
    director.pause();
    events().dispatchTouchMoved({20, 10});
    // The listener had claimed this touch, so it must still learn that it is over; it hears
    // cancelled instead of ended.
    events().dispatchTouchEnded({20, 10});
    // A touch that begins during the pause reaches nobody.
    events().dispatchTouchBegan({30, 30});
    events().dispatchTouchMoved({40, 30});
    events().dispatchTouchEnded({40, 30});
    events().dispatchKey(KeyCode::KEY_P, false);
    EXPECT_EQ(log, (std::vector<std::string>{"l:began", "l:cancelled"}));
    EXPECT_EQ(keys, 1) << "a key may resume the game, so keys still arrive";

    director.resume();
    events().dispatchTouchBegan({50, 50});
    events().dispatchTouchEnded({50, 50});
    // Two entries from before and two from this touch: delivery is back to normal, and nothing
    // held up during the pause arrives late.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back(), "l:ended");
}
