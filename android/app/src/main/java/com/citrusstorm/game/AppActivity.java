// The host activity: the game's full-screen GL surface, the activity's life
// (pause, resume, the back key, the end) passed to the native game, and the
// static methods the game calls through JNI (its AppActivityClassName is this
// class's path): feedback by mail, the store page, and the ad methods, which do
// nothing in this build (it carries no ad service).
package com.citrusstorm.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import android.view.View;
import android.view.WindowManager;
import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public class AppActivity extends Activity {
    static final String TAG = "CitrusStorm";
    /** Intent extra for developer runs: more of citrus-storm's options, e.g. --level,2. */
    static final String EXTRA_ARGS = "citrus.args";

    // The game's calls come as static methods: they go to the activity on screen.
    private static volatile AppActivity current;
    private GameSurfaceView view;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        String assets;
        try {
            assets = AssetUnpacker.unpack(this);
        } catch (IOException e) {
            Log.e(TAG, "cannot unpack the game's assets", e);
            finish();
            return;
        }
        List<String> args = new ArrayList<>(List.of("--assets", assets, "--records",
                new File(getFilesDir(), "records.sqlite3").getPath()));
        String[] extra = getIntent().getStringArrayExtra(EXTRA_ARGS);
        if (extra != null) args.addAll(Arrays.asList(extra));
        view = new GameSurfaceView(this, args.toArray(new String[0]));
        setContentView(view);
    }

    @Override
    protected void onPause() {
        super.onPause();
        if (view == null) return;
        // Queued before the GL thread stops: it still runs queued events while paused.
        view.queueEvent(GameNative::pause);
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view == null) return;
        view.onResume();
        view.queueEvent(GameNative::resume);
        view.restartClock();
    }

    @Override
    protected void onDestroy() {
        if (view != null) {
            // The GL thread is paused by now; the native side holds a lock against a last
            // queued event still running.
            GameNative.destroy();
        }
        if (current == this) current = null;
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        // The game decides: the back key ends it on the home screen only.
        if (view != null) view.queueEvent(GameNative::keyBack);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus && view != null) {
            view.setSystemUiVisibility(View.SYSTEM_UI_FLAG_FULLSCREEN
                    | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                    | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                    | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                    | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
        }
    }

    /** The game ended (the back key on the home screen) or could not start. */
    void gameEnded() {
        runOnUiThread(this::finish);
    }

    // Called by the game through JNI, on its GL thread.

    /** Opens the mail app with a message to the game's makers. */
    public static void feedback() {
        AppActivity a = current;
        if (a != null) a.runOnUiThread(a::sendFeedback);
    }

    /** Opens the game's page in the store app, or in the browser without one. */
    public static void openPlayStroreUrl() {
        AppActivity a = current;
        if (a != null) a.runOnUiThread(a::openStorePage);
    }

    /** No ad service in this build: nothing to show. */
    public static void showAd() {}

    /** No ad service in this build: nothing to hide. */
    public static void hideAd() {}

    /** No ad service in this build: nothing to show. */
    public static void displayInterstitial() {}

    private void sendFeedback() {
        Intent mail = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:"));
        mail.putExtra(Intent.EXTRA_EMAIL, new String[] {getString(R.string.feedback_address)});
        mail.putExtra(Intent.EXTRA_SUBJECT, getString(R.string.feedback_subject));
        if (!start(mail)) Log.w(TAG, "no mail app to send feedback with");
    }

    private void openStorePage() {
        String id = getPackageName();
        if (start(new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + id)))) return;
        if (!start(new Intent(Intent.ACTION_VIEW,
                    Uri.parse("https://play.google.com/store/apps/details?id=" + id))))
            Log.w(TAG, "no app can open the store page");
    }

    private boolean start(Intent intent) {
        try {
            startActivity(intent);
            return true;
        } catch (ActivityNotFoundException e) {
            return false;
        }
    }
}
