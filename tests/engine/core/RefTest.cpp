// Reference counting, the release pool and two-phase creation.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
// Shows how reference counts and the release pool decide when an object dies. Probe reports its
// destruction through a flag outside itself, so a death can be checked without touching the
// object, while Failing goes through two-phase creation with an init() that refuses. No scene runs
// frames here, so the tests drain the pool themselves.
struct Probe : Ref {
    explicit Probe(bool* dead) : dead_(dead) {}
    ~Probe() override { *dead_ = true; }
    bool* dead_;
};
struct Failing : Node {
    bool init() override { return false; }
    static Failing* create() {
        return createWith(new Failing(), [](Failing* f) { return f->init(); });
    }
};
}  // namespace

TEST(Ref, AutoreleasedObjectDiesWhenThePoolDrainsUnlessRetained) {
    bool deadA = false, deadB = false;
    auto* a = new Probe(&deadA);
    auto* b = new Probe(&deadB);
    a->autorelease();
    b->autorelease();
    // The count goes from 1 to 2; the drain takes back the creation reference and leaves this one.
    b->retain();
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(deadA);
    EXPECT_FALSE(deadB);
    EXPECT_EQ(b->getReferenceCount(), 1);
    b->release();
    EXPECT_TRUE(deadB);
}

TEST(Ref, FailedInitialisationYieldsNull) {
    EXPECT_EQ(Failing::create(), nullptr);
}

TEST(Ref, ParentKeepsChildAliveAfterDrain) {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    AutoreleasePool::instance().drain();
    // The drain took the child's creation reference; the 1 left is the parent's.
    EXPECT_EQ(child->getReferenceCount(), 1);
    EXPECT_EQ(child->getParent(), parent);
    parent->release();
}
