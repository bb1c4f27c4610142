// The host activity bridge over the engine's JNI access.
#include "AdmobHelper.h"

#include "engine/jni/JniHelper.h"

const char* const AppActivityClassName = "com/citrusstorm/game/AppActivity";

bool AdmobHelper::isAdShowing = true;

namespace {

// Calls the host's static "()V" method `method`; false when the host lacks it.
bool callHost(const char* method) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, AppActivityClassName, method, "()V"))
        return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // NOTE: an exception thrown by the host method would break the next JNI call; the
    // bridge's failures are silent, so it is dropped here.
    engine::JniHelper::clearPendingException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return true;
}

}  // namespace

void AdmobHelper::sendEmail() {
    callHost("feedback");
}

void AdmobHelper::rate() {
    callHost("openPlayStroreUrl");
}

void AdmobHelper::showAd() {
    if (callHost("showAd")) isAdShowing = true;
}

void AdmobHelper::hideAd() {
    if (callHost("hideAd")) isAdShowing = false;
}

void AdmobHelper::displayAdmobInterstitial() {
    callHost("displayInterstitial");
}

void AdmobHelper::displayBaiduInterstitial() {}

void AdmobHelper::submitScore(unsigned int) {}
