// Plays the host activity's part: a surface of some size, frames at a fixed
// 1/60 s, touches given in design pixels and sent in the surface's pixels (y
// down), as the activity's GL thread would send them.
package harness;

import com.citrusstorm.game.GameNative;

final class Host {
    static final double DT = 1.0 / 60;
    static final double DESIGN_W = 1136, DESIGN_H = 640;

    private int width, height;
    private double time = 0;
    private int frames = 0;
    private boolean running = true;

    Host(int width, int height) {
        this.width = width;
        this.height = height;
    }

    boolean create(String... args) { return GameNative.create(args, width, height); }

    /** The surface changed size (touches are sent at the new size from now on). */
    void resize(int w, int h) {
        width = w;
        height = h;
        GameNative.resize(w, h);
    }

    /** The game time at which the next frame starts. */
    double nextFrameTime() { return frames == 0 ? 0 : time + DT; }

    /** One frame; false once the game has ended. */
    boolean frame() {
        if (frames > 0) time += DT;
        ++frames;
        running = GameNative.drawFrame(frames == 1 ? 0 : DT);
        return running;
    }

    /** Frames for `seconds` of game time, stopping early when the game ends. */
    boolean frames(double seconds) {
        for (int i = 0; i < Math.round(seconds / DT); ++i)
            if (!frame()) return false;
        return true;
    }

    float sx(double designX) { return (float) (designX * width / DESIGN_W); }

    float sy(double designY) { return (float) ((DESIGN_H - designY) * height / DESIGN_H); }

    void down(double x, double y) { GameNative.touchBegan(sx(x), sy(y)); }

    void move(double x, double y) { GameNative.touchMoved(sx(x), sy(y)); }

    void up(double x, double y) { GameNative.touchEnded(sx(x), sy(y)); }

    void cancel(double x, double y) { GameNative.touchCancelled(sx(x), sy(y)); }

    /** A tap: down and up in one frame's input, then the frame. */
    void tap(double[] at) {
        down(at[0], at[1]);
        up(at[0], at[1]);
        frame();
    }

    boolean running() { return running; }

    double time() { return time; }
}
