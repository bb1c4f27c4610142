// Timed actions: waits, moves, scales, sequences, repeats, frame animations, tags.
#include <gtest/gtest.h>

#include <climits>

#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testing_support::HeadlessScene;

// Checks that timed actions end at the right moment and leave their node in the right state. Tests
// put a node or sprite under the fixture's scene, start actions on it with runAction, step
// simulated time with frame or advance, then compare positions, counters or the number of running
// actions. The frame animation tests have to call makeFrames first, because their sprites and
// animations look pictures up by name in the shared SpriteFrameCache.
class ActionTest : public HeadlessScene {
protected:
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Frames "f1".."f4", each a distinct 1x1 picture region of one texture.
    void makeFrames() {
        // 4 x 1 pixels at 4 bytes each make the 16 bytes. Frame i then takes the one-pixel region
        // starting at x = i.
        Texture* t = Texture::createFromPixels(4, 1, std::vector<uint8_t>(16, 255));
        const char* names[] = {"f1", "f2", "f3", "f4"};
        for (int i = 0; i < 4; ++i)
            SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(t, {float(i), 0, 1, 1}),
                                                        names[i]);
    }
};

TEST_F(ActionTest, SequenceCarriesLeftoverTimeSoChainedWaitsAddUpExactly) {
    // At 7 fps no wait ends on a frame boundary; the closure still comes at 1.0 s.
    Node* n = node();
    // A negative time means the closure has not run yet; the loop below stops on it.
    double calledAt = -1;
    n->runAction(
        Sequence::create({DelayTime::create(0.3f), DelayTime::create(0.3f), DelayTime::create(0.4f),
                          CallFunc::create([&] { calledAt = now(); })}));
    // Seven frames of 1/7 s make exactly 1.0 s. The waits end inside frames 3, 5 and 7. If each
    // wait began afresh on a frame boundary, each would take three frames, nine in all, and
    // calledAt would still be -1 here.
    for (int i = 0; i < 7 && calledAt < 0; ++i) frame(1.0 / 7);
    EXPECT_NEAR(calledAt, 1.0, 1e-9);
}

TEST_F(ActionTest, MoveByAndScaleToAreLinearInTime) {
    Node* n = node();
    n->setPosition(10, 10);
    n->runAction(MoveBy::create(1, {100, -50}));
    // Both actions run side by side. After 0.25 s the move has done a quarter, 10 + 100 * 0.25 =
    // 35, and the scale half of its 0.5 s, 1 + (2 - 1) * 0.5 = 1.5.
    n->runAction(ScaleTo::create(0.5f, 2));
    advance(0.25);
    EXPECT_NEAR(n->getPositionX(), 35, 1e-3);
    EXPECT_NEAR(n->getScaleX(), 1.5, 1e-3);
    // Runs past both ends: the values must stop at their targets, and finished actions must leave
    // the node.
    advance(1);
    EXPECT_NEAR(n->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(n->getPositionY(), -40, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, MoveToReachesItsDestinationFromWhereverItStarts) {
    Node* n = node();
    n->setPosition(0, 100);
    n->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, {0, 0})}));
    advance(0.25);
    // A move that fixed its offset as (0, -100) when the sequence started would end at (50, 0)
    // instead of (0, 0).
    n->setPosition(50, 100);  // moved before the move starts
    advance(1);
    EXPECT_NEAR(n->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 0, 1e-4);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* n = node();
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })}), 3));
    // Three rounds need only 0.75 s, so the remaining time would expose a fourth.
    advance(2);
    EXPECT_EQ(calls, 3);
    calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
    advance(10);
    // Ten seconds hold exactly 20 rounds of 0.5 s, so time lost between rounds could make the
    // count fall short.
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* n = node();
    Action* a = n->runAction(DelayTime::create(5));
    a->setTag(7);
    n->runAction(DelayTime::create(5))->setTag(8);
    EXPECT_EQ(n->getActionByTag(7), a);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AKeptActionCanRunAgainAfterItFinished) {
    Node* n = node();
    // The node lets go of an action once it has finished. This reference keeps the object alive
    // for the second runAction.
    RefPtr<Action> kept = Sequence::create({MoveBy::create(0.5f, {10, 0})});
    kept->setTag(3);
    n->runAction(kept.get());
    advance(1);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    n->runAction(kept.get());
    EXPECT_EQ(n->getActionByTag(3), kept.get());
    advance(1);
    // MoveBy starts from where the node stands at each run, so two runs add up: 0 to 10, then 10
    // to 20.
    EXPECT_NEAR(n->getPositionX(), 20, 1e-4);
}

