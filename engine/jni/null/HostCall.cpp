// Calls into the Java host in a build without JNI (no JDK on a desktop): each
// call does nothing, and the first one says so in one line.
#include "engine/jni/HostCall.h"

#include "engine/base/Log.h"

namespace engine {

bool HostCall::callStaticVoid(const char*, const char*) {
    static bool noted = false;
    if (!noted) logInfo("jni", "built without the Java bridge: calls into the host do nothing");
    noted = true;
    return false;
}

bool HostCall::hasStaticVoid(const char*, const char*) {
    return false;
}

}  // namespace engine
