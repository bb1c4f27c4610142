// The native methods of the host's GameNative class. Each turns its JNI
// arguments into the game's types and calls the process's AndroidGame; the
// host calls them from its GL thread, except destroy, which may come from its
// UI thread once the GL thread has stopped.
#include "platform/android/EntryPoints.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "platform/android/AndroidGame.h"
#include "platform/android/JniSignature.h"

namespace android_app {

const char* const GameNativeClassName = "com/citrusstorm/game/GameNative";

namespace {

// NOTE: the activity ends the run from its UI thread while its GL thread may still be
// finishing a queued event, so every entry point holds this lock.
std::mutex& gameLock() {
    static std::mutex m;
    return m;
}

AndroidGame& game() {
    return AndroidGame::instance();
}

std::vector<std::string> stringsOf(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    if (!array) return out;
    jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (!s) continue;
        if (const char* chars = env->GetStringUTFChars(s, nullptr)) {
            out.emplace_back(chars);
            env->ReleaseStringUTFChars(s, chars);
        }
        env->DeleteLocalRef(s);
    }
    return out;
}

}  // namespace

// Named as the Java methods are; a namespace of their own keeps pause() and the like
// apart from the C library's.
namespace entry {

jintArray glContextAttrs(JNIEnv* env, jclass) {
    std::array<int, 6> attrs;
    {
        std::lock_guard<std::mutex> lock(gameLock());
        attrs = game().contextAttrs();
    }
    jintArray out = env->NewIntArray(jsize(attrs.size()));
    if (!out) return nullptr;
    jint values[6];
    for (size_t i = 0; i < attrs.size(); ++i) values[i] = attrs[i];
    env->SetIntArrayRegion(out, 0, jsize(attrs.size()), values);
    return out;
}

jboolean create(JNIEnv* env, jclass, jobjectArray args, jint width, jint height) {
    std::vector<std::string> words = stringsOf(env, args);
    std::lock_guard<std::mutex> lock(gameLock());
    return game().create(words, width, height) ? JNI_TRUE : JNI_FALSE;
}

void resize(JNIEnv*, jclass, jint width, jint height) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().resize(width, height);
}

jboolean drawFrame(JNIEnv*, jclass, jdouble dt) {
    std::lock_guard<std::mutex> lock(gameLock());
    return game().drawFrame(dt) ? JNI_TRUE : JNI_FALSE;
}

void touchBegan(JNIEnv*, jclass, jfloat x, jfloat y) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().touch(AndroidGame::TouchPhase::Began, x, y);
}

void touchMoved(JNIEnv*, jclass, jfloat x, jfloat y) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().touch(AndroidGame::TouchPhase::Moved, x, y);
}

void touchEnded(JNIEnv*, jclass, jfloat x, jfloat y) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().touch(AndroidGame::TouchPhase::Ended, x, y);
}

void touchCancelled(JNIEnv*, jclass, jfloat x, jfloat y) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().touch(AndroidGame::TouchPhase::Cancelled, x, y);
}

void keyBack(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().keyBack();
}

void pause(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().pause();
}

void resume(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().resume();
}

void destroy(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(gameLock());
    game().destroy();
}

jdouble animationInterval(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(gameLock());
    return game().animationInterval();
}

}  // namespace entry

#define CITRUS_ENTRY(fn)                                                          \
    JNINativeMethod {                                                             \
        const_cast<char*>(#fn),                                                   \
            const_cast<char*>(JniSignature<decltype(&entry::fn)>::value.c_str()), \
            reinterpret_cast<void*>(&entry::fn)                                   \
    }

std::span<const JNINativeMethod> entryPoints() {
    static const JNINativeMethod methods[] = {
        CITRUS_ENTRY(glContextAttrs),
        CITRUS_ENTRY(create),
        CITRUS_ENTRY(resize),
        CITRUS_ENTRY(drawFrame),
        CITRUS_ENTRY(touchBegan),
        CITRUS_ENTRY(touchMoved),
        CITRUS_ENTRY(touchEnded),
        CITRUS_ENTRY(touchCancelled),
        CITRUS_ENTRY(keyBack),
        CITRUS_ENTRY(pause),
        CITRUS_ENTRY(resume),
        CITRUS_ENTRY(destroy),
        CITRUS_ENTRY(animationInterval),
    };
    return methods;
}

#undef CITRUS_ENTRY

}  // namespace android_app

// The host activity loaded the library: keep its JavaVM for the calls into the host,
// register the native methods and start the application (its start line is logged).
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    using namespace android_app;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // NOTE: the Android log keeps every line and its reader filters them; so does the
    // library built for Linux, whose log is stderr.
    engine::setLogLevel(engine::LogLevel::Debug);
    engine::JniHelper::setJavaVM(vm);

    jclass cls = env->FindClass(GameNativeClassName);
    if (!cls) {
        env->ExceptionClear();
        engine::logError("android", "%s: class not found; the library is not usable",
                         GameNativeClassName);
        return JNI_ERR;
    }
    std::span<const JNINativeMethod> methods = entryPoints();
    if (env->RegisterNatives(cls, methods.data(), jint(methods.size())) != JNI_OK) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        engine::logError("android", "%s: its native methods do not match the library's",
                         GameNativeClassName);
        return JNI_ERR;
    }
    // Calls into the host may come from threads whose lookups would not see the app's
    // classes: look them up through the loader of the class that loaded us.
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;")
                   : nullptr;
    if (getLoader) {
        jobject loader = env->CallObjectMethod(cls, getLoader);
        if (!engine::JniHelper::clearPendingException(env) && loader) {
            engine::JniHelper::setClassLoader(loader);
            env->DeleteLocalRef(loader);
        }
    }
    engine::JniHelper::clearPendingException(env);
    if (classClass) env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(cls);

    AndroidGame::instance();
    return JNI_VERSION_1_6;
}
