// The native methods of the host's GameNative class, registered when the host
// loads the library (JNI_OnLoad), and the class they belong to.
#pragma once

#include <jni.h>

#include <span>

namespace android_app {

/// JNI class path of the Java class that declares the native methods.
extern const char* const GameNativeClassName;

/// Every native method: its Java name, its JNI descriptor and the function.
std::span<const JNINativeMethod> entryPoints();

}  // namespace android_app
