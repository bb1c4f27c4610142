// Drives the game's native library, built for Linux, through the entry points
// the Android host activity calls, on a desktop JVM: the frame buffer it asks
// for, its options, the home screen (the bridge into the host, cancelled
// touches, the select screen and back, the back key that ends the game), a new
// surface in the middle of a run, and level 2 played from its winning replay
// as touches of a phone-sized surface, with and without a trip to the
// background. Checks what the run's trace says. Arguments: the asset folder and
// a scratch folder. Prints "N passed, N failed" last; exits 1 on a failure.
package harness;

import com.citrusstorm.game.AppActivity;
import com.citrusstorm.game.GameNative;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class AndroidHarness {
    private static int passed = 0, failed = 0;
    private static String current = "";

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED [" + current + "] " + what);
        }
    }

    private static Path res, scratch;

    public static void main(String[] args) throws Exception {
        res = Path.of(args[0]).toAbsolutePath();
        scratch = Path.of(args[1]).toAbsolutePath();
        Files.createDirectories(scratch);
        run("context attributes", AndroidHarness::contextAttributes);
        run("bad options", AndroidHarness::badOptions);
        run("home screen", AndroidHarness::homeScreen);
        run("level 2", AndroidHarness::levelTwo);
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private interface Case {
        void run() throws Exception;
    }

    private static void run(String name, Case c) throws Exception {
        current = name;
        int before = failed;
        try {
            c.run();
        } catch (RuntimeException e) {
            check(false, "threw " + e);
        }
        System.out.println((failed == before ? "ok " : "NOT OK ") + name);
    }

    /** Options every run gets: this folder's assets, records and trace, a fixed seed. */
    private static String[] options(String name, String... more) {
        List<String> a = new ArrayList<>(List.of("--assets", res.toString(), "--records",
                scratch.resolve(name + ".sqlite3").toString(), "--trace",
                scratch.resolve(name + ".trace").toString(), "--seed", "7"));
        a.addAll(Arrays.asList(more));
        return a.toArray(new String[0]);
    }

    private static void contextAttributes() {
        check(Arrays.equals(GameNative.glContextAttrs(), new int[] {8, 8, 8, 8, 24, 8}),
                "RGBA 8888 with 24 bits of depth and 8 of stencil, got "
                        + Arrays.toString(GameNative.glContextAttrs()));
        check(Math.abs(GameNative.animationInterval() - 1.0 / 60) < 1e-9,
                "a frame every 1/60 s, got " + GameNative.animationInterval());
    }

    private static void badOptions() {
        check(!GameNative.create(new String[] {"--no-such-option"}, 1920, 1080),
                "an unknown option keeps the game from starting");
        check(!GameNative.drawFrame(Host.DT), "no frames without a game");
        check(!GameNative.create(new String[] {"--assets", scratch.resolve("nowhere").toString()},
                      1920, 1080),
                "a missing asset folder keeps the game from starting");
        GameNative.destroy();  // nothing to end: harmless
    }

    private static List<String> scenes(Trace trace) {
        List<String> out = new ArrayList<>();
        for (String line : trace.events("scene")) out.add(Trace.field(line, "scene"));
        return out;
    }

    private static void homeScreen() {
        Path home = res.resolve("Game/HomeScene/HomeScene.csb");
        double[] play = Layout.buttonCentre(home, 1), feedback = Layout.buttonCentre(home, 2),
                 rating = Layout.buttonCentre(home, 3);
        double[] backHome = Layout.buttonCentre(res.resolve("Game/SelectScene/SelectScene.csb"), 3);
        Trace trace = new Trace(scratch.resolve("home.trace"));

        Host host = new Host(1920, 1080);
        check(host.create(options("home")), "the game starts");
        host.frames(0.5);
        // The surface is made again (a new GL context) in the middle of the run.
        check(host.create(options("home")), "a new surface is taken");
        host.frames(0.5);
        check(scenes(trace).equals(List.of("HomeScene")),
                "one launch, on the home screen: " + scenes(trace));
        check(trace.events("music", "file", Trace.text("Game/Sounds/BG.mp3")).size() == 1,
                "the home screen's music starts");

        // Another aspect ratio: the design area is stretched over it.
        host.resize(2400, 1080);
        host.tap(feedback);
        host.tap(rating);
        host.frames(0.1);
        check(AppActivity.feedbackCalls == 1, "feedback reached the host once, "
                + AppActivity.feedbackCalls + " times");
        check(AppActivity.rateCalls == 1, "the store page was asked for once, "
                + AppActivity.rateCalls + " times");
        check(AppActivity.showAdCalls + AppActivity.hideAdCalls + AppActivity.interstitialCalls
                        == 0,
                "no ad methods are called");

        host.down(play[0], play[1]);
        host.frame();
        host.cancel(play[0], play[1]);
        host.frames(1.0);
        check(scenes(trace).equals(List.of("HomeScene")), "a cancelled touch on play does nothing");

        GameNative.pause();
        host.frames(0.5);
        GameNative.resume();
        host.tap(play);
        host.frames(1.0);
        check(scenes(trace).equals(List.of("HomeScene", "SelectScene")),
                "play opens the level selection: " + scenes(trace));
        GameNative.keyBack();
        check(host.frames(1.0), "the back key does nothing on the level selection");
        host.tap(backHome);
        host.frames(1.0);
        check(scenes(trace).equals(List.of("HomeScene", "SelectScene", "HomeScene")),
                "the home button goes home: " + scenes(trace));
        check(host.running(), "the game runs until the back key");
        GameNative.keyBack();
        boolean ended = !host.frame();
        check(ended, "the back key on the home screen ends the game");
        check(!host.frame(), "no frames after the end");
        GameNative.destroy();
        List<String> lines = trace.lines();
        check(!lines.isEmpty() && lines.get(lines.size() - 1).contains("\"ev\":\"end\""),
                "the trace is closed when the activity goes away");
    }

    /** Plays level 2's replay; pauses `pauseFor` seconds half a second after the last drop. */
    private static Trace playLevelTwo(String name, double pauseFor) throws Exception {
        List<Solution.Event> events = Solution.read(res.resolve("solutions/Level_2.txt"));
        double lastDrop = events.get(events.size() - 1).time();
        Trace trace = new Trace(scratch.resolve(name + ".trace"));
        Host host = new Host(1920, 1080);
        check(host.create(options(name, "--level", "2")), name + ": the game starts in level 2");
        int next = 0;
        boolean backPressed = false, paused = false;
        while (host.time() < 90) {
            double t = host.nextFrameTime();
            while (next < events.size() && events.get(next).time() <= t + 1e-9) {
                Solution.Event e = events.get(next++);
                switch (e.kind()) {
                    case "down" -> host.down(e.x(), e.y());
                    case "move" -> host.move(e.x(), e.y());
                    case "up" -> host.up(e.x(), e.y());
                    default -> {
                        host.down(e.x(), e.y());
                        host.up(e.x(), e.y());
                    }
                }
            }
            if (!backPressed && t >= 1.0) {
                backPressed = true;
                GameNative.keyBack();  // nothing on a level
            }
            if (pauseFor > 0 && !paused && t >= lastDrop + 0.5) {
                paused = true;
                GameNative.pause();
                // The host may still draw a frame or two after it asked for the pause;
                // these draw nothing and move nothing.
                host.frames(pauseFor);
                GameNative.resume();
            }
            if (!host.frame()) break;
            if (Math.round(host.time() / Host.DT) % 30 == 0
                    && !trace.events("post", "name", Trace.text("SetLevelMessage")).isEmpty())
                break;
        }
        check(host.running(), name + ": the game still runs (the back key does nothing on a level)");
        GameNative.destroy();
        return trace;
    }

    private static void levelTwo() throws Exception {
        List<Solution.Event> events = Solution.read(res.resolve("solutions/Level_2.txt"));
        long drops = events.stream().filter(e -> e.kind().equals("up") || e.kind().equals("tap"))
                .count();
        Trace plain = playLevelTwo("level2", 0);
        check(plain.events("scene", "scene", Trace.text("GameScene"), "level", "2").size() == 1,
                "level 2's scene runs once: " + scenes(plain));
        check(plain.events("drop").size() == drops,
                "each lifted finger drops an object: " + plain.events("drop").size() + " of "
                        + drops);
        List<String> passes = plain.events("post", "name", Trace.text("SetLevelMessage"));
        check(passes.size() == 1, "the replay passes level 2");
        List<String> scores = plain.events("store", "key", Trace.text("LevelMaxScore2"));
        check(scores.size() == 1 && !scores.get(0).contains("\"value\":0}"),
                "level 2's score goes to the records: " + scores);

        Trace paused = playLevelTwo("level2-paused", 2.0);
        List<String> later = paused.events("post", "name", Trace.text("SetLevelMessage"));
        check(later.size() == 1, "the level passes after a trip to the background");
        if (passes.size() == 1 && later.size() == 1) {
            double shift = Trace.time(later.get(0)) - Trace.time(passes.get(0));
            check(Math.abs(shift - 2.0) < 1e-3,
                    "the level stood still for the 2 s in the background, moved " + shift);
        }
    }
}
