// The engine's JNI access against a real JVM: lookups, failures that leave no
// Java exception pending, class loaders, threads, and the desktop case (no JVM).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "game/bridge/TestJvm.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

// Checks JniHelper's lookup of static Java methods: what a success hands back, what a failure
// leaves behind, and how the class loader and the calling thread matter. LogCapture puts itself in
// place of the engine's global log sink and gives the sink back when it goes out of scope, so only
// one may live at a time. JniHelperTest sets the process's one JVM before each test and removes
// the loader and the JVM after it. A class reference from a successful lookup is deleted by the
// test that asked for it.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    int count(const std::string& part) const {
        int n = 0;
        // Each comparison adds 0 or 1, so the result is the number of lines that hold the text,
        // however often it occurs within one line.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

// The host's counters are not reset here, so a test that calls a host method must compare with a
// count it took beforehand.
class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        JavaVM* vm = bridge_test::testJvm(&why);
        if (!vm) GTEST_SKIP() << "no JVM could be started here (" << why << ")";
        JniHelper::setJavaVM(vm);
        env = bridge_test::testEnv();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override {
        // Without this a loader set by one test would decide which classes the next one finds.
        if (JniHelper::getJavaVM()) JniHelper::setClassLoader(nullptr);
        JniHelper::setJavaVM(nullptr);
    }
    JNIEnv* env = nullptr;
};

}  // namespace

TEST(JniHelperWithoutJvm, EveryLookupFailsQuietlyAndLogsOnce) {
    JniHelper::setJavaVM(nullptr);
    LogCapture log;
    JniMethodInfo info;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity",
                                                "feedback", "()V"));
    EXPECT_FALSE(
        JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity", "rate", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    // One line for lookups of two different methods: this message is tied to the missing JVM and
    // not to the name looked up.
    EXPECT_EQ(log.count("no Java VM"), 1);
    EXPECT_FALSE(JniHelper::setClassLoader(nullptr));
}

TEST_F(JniHelperTest, FindsAStaticMethodAndHandsBackALocalClassReference) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity", "feedback",
                                               "()V"));
    EXPECT_EQ(info.env, env);
    ASSERT_NE(info.classID, nullptr);
    ASSERT_NE(info.methodID, nullptr);
    // A local reference lasts until native code returns to Java, which the main thread of this
    // program does not do, so each lookup needs its own DeleteLocalRef.
    EXPECT_EQ(env->GetObjectRefType(info.classID), JNILocalRefType);

    int before = bridge_test::staticInt(env, "com/citrusstorm/game/AppActivity", "feedbackCalls");
    env->CallStaticVoidMethod(info.classID, info.methodID);
    env->DeleteLocalRef(info.classID);
    EXPECT_EQ(bridge_test::staticInt(env, "com/citrusstorm/game/AppActivity", "feedbackCalls"),
              before + 1);
}

TEST_F(JniHelperTest, FailedLookupsLeaveNoPendingExceptionAndLogOncePerName) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        const char* logged;
    };
    const Case cases[] = {
        {"com/citrusstorm/game/NoSuchActivity", "feedback", "()V", "class not found"},
        {"com/citrusstorm/game/AppActivity", "noSuchMethod", "()V", "no such static method"},
        // Right name, wrong signature.
        {"com/citrusstorm/game/AppActivity", "feedback", "(I)V", "no such static method"},
        // An instance method is not a static one.
        {"java/lang/Object", "hashCode", "()I", "no such static method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        // Both lookups of a case share one capture, so a count still at 1 after the second means
        // that it was silent. A new capture per case keeps the counts apart.
        LogCapture log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        // JNI reports a missing class or method by raising a Java exception, and few JNI functions
        // may be called while one is pending.
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(log.count(c.logged), 1);
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(log.count(c.logged), 1) << "the second failure is not logged again";
    }
}

TEST_F(JniHelperTest, MissingArgumentsFail) {
    JniMethodInfo info;
    // Each of the three names is null in turn while the other two are valid, so one missing
    // argument is enough for a failure.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, nullptr, "feedback", "()V"));
    EXPECT_FALSE(
        JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity", nullptr, "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity",
                                                "feedback", nullptr));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHelperTest, ClassLoaderDecidesWhichClassIsFound) {
    jobject bare = bridge_test::loaderFor(env, "bare");
    ASSERT_NE(bare, nullptr);
    ASSERT_TRUE(JniHelper::setClassLoader(bare));
    env->DeleteLocalRef(bare);  // the helper keeps its own reference

    JniMethodInfo info;
    // The bare host only has feedback(int).
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity",
                                                "feedback", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    // Success with "(I)V" proves that the class came through the loader: the full host has no
    // feedback method with that signature, as the failed lookups test shows.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity", "feedback",
                                               "(I)V"));
    env->DeleteLocalRef(info.classID);
    // A class the loader cannot see: its ClassNotFoundException is cleared.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "bridgetest/Loaders", "onlyFolder",
                                                "(Ljava/lang/String;)Ljava/lang/ClassLoader;"));
    // The class looked up last is on the JVM's own class path, since loaderFor finds it there. Its
    // failure shows that a set loader is not bypassed when it finds nothing.
    EXPECT_FALSE(env->ExceptionCheck());

    // A null loader brings back the default lookup. The "()V" method that failed under the bare
    // loader is found again, so an earlier failure does not stop later attempts.
    ASSERT_TRUE(JniHelper::setClassLoader(nullptr));
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity", "feedback",
                                               "()V"));
    env->DeleteLocalRef(info.classID);
}

TEST_F(JniHelperTest, AThreadTheJvmDidNotStartIsAttached) {
    JNIEnv* threadEnv = nullptr;
    bool found = false;
    std::thread worker([&] {
        threadEnv = JniHelper::getEnv();
        JniMethodInfo info;
        found = JniHelper::getStaticMethodInfo(info, "com/citrusstorm/game/AppActivity", "hideAd",
                                               "()V");
        // A local reference is valid only on the thread that made it, so it is deleted through the
        // worker's own env and before that thread ends.
        if (found) info.env->DeleteLocalRef(info.classID);
    });
    // The worker writes threadEnv and found by reference, so they may be read only after the join.
    worker.join();
    EXPECT_NE(threadEnv, nullptr);
    // The worker's pointer is only compared here: a JNIEnv must not be used from another thread.
    EXPECT_NE(threadEnv, env) << "each thread has its own JNIEnv";
    EXPECT_TRUE(found);
}

TEST_F(JniHelperTest, ClearPendingExceptionReportsWhetherOneWasThere) {
    EXPECT_FALSE(JniHelper::clearPendingException(env));
    // The lookup fails on purpose, to raise a real Java exception for the helper to clear.
    env->FindClass("com/citrusstorm/game/Nowhere");
    ASSERT_TRUE(env->ExceptionCheck());
    EXPECT_TRUE(JniHelper::clearPendingException(env));
    EXPECT_FALSE(env->ExceptionCheck());
    // A null env is accepted and counts as nothing pending.
    EXPECT_FALSE(JniHelper::clearPendingException(nullptr));
}
