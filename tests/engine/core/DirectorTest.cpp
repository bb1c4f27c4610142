// The director: scene replacement between frames, transitions, touches during them.
#include <gtest/gtest.h>

#include <deque>

#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {
// Checks when the director swaps scenes, how transitions treat scenes and touches, and which steps
// a running or paused frame goes through. Tests ask for a scene with replaceScene, step frames,
// then look at getRunningScene, at isRunning or at the flag set by Tracked's destructor. PhaseLog
// and Updating write to one list, so the director's phases and the nodes' work can be compared in
// order. The director is a shared instance, so tests that pause it or set an observer or overlay
// undo that themselves.
struct Tracked : Scene {
    static Tracked* make(bool* destroyed) {
        auto* s = new Tracked();
        s->destroyed = destroyed;
        s->init();
        s->autorelease();
        return s;
    }
    ~Tracked() override {
        if (destroyed) *destroyed = true;
    }
    // Null means that nobody watches. Otherwise the flag must outlive the scene, whose destructor
    // writes to it.
    bool* destroyed = nullptr;
};
}  // namespace

class DirectorTest : public HeadlessScene {
protected:
    /// A flag a Tracked scene sets when it dies. It lives as long as the fixture: a scene
    /// still running at the end of a test dies in TearDown, after the test's locals.
    bool& newFlag() { return flags_.emplace_back(false); }

private:
    // A deque because emplace_back leaves references to earlier elements valid; a vector could
    // move them, and vector<bool> has no real bool to refer to.
    std::deque<bool> flags_;
};

TEST_F(DirectorTest, ReplacementIsAppliedAfterTheFramesUpdates) {
    auto& d = Director::instance();
    bool& oldGone = newFlag();
    d.replaceScene(Tracked::make(&oldGone));
    frame(0.1);
    Scene* first = d.getRunningScene();
    ASSERT_NE(first, scene);
    EXPECT_TRUE(first->isRunning());
    bool& secondGone = newFlag();
    Scene* second = Tracked::make(&secondGone);
    d.replaceScene(second);
    EXPECT_EQ(d.getRunningScene(), first);  // not before the frame ends
    frame(0.1);
    EXPECT_EQ(d.getRunningScene(), second);
    // The first scene has been destroyed by now, so its pointer is only compared below, not
    // followed.
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(first == second);
}

TEST_F(DirectorTest, AFadeRunsTheNewSceneAtOnceAndHandsOverAtItsEnd) {
    auto& d = Director::instance();
    bool& gone = newFlag();
    Scene* next = Tracked::make(&gone);
    std::vector<Scene*> asked;
    // The hook is called from within replaceScene, so it can be taken off right after that call.
    d.onSceneRequested = [&](Scene* s) { asked.push_back(s); };
    d.replaceScene(TransitionFade::create(0.5f, next));
    d.onSceneRequested = nullptr;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], next);  // the trace names the scene, not its transition
    frame(1.0 / 60);
    // While the fade lasts, the transition itself is the director's running scene, and the new
    // scene runs inside it.
    auto* fade = dynamic_cast<TransitionScene*>(d.getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(scene->isRunning());
    advance(0.25);
    // Half of the 0.5 s has passed. The tolerance leaves room for the first frame, which is 0.033
    // of the whole.
    EXPECT_NEAR(fade->getProgress(), 0.5, 0.05);
    advance(0.3);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // The new scene must survive the end of the transition that held it.
    EXPECT_FALSE(gone);
}

TEST_F(DirectorTest, TouchesAreIgnoredDuringATransition) {
    auto& d = Director::instance();
    Scene* next = Scene::create();
    int began = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, which claims it.
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, next);
    d.replaceScene(TransitionCrossFade::create(0.5f, next));
    frame(0.1);
    d.getEventDispatcher().dispatchTouchBegan({10, 10});
    d.getEventDispatcher().dispatchTouchEnded({10, 10});
    EXPECT_EQ(began, 0);
    advance(0.5);
    // The same touch now arrives, which proves that the listener works and that the transition
    // alone held back the earlier one.
    d.getEventDispatcher().dispatchTouchBegan({10, 10});
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, ASceneReplacedDuringItsTransitionStopsRunning) {
    auto& d = Director::instance();
    Scene* abandoned = Scene::create();
    d.replaceScene(TransitionFade::create(0.5f, abandoned));
    frame(0.1);
    EXPECT_TRUE(abandoned->isRunning());
    // Keeps the scene alive after it is replaced, so that isRunning can still be asked; the
    // release below balances it.
    abandoned->retain();
    d.replaceScene(Scene::create());
    frame(0.1);
    EXPECT_FALSE(abandoned->isRunning());
    abandoned->release();
}

