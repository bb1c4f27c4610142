// Test support: one JVM per test process, started on first use with the
// stand-in host classes on its class path, and handed to the engine's JNI access.
#pragma once

#include <jni.h>

#include <string>

namespace bridge_test {

/// The folder of one compiled host variant: "full", "bare" or "throwing".
inline std::string classesDir(const char* variant) {
    return std::string(BRIDGE_CLASSES_DIR) + "/" + variant;
}

/// The process's JVM (started once), or null when it cannot be started; `why` says why.
inline JavaVM* testJvm(std::string* why = nullptr) {
    static JavaVM* vm = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string classPath = "-Djava.class.path=" + classesDir("full");
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
        if (rc != JNI_OK) {
            vm = nullptr;
            failure = "JNI_CreateJavaVM failed with " + std::to_string(rc);
        }
    }
    if (why) *why = failure;
    return vm;
}

/// The main thread's JNIEnv of the test JVM.
inline JNIEnv* testEnv() {
    JavaVM* vm = testJvm();
    JNIEnv* env = nullptr;
    if (vm) vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    return env;
}

/// Reads the static int field `field` of the class at `className` (-1 when missing).
inline int staticInt(JNIEnv* env, const char* className, const char* field) {
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return -1;
    }
    jfieldID id = env->GetStaticFieldID(cls, field, "I");
    int value = -1;
    if (id)
        value = env->GetStaticIntField(cls, id);
    else
        env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return value;
}

/// Reads a static int field of `cls` (a class got through a loader).
inline int staticInt(JNIEnv* env, jclass cls, const char* field) {
    jfieldID id = env->GetStaticFieldID(cls, field, "I");
    if (!id) {
        env->ExceptionClear();
        return -1;
    }
    return env->GetStaticIntField(cls, id);
}

/// A class loader that sees only the classes of `variant` (through bridgetest.Loaders).
inline jobject loaderFor(JNIEnv* env, const char* variant) {
    jclass loaders = env->FindClass("bridgetest/Loaders");
    if (!loaders) return nullptr;
    jmethodID only = env->GetStaticMethodID(loaders, "onlyFolder",
                                            "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    jstring dir = env->NewStringUTF(classesDir(variant).c_str());
    jobject loader = env->CallStaticObjectMethod(loaders, only, dir);
    env->DeleteLocalRef(dir);
    env->DeleteLocalRef(loaders);
    return loader;
}

/// Loads `className` (dotted) through `loader`.
inline jclass loadThrough(JNIEnv* env, jobject loader, const char* className) {
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID load =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(className);
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader, load, name));
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(loaderClass);
    return cls;
}

}  // namespace bridge_test
