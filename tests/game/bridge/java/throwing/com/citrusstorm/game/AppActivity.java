// A host activity whose methods throw, for the bridge tests.
package com.citrusstorm.game;

public class AppActivity {
    public static int calls;

    public static void feedback() { ++calls; throw new IllegalStateException("no mail app"); }
    public static void showAd() { ++calls; throw new IllegalStateException("no ads"); }
}
