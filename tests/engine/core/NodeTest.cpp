// Scene-graph nodes: z-order, bounding boxes, world conversions, cleanup, running state.
#include <gtest/gtest.h>

#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testing_support::HeadlessScene;

// Covers the geometry of scene nodes (child order, bounding boxes, transforms, world conversions)
// and their life in and out of the running scene. The geometry tests read the getters directly and
// need no frames; the life-cycle tests let simulated time pass with advance(). Node::create()
// leaves its reference to the release pool, so a node that must live on without a parent is
// retained by the test and released at its end.
class NodeTest : public HeadlessScene {};

TEST_F(NodeTest, ChildrenSortByZThenInsertionOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 2, "a");
    scene->addChild(b, 0, "b");
    scene->addChild(c, 2, "c");
    scene->addChild(d, -1, "d");
    std::vector<std::string> names;
    for (Node* n : scene->getChildren()) names.push_back(n->getName());
    // By z: d at -1, b at 0, then a and c, which share 2 and stay in the order they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"d", "b", "a", "c"}));
    // A new z on a child already added must show up in the very next getChildren().
    a->setLocalZOrder(5);
    EXPECT_EQ(scene->getChildren().back(), a);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        Vec2 pos, anchor;
        float sx, sy, rot;
        Rect expected;
    };
    // The node is 40 by 20. With a centred anchor at (100, 50) the box starts at 100 - 20 = 80 and
    // 50 - 10 = 40. Scaled by 2 and 0.5 it is 80 by 10, starting at 60 and 45. A quarter turn
    // swaps the sides, giving 20 by 40 from (90, 30). Mirroring about the centre leaves the box as
    // it was, with a positive width.
    const Case cases[] = {
        {{100, 50}, {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {{100, 50}, {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {{100, 50}, {0.5f, 0.5f}, 2, 0.5f, 0, {60, 45, 80, 10}},
        {{100, 50}, {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {{100, 50}, {0.5f, 0.5f}, -1, 1, 0, {80, 40, 40, 20}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize({40, 20});
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        Rect r = n->getBoundingBox();
        // A tolerance, because the rotated case goes through floating-point sine and cosine.
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(NodeTest, EveryChangeOfATransformInputIsSeenThroughTheCachedTransform) {
    // The transform is cached; each setter must make it stale. A node changed after its
    // transform was read must end up with the transform of a node built with the new values.
    struct Change {
        const char* what;
        void (*apply)(Node*);
    };
    const Change changes[] = {
        {"position", [](Node* n) { n->setPosition(30, -7); }},
        {"position x", [](Node* n) { n->setPositionX(55); }},
        {"position y", [](Node* n) { n->setPositionY(-12); }},
        {"anchor",
         [](Node* n) {
             n->setAnchorPoint({0.2f, 0.9f});
         }},
        {"content size",
         [](Node* n) {
             n->setContentSize({17, 90});
         }},
        {"scale", [](Node* n) { n->setScale(2.5f); }},
        {"scale x y", [](Node* n) { n->setScale(-1, 3); }},
        {"scale x", [](Node* n) { n->setScaleX(0.25f); }},
        {"scale y", [](Node* n) { n->setScaleY(4); }},
        {"rotation", [](Node* n) { n->setRotation(33); }},
        {"ignore anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    // Size and anchor start non-zero on purpose: with an anchor of zero a new content size would
    // not move the transform, and that case would prove nothing.
    auto start = [](Node* n) {
        n->setContentSize({40, 20});
        n->setPosition(100, 50);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setRotation(10);
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Node* cached = Node::create();
        start(cached);
        // Reading the transform here fills the cache, which is what a faulty setter would leave
        // stale. It is copied by value, so it keeps the old numbers after the change.
        const AffineTransform before = cached->getNodeToParentTransform();
        c.apply(cached);
        Node* fresh = Node::create();
        start(fresh);
        c.apply(fresh);
        const AffineTransform& got = cached->getNodeToParentTransform();
        const AffineTransform& want = fresh->getNodeToParentTransform();
        // Guards the table itself: a change that leaves the transform alone would pass even with a
        // stale cache.
        EXPECT_FALSE(got.a == before.a && got.b == before.b && got.c == before.c &&
                     got.d == before.d && got.tx == before.tx && got.ty == before.ty)
            << "the change moves nothing; the case tests nothing";
        // Exact comparison is fine: both nodes compute from the same inputs, only at different
        // times.
        EXPECT_EQ(got.a, want.a);
        EXPECT_EQ(got.b, want.b);
        EXPECT_EQ(got.c, want.c);
        EXPECT_EQ(got.d, want.d);
        EXPECT_EQ(got.tx, want.tx);
        EXPECT_EQ(got.ty, want.ty);
    }
}

TEST_F(NodeTest, AMovedParentMovesItsChildInWorldSpace) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setPosition(10, 0);
    scene->addChild(parent);
    parent->addChild(child);
    // The empty vector is the child's own origin, so the result is where that origin lies in the
    // world.
    EXPECT_EQ(child->convertToWorldSpace({}), (Vec2{10, 0}));
    parent->setPosition(200, 100);
    // Only the parent changed, after the child's world position had been read once; the child must
    // still follow.
    EXPECT_EQ(child->convertToWorldSpace({}), (Vec2{210, 100}));
    parent->setScale(2);
    // The parent's scale stretches the child's offset but not the parent's own position: 200 + 2 *
    // 10 = 220.
    EXPECT_EQ(child->convertToWorldSpace({}), (Vec2{220, 100}));
}

TEST_F(NodeTest, WorldConversionsRoundTripThroughRotatedParents) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setRotation(90);  // clockwise
    Node* child = Node::create();
    child->setPosition(10, 0);
    scene->addChild(parent);
    parent->addChild(child);
    Vec2 world = parent->convertToWorldSpace({10, 0});
    // A clockwise quarter turn maps +x onto -y.
    EXPECT_NEAR(world.x, 200, 1e-4);
    // The point 10 along the parent's x axis ends up 10 below the parent: 100 - 10 = 90.
    EXPECT_NEAR(world.y, 90, 1e-4);
    // The inverse conversion has to undo both the turn and the shift.
    Vec2 back = parent->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedules) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    n->runAction(MoveBy::create(1, {100, 0}));
    advance(0.2);
    EXPECT_EQ(ticks, 2);
    // Once the pool has let go, the parent holds the only reference; without this one the removal
    // would destroy the node before it can be examined.
    n->retain();
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(n->isScheduled("tick"));
    EXPECT_FALSE(n->isRunning());
    // The move was cut off after 0.2 s of its 1 s, so the position is read after the removal and
    // compared exactly later: not even a small step may follow.
    float x = n->getPositionX();
    advance(0.5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(n->getPositionX(), x);
    n->release();
}

TEST_F(NodeTest, NodesOutsideTheRunningSceneDoNotAct) {
    Node* loose = Node::create();
    // No parent holds this node while frames pass and the pool drains, so the test must.
    loose->retain();
    int ticks = 0;
    loose->schedule([&](float) { ++ticks; }, 0.1f, "t");
    loose->runAction(MoveBy::create(0.5f, {10, 0}));
    advance(1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);  // starts acting once it joins the running scene
    advance(1);
    // Ten ticks, not twenty: the second spent outside the scene is not made up for.
    EXPECT_EQ(ticks, 10);
    // The action waited as well: its 0.5 s start counting when the node joins, and it ends at its
    // full distance.
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);
    loose->release();
}

TEST_F(NodeTest, TypeNameIsTheClassName) {
    // The name comes without the engine namespace.
    EXPECT_EQ(Node::create()->typeName(), "Node");
    EXPECT_EQ(scene->typeName(), "Scene");
}
