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
#define CITRUS_JNI_TYPE_CODE(type, code)        \
    template <>                                 \
    struct JniTypeCode<type> {                  \
        static constexpr FixedText value{code}; \
    };
CITRUS_JNI_TYPE_CODE(void, "V")
CITRUS_JNI_TYPE_CODE(jboolean, "Z")
CITRUS_JNI_TYPE_CODE(jint, "I")
CITRUS_JNI_TYPE_CODE(jlong, "J")
CITRUS_JNI_TYPE_CODE(jfloat, "F")
CITRUS_JNI_TYPE_CODE(jdouble, "D")
CITRUS_JNI_TYPE_CODE(jstring, "Ljava/lang/String;")
CITRUS_JNI_TYPE_CODE(jobjectArray, "[Ljava/lang/String;")
CITRUS_JNI_TYPE_CODE(jintArray, "[I")
#undef CITRUS_JNI_TYPE_CODE

/// The descriptor of a static native method `R f(JNIEnv*, jclass, Args...)`.
template <class F>
struct JniSignature;
template <class R, class... Args>
struct JniSignature<R (*)(JNIEnv*, jclass, Args...)> {
    static constexpr auto value =
        (FixedText{"("} + ... + JniTypeCode<Args>::value) + FixedText{")"} + JniTypeCode<R>::value;
};

}  // namespace android_app
