// The bridge to the Android host activity: each operation calls one static
// "()V" method of the host class. A host without the method (or no host at
// all, on a desktop) makes the call do nothing.
#pragma once

/// JNI class path (slash-separated) of the host activity every bridge call goes to.
extern const char* const AppActivityClassName;

class AdmobHelper {
public:
    /// Asks the host to compose a feedback message ("feedback").
    static void sendEmail();
    /// Asks the host to open the game's store page ("openPlayStroreUrl").
    static void rate();
    /// True when the host can compose feedback / open the store page (a desktop cannot).
    static bool canSendEmail();
    static bool canRate();
    /// Shows the banner ad ("showAd"); sets isAdShowing.
    static void showAd();
    /// Hides the banner ad ("hideAd"); clears isAdShowing.
    static void hideAd();
    /// Shows an interstitial ad ("displayInterstitial").
    static void displayAdmobInterstitial();
    /// Kept for the host's interface: does nothing.
    static void displayBaiduInterstitial();
    /// Kept for the host's interface: ignores the score and does nothing.
    static void submitScore(unsigned int score);

    /// Whether the banner is thought to be shown; true at start.
    static bool isAdShowing;
};
