// A stand-in host activity for the bridge tests: each host method counts its calls.
package com.citrusstorm.game;

public class AppActivity {
    public static int feedbackCalls;
    public static int rateCalls;
    public static int showAdCalls;
    public static int hideAdCalls;
    public static int interstitialCalls;

    public static void reset() {
        feedbackCalls = rateCalls = showAdCalls = hideAdCalls = interstitialCalls = 0;
    }

    public static void feedback() { ++feedbackCalls; }
    public static void openPlayStroreUrl() { ++rateCalls; }
    public static void showAd() { ++showAdCalls; }
    public static void hideAd() { ++hideAdCalls; }
    public static void displayInterstitial() { ++interstitialCalls; }
}
