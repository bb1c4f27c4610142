// Calls into the Java host through the engine's JNI access.
#include "engine/jni/HostCall.h"

#include "engine/jni/JniHelper.h"

namespace engine {

bool HostCall::callStaticVoid(const char* className, const char* methodName) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, methodName, "()V")) return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // NOTE: an exception thrown by the host method would break the next JNI call; the
    // callers' failures are silent, so it is dropped here.
    JniHelper::clearPendingException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return true;
}

bool HostCall::hasStaticVoid(const char* className, const char* methodName) {
    // A desktop run has no Java VM: asking is no reason for a log line.
    if (!JniHelper::getJavaVM()) return false;
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, methodName, "()V")) return false;
    info.env->DeleteLocalRef(info.classID);
    return true;
}

}  // namespace engine
