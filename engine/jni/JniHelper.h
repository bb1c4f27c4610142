// Access to the Java side of the app through JNI: the process's JavaVM, the
// calling thread's JNIEnv, and static methods looked up by class path. Without
// a JavaVM (desktop, tests) every lookup fails quietly and nothing is called.
#pragma once

#include <jni.h>

namespace engine {

/// A looked-up static method. `classID` is a local reference the caller deletes.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    /// Sets the process's JavaVM (null forgets it and any class loader); problems are
    /// logged afresh after it.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    /// The calling thread's JNIEnv, attaching the thread when needed; null without a JavaVM.
    static JNIEnv* getEnv();

    /// Looks classes up through `loader` (a java.lang.ClassLoader) instead of FindClass;
    /// null goes back to FindClass. Needed on Android for threads the JVM did not start.
    static bool setClassLoader(jobject loader);

    /// Finds the static method `methodName` with `signature` in the class at the slash-separated
    /// `className`. On success fills `info`; on failure leaves no Java exception pending.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    /// Clears a pending Java exception; true when there was one.
    static bool clearPendingException(JNIEnv* env);
};

}  // namespace engine
