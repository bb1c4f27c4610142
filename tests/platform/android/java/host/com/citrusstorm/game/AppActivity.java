// The harness's stand-in for the host activity: the class the game's bridge
// calls (its path is the game's AppActivityClassName), counting each call.
package com.citrusstorm.game;

public class AppActivity {
    public static int feedbackCalls;
    public static int rateCalls;
    public static int showAdCalls;
    public static int hideAdCalls;
    public static int interstitialCalls;

    public static void feedback() { ++feedbackCalls; }
    public static void openPlayStroreUrl() { ++rateCalls; }
    public static void showAd() { ++showAdCalls; }
    public static void hideAd() { ++hideAdCalls; }
    public static void displayInterstitial() { ++interstitialCalls; }
}
