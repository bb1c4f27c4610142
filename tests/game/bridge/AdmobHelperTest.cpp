// The host activity bridge against a real JVM running stand-in host classes
// that count their calls; hosts without the methods, or that throw, and no JVM.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdmobHelper.h"
#include "Game/Screens/HomeScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/bridge/TestJvm.h"

using engine::JniHelper;

namespace {

// Slashes, as FindClass needs them. useHost spells the same class with dots, because
// ClassLoader.loadClass takes that form.
const char* const kHost = "com/citrusstorm/game/AppActivity";
// These are static int fields of the host class. The loops that compare the counters count to a
// literal 5, so a name added here needs those loops and the before array changed too.
const char* const kCounters[] = {"feedbackCalls", "rateCalls", "showAdCalls", "hideAdCalls",
                                 "interstitialCalls"};

// Gives a test the process's one JVM, host counters set back and the flag at true. Java statics
// and isAdShowing both outlive a test, so without this the results would depend on the order of
// the tests.
class AdmobHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});  // lookups that fail log; not our subject
        std::string why;
        JavaVM* vm = bridge_test::testJvm(&why);
        // Skipping returns from SetUp with env still null. The test body does not run, but
        // TearDown does, which is why it asks for the VM first.
        if (!vm) GTEST_SKIP() << "no JVM could be started here (" << why << ")";
        JniHelper::setJavaVM(vm);
        env = bridge_test::testEnv();
        ASSERT_NE(env, nullptr);
        jclass host = env->FindClass(kHost);
        ASSERT_NE(host, nullptr);
        // The JVM lives as long as the process, so counts from an earlier test would still be
        // there. Tests that expect an absolute count, such as 1 for showAdCalls, rely on this
        // reset.
        env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "reset", "()V"));
        env->DeleteLocalRef(host);
        AdmobHelper::isAdShowing = true;
    }
    void TearDown() override {
        // Drops the loader a test may have set through useHost while the VM is still known, so
        // that the next test finds the full host again.
        if (JniHelper::getJavaVM()) JniHelper::setClassLoader(nullptr);
        JniHelper::setJavaVM(nullptr);
        engine::setLogSink({});
    }
    // Looks the class up by name through FindClass, which uses the JVM's class path and not the
    // loader given to JniHelper. It therefore reads the full host even after useHost. A missing
    // field gives -1.
    int counter(const char* field) { return bridge_test::staticInt(env, kHost, field); }
    /// Makes the bridge see only the host classes of `variant`; returns that host class.
    jclass useHost(const char* variant) {
        jobject loader = bridge_test::loaderFor(env, variant);
        if (!loader || !JniHelper::setClassLoader(loader)) return nullptr;
        // Goes through the same loader as the bridge, because a class loaded by another loader is
        // a different class with its own static fields. The caller must delete the returned local
        // reference.
        jclass cls = bridge_test::loadThrough(env, loader, "com.citrusstorm.game.AppActivity");
        env->DeleteLocalRef(loader);
        return cls;
    }

    JNIEnv* env = nullptr;
};

}  // namespace

