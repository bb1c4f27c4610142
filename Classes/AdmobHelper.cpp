// The host activity bridge over the engine's host calls.
#include "AdmobHelper.h"

#include "engine/jni/HostCall.h"

const char* const AppActivityClassName = "com/citrusstorm/game/AppActivity";

bool AdmobHelper::isAdShowing = true;

namespace {

// Calls the host's static "()V" method `method`; false when the host lacks it.
bool callHost(const char* method) {
    return engine::HostCall::callStaticVoid(AppActivityClassName, method);
}

}  // namespace

void AdmobHelper::sendEmail() {
    callHost("feedback");
}

void AdmobHelper::rate() {
    callHost("openPlayStroreUrl");
}

bool AdmobHelper::canSendEmail() {
    return engine::HostCall::hasStaticVoid(AppActivityClassName, "feedback");
}

bool AdmobHelper::canRate() {
    return engine::HostCall::hasStaticVoid(AppActivityClassName, "openPlayStroreUrl");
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
