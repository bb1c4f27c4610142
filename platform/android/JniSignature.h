// JNI method descriptors worked out from the C++ type of a native method at
// compile time, so that the table handed to RegisterNatives cannot disagree
// with the functions it lists: (JNIEnv*, jclass, jint, jfloat) -> jboolean
// gives "(IF)Z". Object arrays are taken to be String[], the only kind the
// entry points receive.
#pragma once

#include <jni.h>

#include <cstddef>

namespace android_app {

/// A string built at compile time; `N` counts the terminating zero.
template <size_t N>
struct FixedText {
    char chars[N] = {};
    constexpr FixedText() = default;
    constexpr FixedText(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) chars[i] = s[i];
    }
    constexpr const char* c_str() const { return chars; }
};

template <size_t A, size_t B>
constexpr FixedText<A + B - 1> operator+(const FixedText<A>& a, const FixedText<B>& b) {
    FixedText<A + B - 1> out;
    for (size_t i = 0; i + 1 < A; ++i) out.chars[i] = a.chars[i];
    for (size_t i = 0; i < B; ++i) out.chars[A - 1 + i] = b.chars[i];
    return out;
}

/// The descriptor of one parameter or result type.
template <class T>
struct JniTypeCode;
template <>
struct JniTypeCode<void> {
    static constexpr FixedText value{"V"};
};
template <>
struct JniTypeCode<jboolean> {
    static constexpr FixedText value{"Z"};
};
template <>
struct JniTypeCode<jint> {
    static constexpr FixedText value{"I"};
};
template <>
struct JniTypeCode<jlong> {
    static constexpr FixedText value{"J"};
};
template <>
struct JniTypeCode<jfloat> {
    static constexpr FixedText value{"F"};
};
template <>
struct JniTypeCode<jdouble> {
    static constexpr FixedText value{"D"};
};
template <>
struct JniTypeCode<jstring> {
    static constexpr FixedText value{"Ljava/lang/String;"};
};
template <>
struct JniTypeCode<jobjectArray> {
    static constexpr FixedText value{"[Ljava/lang/String;"};
};
template <>
struct JniTypeCode<jintArray> {
    static constexpr FixedText value{"[I"};
};

/// The descriptor of a static native method `R f(JNIEnv*, jclass, Args...)`.
template <class F>
struct JniSignature;
template <class R, class... Args>
struct JniSignature<R (*)(JNIEnv*, jclass, Args...)> {
    static constexpr auto value =
        (FixedText{"("} + ... + JniTypeCode<Args>::value) + FixedText{")"} + JniTypeCode<R>::value;
};

}  // namespace android_app
