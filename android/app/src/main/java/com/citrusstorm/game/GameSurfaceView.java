// The game's GL surface: an OpenGL ES 2.0 context with the frame buffer the
// game asks for, kept while the app is paused where the device allows, asked
// for the game's frame rate; and the touches of its first pointer, queued to
// the GL thread, which is the game's only thread.
package com.citrusstorm.game;

import android.annotation.SuppressLint;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.view.MotionEvent;
import android.view.Surface;
import android.view.SurfaceHolder;

@SuppressLint("ViewConstructor")
final class GameSurfaceView extends GLSurfaceView {
    private final GameRenderer renderer;
    private int pointer = -1;  // the id of the pointer that plays, -1 when none is down

    GameSurfaceView(AppActivity activity, String[] args) {
        super(activity);
        setEGLContextClientVersion(2);
        int[] bits = GameNative.glContextAttrs();
        setEGLConfigChooser(bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]);
        setPreserveEGLContextOnPause(true);
        renderer = new GameRenderer(activity, args);
        setRenderer(renderer);
    }

    /** The next frame comes 0 s after the last (after a pause, time away is not play). */
    void restartClock() {
        queueEvent(renderer::restartClock);
    }

    @Override
    public void surfaceCreated(SurfaceHolder holder) {
        super.surfaceCreated(holder);
        if (Build.VERSION.SDK_INT >= 30) {
            holder.getSurface().setFrameRate((float) (1.0 / GameNative.animationInterval()),
                    Surface.FRAME_RATE_COMPATIBILITY_DEFAULT);
        }
    }

    @SuppressLint("ClickableViewAccessibility")
    @Override
    public boolean onTouchEvent(MotionEvent e) {
        switch (e.getActionMasked()) {
            case MotionEvent.ACTION_DOWN: {
                pointer = e.getPointerId(0);
                final float x = e.getX(0), y = e.getY(0);
                queueEvent(() -> GameNative.touchBegan(x, y));
                break;
            }
            case MotionEvent.ACTION_MOVE: {
                int i = pointer < 0 ? -1 : e.findPointerIndex(pointer);
                if (i < 0) break;
                final float x = e.getX(i), y = e.getY(i);
                queueEvent(() -> GameNative.touchMoved(x, y));
                break;
            }
            case MotionEvent.ACTION_POINTER_UP:
            case MotionEvent.ACTION_UP: {
                int i = e.getActionIndex();
                if (pointer < 0 || e.getPointerId(i) != pointer) break;
                pointer = -1;
                final float x = e.getX(i), y = e.getY(i);
                queueEvent(() -> GameNative.touchEnded(x, y));
                break;
            }
            case MotionEvent.ACTION_CANCEL: {
                if (pointer < 0) break;
                int i = Math.max(0, e.findPointerIndex(pointer));
                pointer = -1;
                final float x = e.getX(i), y = e.getY(i);
                queueEvent(() -> GameNative.touchCancelled(x, y));
                break;
            }
            default:
                break;
        }
        return true;
    }
}
