// A host activity that declares none of the bridge's methods (and one of the
// names with the wrong signature), for the bridge tests.
package com.citrusstorm.game;

public class AppActivity {
    public static int calls;

    public static void feedback(int unused) { ++calls; }
    public void showAd() { ++calls; }
}
