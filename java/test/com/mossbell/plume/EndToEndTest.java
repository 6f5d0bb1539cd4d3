// The game library loaded by a Java host, end to end: the splash into the main
// menu, the rate and play buttons tapped through the touch natives, the host
// calls checked with their arguments and order, the life cycle reaching the
// audio, and the frames the library draws checked against the placeholder pack.
//
// Arguments: the library file, the asset root (the placeholder pack), and a
// folder for the run's files (stored settings, the menu's picture).
package com.mossbell.plume;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

public final class EndToEndTest {
    // Not the design size, so that every touch and pixel goes through the
    // view-to-design conversion.
    private static final int WIDTH = 480;
    private static final int HEIGHT = 720;
    private static final int FPS = 60;
    private static final String STORE = "https://play.google.com/store/apps/details?id=com.mossbell.plume";
    private static final String RATING_MESSAGE = "If you enjoy using Nestling, would you mind taking a moment to"
            + " rate it? It would not take more than a minute.\n\nThanks for your support!";

    private final List<String> failures = new ArrayList<>();
    private int checks;
    private final NestlingActivity activity = new NestlingActivity();
    private final String assets;

    private EndToEndTest(String assets) {
        this.assets = assets;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            throw new IllegalArgumentException("usage: EndToEndTest LIBRARY ASSETS OUT_DIR");
        }
        NestlingGame.load(new File(args[0]).getAbsolutePath());
        Path out = Paths.get(args[2]);
        Files.createDirectories(out);
        new EndToEndTest(args[1]).run(out);
    }

    private void run(Path out) throws IOException {
        Path data = Files.createTempDirectory(out, "data-");
        NestlingAndroidUpdate.seed(7);

        check(activity.onCreate(assets, data.toString(), WIDTH, HEIGHT), "the game starts");
        check(!activity.onCreate(assets, data.toString(), WIDTH, HEIGHT), "a second game is refused");
        check(!NestlingGame.nativeFrame(), "a frame from a thread other than the game thread is refused");

        splashLeadsToTheMenu();
        menuShowsThePack();
        writePng(out.resolve("menu.png"));
        aHostMethodCannotCallBackIntoTheGame();
        rateAndPlayButtons();
        lifeCycleReachesTheAudio();
        badTouchesAreRefused();

        String settings = new String(Files.readAllBytes(data.resolve("settings.txt")), StandardCharsets.UTF_8);
        check(settings.contains("rated=true"), "the menu stored the rated flag: " + settings);

        check(activity.onDestroy(), "the game shuts down");
        check(!NestlingGame.nativeFrame(), "no frame runs once the game is shut down");
        aNewActivityStartsAfresh(data);
        deleteTree(data);

        System.out.println(checks - failures.size() + " passed, " + failures.size() + " failed");
        if (!failures.isEmpty()) {
            throw new AssertionError(failures.size() + " checks failed: " + failures);
        }
    }

    // --- the flow -------------------------------------------------------------

    private void splashLeadsToTheMenu() throws IOException {
        HostCalls.clear();
        check(activity.runFrames(FPS), "frames run");
        expectColour(40, 900, backdrop("splash/bg.png", 40, 900), "the splash picture");
        // A tap on the splash, where the menu's play button will be, does nothing.
        tap(new int[] {1}, new float[][] {{320, 250}});
        check(activity.runFrames(FPS * 2 - 10), "frames run");
        check(calls("SendAnalyticsInfo").isEmpty(), "nothing is sent during the splash: " + HostCalls.all());
        check(activity.runFrames(10 + 5), "frames run");
        check(calls("SendAnalyticsInfo").equals(list("SendAnalyticsInfo[MainMenu_Screen_Load]")),
                "the menu follows after 3 s: " + calls("SendAnalyticsInfo"));
        check(calls("playMusic").equals(list("playMusic[sounds/bgmusic.mp3, true]")),
                "the menu starts the looping music: " + calls("playMusic"));
    }

    private void menuShowsThePack() throws IOException {
        // The buttons pop in one after another.
        check(activity.runFrames(FPS * 3), "frames run");
        expectColour(40, 900, backdrop("mainscene/bg.jpg", 40, 900), "the menu's background");
        expectColour(320, 250, 0x60c050, "the play button");
        expectColour(574, 330, 0x40a0e0, "the sound button");
        expectColour(557, 125, 0xffd040, "the rate button");
        expectColour(83, 130, 0xc070e0, "the more-games button");
    }

    // A host method that calls a native while the library is calling it would
    // run the engine inside itself (a shutdown there would free the frame
    // being run): such calls are refused and the game goes on.
    private void aHostMethodCannotCallBackIntoTheGame() {
        List<Boolean> answers = new ArrayList<>();
        HostCalls.setListener(call -> {
            if (call.method.equals("SendAnalyticsInfo")) {
                answers.add(NestlingGame.nativeShutdown());
                answers.add(NestlingGame.nativeFrame());
            }
        });
        // A finger that lands on nothing, moves and lifts; then one on the sound button.
        int[] id = {3};
        check(activity.touch(NestlingActivity.TOUCH_BEGAN, id, new float[] {240}, new float[] {40}), "touch begins");
        check(activity.touch(NestlingActivity.TOUCH_MOVED, id, new float[] {260}, new float[] {60}), "touch moves");
        check(activity.touch(NestlingActivity.TOUCH_ENDED, id, new float[] {260}, new float[] {60}), "touch ends");
        check(activity.runFrames(1), "frames run");
        check(answers.isEmpty(), "a touch on nothing sends nothing");
        tap(new int[] {4}, new float[][] {{574, 298.5f}});
        tap(new int[] {4}, new float[][] {{574, 298.5f}});
        HostCalls.setListener(null);
        check(answers.equals(Arrays.asList(false, false)), "natives called from a host method are refused: " + answers);
        check(calls("SendAnalyticsInfo").contains("SendAnalyticsInfo[MM_Volume_Btn]"), "the sound button was tapped");
        check(activity.runFrames(1), "the game goes on");
    }

    private void rateAndPlayButtons() {
        HostCalls.clear();
        tap(new int[] {5}, new float[][] {{557.4f, 96.3f}});
        // Two fingers land together: only the first one's button counts.
        tap(new int[] {1, 2}, new float[][] {{320, 311}, {557.4f, 96.3f}});
        check(activity.runFrames(5), "frames run");
        List<String> host = HostCalls.all().stream()
                .filter(c -> !isAudio(c.method))
                .map(HostCalls.Call::toString)
                .collect(Collectors.toList());
        List<String> expected = list(
                "SendAnalyticsInfo[MM_Rate_Btn]",
                "openURL[" + STORE + "]",
                "SendAnalyticsInfo[MM_Play_Btn]",
                "SendAnalyticsInfo[ActivitySelectionScreen_Load]",
                "ShowRatingDialogue[Nestling, " + RATING_MESSAGE + ", RATE, REMIND ME LATER]");
        check(host.equals(expected), "host calls of the rate and play taps, in order:\n  got      " + host
                + "\n  expected " + expected);
        for (HostCalls.Call c : HostCalls.all()) {
            check(c.thread.equals(NestlingActivity.GAME_THREAD), c + " is made on the game thread, not " + c.thread);
        }
    }

    private void lifeCycleReachesTheAudio() {
        HostCalls.clear();
        // A host audio method that throws: the library clears the exception and goes on.
        HostCalls.setListener(call -> {
            if (call.method.equals("pauseMusic")) {
                throw new IllegalStateException("no audio focus");
            }
        });
        check(activity.onPause(), "pause is taken");
        HostCalls.setListener(null);
        check(activity.onPause(), "a second pause is taken");
        check(audio().equals(list("pauseMusic[]", "pauseAllEffects[]")),
                "the background pauses the music and the effects once: " + audio());
        byte[] before = activity.frame();
        check(activity.runFrames(30), "frames run in the background");
        check(Arrays.equals(before, activity.frame()), "nothing moves in the background");
        check(!activity.touch(NestlingActivity.TOUCH_BEGAN, new int[] {1}, new float[] {10}, new float[] {10}),
                "touches in the background are dropped");

        HostCalls.clear();
        check(activity.onResume(), "resume is taken");
        check(audio().equals(list("resumeMusic[]", "resumeAllEffects[]")),
                "the foreground resumes the music and the effects: " + audio());
        check(activity.runFrames(30), "frames run");
        check(!Arrays.equals(before, activity.frame()), "the screen moves again in the foreground");
    }

    private void badTouchesAreRefused() {
        check(!activity.touch(NestlingActivity.TOUCH_BEGAN, new int[] {1, 2}, new float[] {1}, new float[] {1, 2}),
                "arrays of different lengths are refused");
        check(!activity.touch(NestlingActivity.TOUCH_BEGAN, new int[0], new float[0], new float[0]),
                "an empty touch set is refused");
        check(!activity.touch(NestlingActivity.TOUCH_BEGAN, null, null, null), "missing arrays are refused");
        check(!activity.touch(NestlingActivity.TOUCH_BEGAN, new int[33], new float[33], new float[33]),
                "more than 32 touches at once are refused");
        check(!activity.touch(NestlingActivity.TOUCH_BEGAN, new int[] {1}, new float[] {Float.NaN},
                new float[] {3}), "a touch that is not a number is dropped");
        check(activity.runFrames(1), "the game goes on");
    }

    private void aNewActivityStartsAfresh(Path data) throws IOException {
        NestlingActivity again = new NestlingActivity();
        HostCalls.clear();
        check(again.onCreate(assets, data.toString(), 320, 480), "a new activity starts a new game");
        check(again.runFrames(10), "frames run");
        int splash = backdrop("splash/bg.png", 40, 900);
        expectColourIn(again, 40, 900, splash, "the new game shows the splash");
        check(again.onSurfaceChanged(WIDTH, HEIGHT), "the view changes size");
        expectColourIn(again, 40, 900, splash, "the splash fills the new size");

        // Its thread ends without shutting the game down: the next activity's
        // game takes over once the thread is gone.
        again.onDetachedFromWindow();
        NestlingActivity third = new NestlingActivity();
        boolean started = false;
        for (int i = 0; i < 200 && !started; i++) {
            started = third.onCreate(assets, data.toString(), WIDTH, HEIGHT);
            if (!started) {
                sleep(10);
            }
        }
        check(started, "a game left by a thread that ended gives way to a new one");
        check(third.runFrames(FPS * 4), "frames run");
        check(calls("SendAnalyticsInfo").equals(list("SendAnalyticsInfo[MainMenu_Screen_Load]")),
                "the new game plays from its splash into the menu: " + calls("SendAnalyticsInfo"));
        check(third.onDestroy(), "the third game shuts down");
    }

    private static void sleep(long ms) {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // --- helpers --------------------------------------------------------------

    // Touches at design points (640 x 960, origin bottom-left), given in view pixels.
    private void tap(int[] ids, float[][] design) {
        float[] xs = new float[ids.length];
        float[] ys = new float[ids.length];
        for (int i = 0; i < ids.length; i++) {
            xs[i] = design[i][0] * WIDTH / 640f;
            ys[i] = (960f - design[i][1]) * HEIGHT / 960f;
        }
        check(activity.touch(NestlingActivity.TOUCH_BEGAN, ids, xs, ys), "touches begin");
        check(activity.runFrames(1), "frames run");
        check(activity.touch(NestlingActivity.TOUCH_ENDED, ids, xs, ys), "touches end");
        check(activity.runFrames(1), "frames run");
    }

    // The colour of a full-screen picture of the pack at a design point.
    private int backdrop(String picture, int x, int y) throws IOException {
        BufferedImage image = ImageIO.read(new File(assets, picture));
        if (image == null) {
            throw new IOException("cannot read " + picture + " of the pack");
        }
        return image.getRGB(x, 960 - y) & 0xffffff;
    }

    // The buttons are given by their flat colour in the pack's manifest.
    private void expectColour(float x, float y, int rgb, String what) {
        expectColourIn(activity, x, y, rgb, what);
    }

    // The pixel at a design point is the pack's colour of the picture there, give
    // or take its shading.
    private void expectColourIn(NestlingActivity a, float x, float y, int rgb, String what) {
        int px = Math.round(x * a.width() / 640f);
        int py = Math.round((960f - y) * a.height() / 960f);
        int got = a.pixel(px, py);
        int worst = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            worst = Math.max(worst, Math.abs((got >> shift & 0xff) - (rgb >> shift & 0xff)));
        }
        check(worst <= 12, String.format("%s at (%.0f, %.0f): expected about #%06x, got #%06x", what, x, y, rgb, got));
    }

    private static boolean isAudio(String method) {
        return method.contains("Music") || method.contains("Effect");
    }

    private static List<String> calls(String method) {
        return HostCalls.all().stream()
                .filter(c -> c.method.equals(method))
                .map(HostCalls.Call::toString)
                .collect(Collectors.toList());
    }

    private static List<String> audio() {
        return HostCalls.all().stream()
                .filter(c -> isAudio(c.method))
                .map(HostCalls.Call::toString)
                .collect(Collectors.toList());
    }

    private static List<String> list(String... items) {
        return Arrays.asList(items);
    }

    private void check(boolean ok, String what) {
        checks++;
        if (!ok) {
            failures.add(what);
            System.out.println("FAILED: " + what);
        }
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) {
                Files.delete(p);
            }
        }
    }

    private void writePng(Path file) throws IOException {
        byte[] rgba = activity.frame();
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int at = (y * WIDTH + x) * 4;
                image.setRGB(x, y, (rgba[at] & 0xff) << 16 | (rgba[at + 1] & 0xff) << 8 | (rgba[at + 2] & 0xff));
            }
        }
        ImageIO.write(image, "png", file.toFile());
    }
}
