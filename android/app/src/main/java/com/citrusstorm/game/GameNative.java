// The native game library and its entry points. Plain Java with no Android
// classes, so that a desktop JVM can load the library built for Linux and drive
// it through these same methods (the tests do).
package com.citrusstorm.game;

public final class GameNative {
    /** The library's name: libcitrusstorm.so. */
    public static final String LIBRARY = "citrusstorm";

    static {
        // Its JNI_OnLoad keeps the JavaVM, registers the methods below and starts the
        // application.
        System.loadLibrary(LIBRARY);
    }

    private GameNative() {}

    /** The frame buffer the game asks for: bits of red, green, blue, alpha, depth, stencil. */
    public static native int[] glContextAttrs();

    /**
     * The surface exists, width x height pixels, with its GL context current. The first
     * call of a run launches the game with args (citrus-storm's command-line options);
     * later ones, after the surface was made again, only set drawing up again.
     * False when the game could not start.
     */
    public static native boolean create(String[] args, int width, int height);

    /** The surface changed size. */
    public static native void resize(int width, int height);

    /** One frame, dt seconds after the last one; false once the game has ended. */
    public static native boolean drawFrame(double dt);

    /** The first pointer went down, moved, went up or was taken away, in surface pixels. */
    public static native void touchBegan(float x, float y);

    public static native void touchMoved(float x, float y);

    public static native void touchEnded(float x, float y);

    public static native void touchCancelled(float x, float y);

    /** The device's back key was pressed and released. */
    public static native void keyBack();

    /** The activity lost the screen: the game freezes and its music pauses. */
    public static native void pause();

    /** The activity has the screen again. */
    public static native void resume();

    /** The activity is going away: the run ends; the next create starts a new one. */
    public static native void destroy();

    /** The frame interval the game asked for, in seconds. */
    public static native double animationInterval();
}