TEST_F(ActionTest, AClosureMayRemoveItsOwnNodeMidSequence) {
    Node* n = node();
    bool after = false;
    // No wait separates the two closures, so both would run in one frame if the sequence did not
    // stop when its node is removed.
    n->runAction(Sequence::create({CallFunc::create([n] { n->removeFromParent(); }),
                                   CallFunc::create([&] { after = true; })}));
    advance(0.1);
    EXPECT_FALSE(after);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ActionTest, AnActionStartedDuringAFrameBeginsCountingInTheNext) {
    Node* n = node();
    double doneAt = -1;
    n->runAction(Sequence::create({CallFunc::create([&] {
        n->runAction(
            Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { doneAt = now(); })}));
    })}));
    double started = now() + 0.1;  // the outer closure runs in the next frame
    for (int i = 0; i < 100 && doneAt < 0; ++i) frame(0.1);
    // The inner wait needs five further frames of 0.1 s. Had it counted the frame it was started
    // in, the difference would be 0.4.
    EXPECT_NEAR(doneAt - started, 0.5, 1e-9);
}

TEST_F(ActionTest, AnimateShowsFramesInTurnAndLeavesOrRestores) {
    makeFrames();
    auto& cache = SpriteFrameCache::instance();
    struct Case {
        bool restore;
        unsigned loops;
        const char* expectedEnd;
    };
    for (Case c : {Case{false, 1, "f3"}, Case{true, 2, "f4"}}) {
        Sprite* s = Sprite::createWithSpriteFrameName("f4");
        scene->addChild(s);
        Animation* anim = Animation::createWithFrameNames("f%d", {1, 2, 3}, 0.1f, c.loops);
        anim->setRestoreOriginalFrame(c.restore);
        s->runAction(Animate::create(anim));
        // 0.05 s falls in the first picture's 0.1 s; the next step reaches 0.15 s, inside the
        // second's.
        frame(0.05);
        EXPECT_TRUE(s->isFrameDisplayed(cache.getSpriteFrameByName("f1")));
        frame(0.1);
        EXPECT_TRUE(s->isFrameDisplayed(cache.getSpriteFrameByName("f2")));
        // Adds the animation's whole length to the 0.15 s already played, so it is surely over:
        // 0.45 s against 0.3 s for one loop, 0.75 s against 0.6 s for two.
        advance(0.1 * 3 * c.loops);
        EXPECT_TRUE(s->isFrameDisplayed(cache.getSpriteFrameByName(c.expectedEnd)));
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
    }
}

TEST_F(ActionTest, AnEndlessAnimationNeverFinishes) {
    makeFrames();
    Sprite* s = Sprite::createWithSpriteFrameName("f1");
    scene->addChild(s);
    // UINT_MAX as the loop count asks for endless play; 60 s covers 300 rounds of the two
    // pictures.
    s->runAction(Animate::create(Animation::createWithFrameNames("f%d", {1, 2}, 0.1f, UINT_MAX)));
    advance(60, 0.5);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, ShowAndHideToggleVisibility) {
    Node* n = node();
    n->runAction(Sequence::create({Hide::create(), DelayTime::create(1), Show::create()}));
    frame(0.5);
    EXPECT_FALSE(n->isVisible());
    // Brings the total to 1.1 s, just past the wait, so Show has run.
    frame(0.6);
    EXPECT_TRUE(n->isVisible());
}