// The threadsafe style runs the test program anew for the child process, so the flag there still
// has its initial value even if earlier tests changed it here.
TEST(AdmobHelperStart, AdIsThoughtShownAtStart) {
    // A fresh process: no other test can have touched the flag.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the flag out of the child: 0 for true, 1 for false. The empty pattern
    // accepts whatever is written to stderr.
    EXPECT_EXIT(std::exit(AdmobHelper::isAdShowing ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Compares all five counters around each call, so a call that lands on the wrong host method fails
// as surely as one that lands nowhere. For rate, rateCalls must grow by 1 and the other four by 0;
// a null counter means all five stay put.
TEST_F(AdmobHelperTest, EachOperationCallsItsHostMethodOnce) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* counter;  // null: no host method at all
    };
    const Case cases[] = {
        {"sendEmail", AdmobHelper::sendEmail, "feedbackCalls"},
        {"rate", AdmobHelper::rate, "rateCalls"},
        {"showAd", AdmobHelper::showAd, "showAdCalls"},
        {"hideAd", AdmobHelper::hideAd, "hideAdCalls"},
        {"displayAdmobInterstitial", AdmobHelper::displayAdmobInterstitial, "interstitialCalls"},
        {"displayBaiduInterstitial", AdmobHelper::displayBaiduInterstitial, nullptr},
        {"submitScore", [] { AdmobHelper::submitScore(42); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are not reset between cases, so each case is measured against its own
        // starting values.
        int before[5];
        for (int i = 0; i < 5; ++i) before[i] = counter(kCounters[i]);
        c.call();
        EXPECT_FALSE(env->ExceptionCheck());
        for (int i = 0; i < 5; ++i) {
            // The null test must come first, since a std::string cannot be made from null. The
            // names are compared as strings because equal literals need not share an address.
            bool called = c.counter && std::string(c.counter) == kCounters[i];
            EXPECT_EQ(counter(kCounters[i]), before[i] + (called ? 1 : 0)) << kCounters[i];
        }
    }
}

TEST_F(AdmobHelperTest, ShowAndHideUpdateTheFlagAfterTheCall) {
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::showAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    // The other operations leave it alone.
    AdmobHelper::hideAd();
    AdmobHelper::sendEmail();
    AdmobHelper::rate();
    AdmobHelper::displayAdmobInterstitial();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    EXPECT_EQ(counter("showAdCalls"), 1);
    // Two hides in a row at the start and one before the other operations. A hide while the ad is
    // already hidden still goes to the host.
    EXPECT_EQ(counter("hideAdCalls"), 3);
}

TEST_F(AdmobHelperTest, AHostWithoutTheMethodsChangesNothing) {
    jclass bare = useHost("bare");
    ASSERT_NE(bare, nullptr);
    AdmobHelper::sendEmail();
    AdmobHelper::rate();
    AdmobHelper::hideAd();  // the bare host's hideAd is missing, its showAd is not static
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    // Start from the opposite value, or a showAd that set the flag without reaching a host method
    // would go unnoticed.
    AdmobHelper::isAdShowing = false;
    AdmobHelper::showAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::displayAdmobInterstitial();
    // A failed method lookup leaves a NoSuchMethodError pending in JNI, so the bridge has to clear
    // it before it returns.
    EXPECT_FALSE(env->ExceptionCheck());
    // Read through the class itself: a lookup by name would find the full host.
    EXPECT_EQ(bridge_test::staticInt(env, bare, "calls"), 0);
    env->DeleteLocalRef(bare);
    // The real host was not reached either.
    for (const char* c : kCounters) EXPECT_EQ(counter(c), 0) << c;
}

TEST_F(AdmobHelperTest, AMissingHostClassChangesNothing) {
    // The loader object is still made for a folder that does not exist; it is the search for the
    // host class that fails.
    jobject nothing = bridge_test::loaderFor(env, "no-such-folder");
    ASSERT_NE(nothing, nullptr);
    ASSERT_TRUE(JniHelper::setClassLoader(nothing));
    env->DeleteLocalRef(nothing);
    AdmobHelper::sendEmail();
    AdmobHelper::hideAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    EXPECT_FALSE(env->ExceptionCheck());
    for (const char* c : kCounters) EXPECT_EQ(counter(c), 0) << c;
}

TEST_F(AdmobHelperTest, AHostMethodThatThrowsLeavesNoPendingException) {
    jclass throwing = useHost("throwing");
    ASSERT_NE(throwing, nullptr);
    AdmobHelper::sendEmail();
    EXPECT_FALSE(env->ExceptionCheck());
    AdmobHelper::sendEmail();  // the next call still works
    EXPECT_FALSE(env->ExceptionCheck());
    // Both calls got into the Java method, so the first exception did not block the second call.
    EXPECT_EQ(bridge_test::staticInt(env, throwing, "calls"), 2);
    env->DeleteLocalRef(throwing);
}

// Needs no fixture, and so runs even where no JVM can be started. It sets the flag by hand before
// hideAd and showAd, each time to the value that a successful call would change.
TEST(AdmobHelperWithoutJvm, EveryOperationDoesNothing) {
    engine::setLogSink([](const std::string&) {});
    JniHelper::setJavaVM(nullptr);
    AdmobHelper::isAdShowing = true;
    AdmobHelper::sendEmail();
    AdmobHelper::rate();
    AdmobHelper::hideAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    AdmobHelper::isAdShowing = false;
    AdmobHelper::showAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::displayAdmobInterstitial();
    engine::setLogSink({});
}

TEST_F(AdmobHelperTest, TheHomeScreensFeedbackAndRatingButtonsReachTheHost) {
    auto& files = engine::FileUtils::instance();
    files.setAssetRoot(CITRUS_ASSET_DIR);
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(HomeScene::createScene());
    // The scene's first child is the home node, and that node's first child holds the buttons
    // searched below.
    engine::Node* root = engine::Director::instance().getRunningScene()->getChildren().front();
    ASSERT_FALSE(root->getChildren().empty()) << "the home screen's interface file is missing";
    int pressed = 0;
    for (engine::Node* child : root->getChildren().front()->getChildren()) {
        auto* b = dynamic_cast<engine::ui::Button*>(child);
        // Tags 2 and 3 mark the two buttons under test; other children are passed over.
        if (!b || (b->getTag() != 2 && b->getTag() != 3)) continue;
        EXPECT_TRUE(b->isVisible()) << "the host can open what tag " << b->getTag() << " asks";
        b->simulate(engine::ui::TouchEventType::BEGAN);
        b->simulate(engine::ui::TouchEventType::ENDED);
        ++pressed;
    }
    // Tells a missing button apart from one that is there but does not reach the host. One call on
    // each counter then shows that the two buttons lead to different methods.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(counter("feedbackCalls"), 1);
    EXPECT_EQ(counter("rateCalls"), 1);
    engine::Director::instance().reset();
}

TEST_F(AdmobHelperTest, AHostWithNothingToOpenGetsNoFeedbackOrRatingButton) {
    struct Case {
        const char* host;
        bool shown;
    };
    // The bare host comes first, so the true answers of the full host also show that the earlier
    // false ones were not kept.
    for (Case c : {Case{"bare", false}, Case{"full", true}}) {
        SCOPED_TRACE(c.host);
        jclass cls = useHost(c.host);
        ASSERT_NE(cls, nullptr);
        env->DeleteLocalRef(cls);
        EXPECT_EQ(AdmobHelper::canSendEmail(), c.shown);
        EXPECT_EQ(AdmobHelper::canRate(), c.shown);
    }
    // The full host has just answered true, so false can now come only from the missing VM.
    JniHelper::setJavaVM(nullptr);
    EXPECT_FALSE(AdmobHelper::canSendEmail()) << "no Java VM, no host";
    EXPECT_FALSE(AdmobHelper::canRate());
}
