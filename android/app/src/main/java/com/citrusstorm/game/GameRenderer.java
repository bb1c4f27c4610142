// The GL thread's side of the surface: the game is created (or its drawing set
// up again) when the surface is, and one game frame is run per frame the
// surface draws, with the time since the last; when the game ends the activity
// finishes.
package com.citrusstorm.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

final class GameRenderer implements GLSurfaceView.Renderer {
    private final AppActivity activity;
    private final String[] args;
    private boolean newSurface = false, ended = false;
    private long lastFrame = -1;  // System.nanoTime() of the last frame, -1 for none

    GameRenderer(AppActivity activity, String[] args) {
        this.activity = activity;
        this.args = args;
    }

    void restartClock() {
        lastFrame = -1;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // The size comes with onSurfaceChanged, which always follows.
        newSurface = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (newSurface) {
            newSurface = false;
            if (!GameNative.create(args, width, height)) end();
        } else {
            GameNative.resize(width, height);
        }
        lastFrame = -1;
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        if (ended) return;
        long now = System.nanoTime();
        double dt = lastFrame < 0 ? 0 : (now - lastFrame) / 1e9;
        lastFrame = now;
        if (!GameNative.drawFrame(dt)) end();
    }

    private void end() {
        ended = true;
        activity.gameEnded();
    }
}
