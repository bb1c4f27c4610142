// Calls into the Java host (the Android activity) without JNI types, so the game
// builds the same with or without a JDK. Builds without JNI use null/HostCall.cpp,
// where every call does nothing, as a JNI build does when there is no Java VM.
#pragma once

namespace engine {

class HostCall {
public:
    /// Calls the static "()V" method `methodName` of the class at the slash-separated
    /// `className`; false, with nothing called, when there is no Java VM, class or method.
    /// An exception the method throws is cleared: the caller never sees one.
    static bool callStaticVoid(const char* className, const char* methodName);
    /// True when the host has that method to call (false, silently, without a Java VM).
    static bool hasStaticVoid(const char* className, const char* methodName);
};

}  // namespace engine