namespace {
struct PhaseLog {
    std::vector<std::string> entries;
    // Static, since the director takes a plain function and a pointer that it hands back as self.
    static void observe(FramePhase phase, void* self) {
        // Indexed by the phase's numeric value, so the names must stay in the order of FramePhase.
        static const char* names[] = {"actions", "updates", "timers", "scene",
                                      "draw",    "release", "end"};
        static_cast<PhaseLog*>(self)->entries.push_back(names[int(phase)]);
    }
};
struct Updating : Node {
    static Updating* make(PhaseLog* log) {
        auto* n = new Updating();
        n->log = log;
        n->autorelease();
        return n;
    }
    void update(float) override { log->entries.push_back("the update"); }
    PhaseLog* log = nullptr;
};
}  // namespace

TEST_F(DirectorTest, APhaseObserverSeesEachStepOfTheFrameInOrderAndOnlyDrawingWhilePaused) {
    PhaseLog log;
    auto& d = Director::instance();
    Updating* n = Updating::make(&log);
    scene->addChild(n);
    n->scheduleUpdate();
    // 0.016 s is just under one frame of 1/60 s, so the timer fires in each frame stepped here.
    n->schedule([&](float) { log.entries.push_back("the timer"); }, 0.016f, "t");
    n->runAction(CallFunc::create([&] { log.entries.push_back("the action"); }));
    d.setPhaseObserver(&PhaseLog::observe, &log);
    frame(1.0 / 60);  // all three were started in frame 0: they act in this one
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"actions", "the action", "updates", "the update", "timers",
                                        "the timer", "scene", "draw", "release", "end"}));
    log.entries.clear();
    d.pause();
    frame(1.0 / 60);
    d.resume();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"draw", "release", "end"}));
    d.setPhaseObserver(nullptr, nullptr);
    log.entries.clear();
    frame(1.0 / 60);
    // With the observer gone, only the node's own entries remain. The action ran once and does not
    // come back.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"the update", "the timer"}));
}

TEST_F(DirectorTest, APausedGameIsStillDrawnWithTheOverlayOnTopButNothingMoves) {
    auto& d = Director::instance();
    auto* tex = Texture::createFromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(tex));
    scene->addChild(s);
    int ticks = 0;
    // An interval of 0 fires once per frame, so ticks counts the frames in which the scene moved.
    s->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    frame(0.1);
    EXPECT_EQ(d.getRenderer().stats().batches, 1);
    EXPECT_EQ(ticks, 1);

    d.pause();
    bool replacedGone = false;
    d.replaceScene(Tracked::make(&replacedGone));
    frame(0.1);
    EXPECT_EQ(d.getRenderer().stats().batches, 1) << "the frozen scene is drawn";
    EXPECT_EQ(d.getRunningScene(), scene) << "no replacement while paused";
    Node* sign = Node::create();
    // It shares the scene sprite's texture and still adds a batch of its own.
    sign->addChild(Sprite::createWithSpriteFrame(SpriteFrame::create(tex)));
    d.setOverlay(sign);
    frame(0.1);
    EXPECT_EQ(d.getRenderer().stats().batches, 2) << "and the overlay over it";
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(sign->getParent() == nullptr) << "the overlay belongs to no scene";

    d.setOverlay(nullptr);
    d.resume();
    // The replacement asked for during the pause is applied only now. The updates come before it
    // in the frame, so the old scene ticks once more, and the drawing comes after it, so the empty
    // new scene gives 0 batches.
    frame(0.1);
    EXPECT_EQ(d.getRenderer().stats().batches, 0) << "the new scene is empty";
    EXPECT_EQ(ticks, 2);
    EXPECT_NE(d.getRunningScene(), scene);
}
