// JNI access: lookups that never leave a Java exception behind, and one log
// line per class or method that is missing.
#include "engine/jni/JniHelper.h"

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

JavaVM* javaVM = nullptr;
jobject classLoader = nullptr;  // global reference
jmethodID loadClassMethod = nullptr;

// Problems already logged since the Java VM was last set.
std::set<std::string>& reported() {
    // Built on first use, so it also works when called during another file's static
    // initialisation.
    static std::set<std::string> set;
    return set;
}

// The whole text is the key: two missing methods of one class get a line each, while the same one
// missing again adds nothing.
void reportOnce(const std::string& what) {
    if (reported().insert(what).second) logError("jni", "%s", what.c_str());
}

// A desktop run has no Java VM by design: worth a line, but no error.
void noteOnce(const std::string& what) {
    if (reported().insert(what).second) logInfo("jni", "%s", what.c_str());
}

// Detaches a thread that getEnv() attached when the thread ends.
struct AttachedThread {
    // Stays false on threads that were already attached, such as Java's own, so these are never
    // detached here.
    bool attached = false;
    ~AttachedThread() {
        if (attached && javaVM) javaVM->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// Returns a local reference the caller must delete, or null with no exception left pending.
jclass findClass(JNIEnv* env, const char* className) {
    if (!classLoader) {
        jclass cls = env->FindClass(className);
        if (JniHelper::clearPendingException(env)) return nullptr;
        return cls;
    }
    // loadClass wants dots where FindClass wants slashes: "java/lang/String" becomes
    // "java.lang.String".
    std::string dotted = className;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name) {
        JniHelper::clearPendingException(env);
        return nullptr;
    }
    auto cls = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClassMethod, name));
    env->DeleteLocalRef(name);
    // loadClass throws for an unknown class, and the exception must be gone before the next JNI
    // lookup.
    if (JniHelper::clearPendingException(env)) return nullptr;
    return cls;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    if (vm != javaVM && classLoader) {
        // The old loader belongs to the old VM; drop it while that VM is still ours.
        if (JNIEnv* env = getEnv()) env->DeleteGlobalRef(classLoader);
        classLoader = nullptr;
        loadClassMethod = nullptr;
    }
    javaVM = vm;
    // Runs even when the same VM is set again, which keeps the class loader but lets old problems
    // be logged once more.
    reported().clear();
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    if (!javaVM) return nullptr;
    JNIEnv* env = nullptr;
    jint status = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
        jint attached = javaVM->AttachCurrentThread(&env, nullptr);
#else
        jint attached = javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        if (attached == JNI_OK) {
            // Set only after a successful attach; the thread's later calls find it attached and
            // return at JNI_OK above. Android aborts if a native thread exits while still
            // attached.
            attachedThread.attached = true;
            return env;
        }
    }
    // The status is GetEnv's, so a failed attach is logged as -2 (JNI_EDETACHED).
    reportOnce("cannot get the JNI environment of this thread (status " + std::to_string(status) +
               ")");
    return nullptr;
}

// The old loader goes before the new one is looked up, so a failure after that point leaves
// lookups on FindClass.
bool JniHelper::setClassLoader(jobject loader) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    if (classLoader) env->DeleteGlobalRef(classLoader);
    classLoader = nullptr;
    loadClassMethod = nullptr;
    if (!loader) return true;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearPendingException(env) || !loaderClass) return false;
    jmethodID load =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // The method ID outlives this reference, since it stays valid while the class is loaded.
    env->DeleteLocalRef(loaderClass);
    if (clearPendingException(env) || !load) return false;
    // The caller's reference may be local to its thread and call; a global one serves later
    // lookups from other threads.
    classLoader = env->NewGlobalRef(loader);
    loadClassMethod = load;
    return classLoader != nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    if (!className || !methodName || !signature) {
        reportOnce("getStaticMethodInfo: a class, method name and signature are needed");
        return false;
    }
    // Tested before getEnv(), which would return null without the log line.
    if (!javaVM) {
        noteOnce("no Java VM: calls into the host do nothing");
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(env, className);
    if (!cls) {
        reportOnce(std::string(className) + ": class not found");
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (clearPendingException(env) || !method) {
        // A natively attached thread has no Java frame whose return would free this reference.
        env->DeleteLocalRef(cls);
        reportOnce(std::string(className) + "." + methodName + signature +
                   ": no such static method");
        return false;
    }
    // Written only on success, so a failed lookup leaves the caller's `info` untouched.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace engine
