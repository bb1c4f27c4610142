// The notification centre: order of observers, removal and nesting during a post.
#include <gtest/gtest.h>

#include "engine/notify/NotificationCenter.h"

using namespace engine;

// Posts notifications and records in which order the observers' callbacks run, also when a
// callback changes the observer list or posts again. The integers a, b and c only lend their
// addresses as observer identities; their values play no part. The centre is a singleton and the
// callbacks capture locals of the test by reference, so it is cleared before and after each test.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { nc.clear(); }
    void TearDown() override { nc.clear(); }
    NotificationCenter& nc = NotificationCenter::instance();
    int a = 0, b = 0, c = 0;
};

TEST_F(NotificationCenterTest, PostCallsObserversOfTheNameInOrder) {
    std::vector<std::string> order;
    nc.addObserver(&a, "Go", [&](Ref*) { order.push_back("a"); });
    nc.addObserver(&b, "Go", [&](Ref*) { order.push_back("b"); });
    nc.addObserver(&c, "Stop", [&](Ref*) { order.push_back("c"); });
    nc.postNotification("Go");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NotificationCenterTest, RemovingDuringAPostIsSafe) {
    std::vector<std::string> order;
    // The first observer removes itself and the next one; the third still runs.
    nc.addObserver(&a, "Go", [&](Ref*) {
        order.push_back("a");
        nc.removeAllObservers(&a);
        nc.removeObserver(&b, "Go");
    });
    nc.addObserver(&b, "Go", [&](Ref*) { order.push_back("b"); });
    nc.addObserver(&c, "Go", [&](Ref*) {
        order.push_back("c");
        // Added in the middle of a post, this observer must wait for the next one; hence no "late"
        // in the first result.
        nc.addObserver(&a, "Go", [&](Ref*) { order.push_back("late"); });
    });
    nc.postNotification("Go");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    // Left are c and the late observer that c added; a and b were removed.
    EXPECT_EQ(nc.observerCount("Go"), 2);
    order.clear();
    // c asks for a further late observer during this post too, and that one does not run within
    // it.
    nc.postNotification("Go");
    EXPECT_EQ(order, (std::vector<std::string>{"c", "late"}));
}

TEST_F(NotificationCenterTest, APostMayTriggerANestedPost) {
    std::vector<std::string> order;
    nc.addObserver(&a, "Outer", [&](Ref*) {
        order.push_back("outer");
        nc.postNotification("Inner");
        // Runs after the nested post has returned, so "inner" is recorded once and the second post
        // of "Inner" below finds no observer.
        nc.removeAllObservers(&b);
    });
    nc.addObserver(&b, "Inner", [&](Ref*) { order.push_back("inner"); });
    nc.postNotification("Outer");
    nc.postNotification("Inner");
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}
