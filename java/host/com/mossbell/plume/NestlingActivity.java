// The engine's activity as a desktop JVM can have it: no window, no OpenGL.
// It runs the game on a thread of its own, as a phone's GLSurfaceView runs its
// renderer, and passes touches and life-cycle events to that thread, so that
// every native method is called where the library requires. Each frame it
// draws into a pixel buffer that it can be asked about.
//
// openURL is the static method the library calls to open a web page; an app
// starts a browser activity with the address.
package com.mossbell.plume;

import java.nio.ByteBuffer;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

public final class NestlingActivity {
    /** The name of the game thread, as the host calls made on it show. */
    public static final String GAME_THREAD = "NestlingGameThread";

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    private final ExecutorService gameThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, GAME_THREAD);
        t.setDaemon(true);
        return t;
    });
    private ByteBuffer pixels;
    private int width;
    private int height;

    public static void openURL(String url) {
        HostCalls.record("openURL", url);
    }

    /** Starts the game on the game thread; false when the library refused. */
    public boolean onCreate(String assetRoot, String dataDir, int width, int height) {
        return onGameThread(() -> {
            if (!NestlingGame.nativeCreate(assetRoot, dataDir, width, height)) {
                return false;
            }
            this.width = width;
            this.height = height;
            pixels = ByteBuffer.allocateDirect(width * height * 4);
            return true;
        });
    }

    /** Runs n frames back to back and draws the last one; false when a frame was refused. */
    public boolean runFrames(int n) {
        return onGameThread(() -> {
            for (int i = 0; i < n; i++) {
                if (!NestlingGame.nativeFrame()) {
                    return false;
                }
            }
            return NestlingGame.nativeDraw(pixels);
        });
    }

    /** One touch event of several fingers at view pixels. */
    public boolean touch(int phase, int[] ids, float[] xs, float[] ys) {
        return onGameThread(() -> {
            switch (phase) {
                case TOUCH_BEGAN:
                    return NestlingGame.nativeTouchesBegan(ids, xs, ys);
                case TOUCH_MOVED:
                    return NestlingGame.nativeTouchesMoved(ids, xs, ys);
                case TOUCH_ENDED:
                    return NestlingGame.nativeTouchesEnded(ids, xs, ys);
                default:
                    return NestlingGame.nativeTouchesCancelled(ids, xs, ys);
            }
        });
    }

    public boolean onPause() {
        return onGameThread(NestlingGame::nativePause);
    }

    public boolean onResume() {
        return onGameThread(NestlingGame::nativeResume);
    }

    /** The view changed size; the pixel buffer follows it. */
    public boolean onSurfaceChanged(int width, int height) {
        return onGameThread(() -> {
            if (!NestlingGame.nativeResize(width, height)) {
                return false;
            }
            this.width = width;
            this.height = height;
            pixels = ByteBuffer.allocateDirect(width * height * 4);
            return NestlingGame.nativeDraw(pixels);
        });
    }

    /** Shuts the game down and ends the game thread. */
    public boolean onDestroy() {
        boolean done = onGameThread(NestlingGame::nativeShutdown);
        onDetachedFromWindow();
        return done;
    }

    /**
     * The view goes away and its game thread ends, as a GLSurfaceView's does,
     * whether the game was shut down or not. A game left running is freed by
     * the next game created, on its own thread.
     */
    public void onDetachedFromWindow() {
        gameThread.shutdown();
        try {
            gameThread.awaitTermination(10, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public int width() {
        return width;
    }

    public int height() {
        return height;
    }

    /** The colour of the last frame drawn at view pixel (x, y), as 0xRRGGBB. */
    public int pixel(int x, int y) {
        return onGameThread(() -> {
            int at = (y * width + x) * 4;
            return (pixels.get(at) & 0xff) << 16 | (pixels.get(at + 1) & 0xff) << 8 | (pixels.get(at + 2) & 0xff);
        });
    }

    /** A copy of the last frame drawn: RGBA bytes, rows from the top. */
    public byte[] frame() {
        return onGameThread(() -> {
            byte[] copy = new byte[width * height * 4];
            ByteBuffer view = pixels.duplicate();
            view.rewind();
            view.get(copy);
            return copy;
        });
    }

    /** Runs work on the game thread and waits for its result. */
    public <T> T onGameThread(Callable<T> work) {
        try {
            return gameThread.submit(work).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted while waiting for the game thread", e);
        } catch (ExecutionException e) {
            throw new IllegalStateException("the game thread failed", e.getCause());
        }
    }
}
