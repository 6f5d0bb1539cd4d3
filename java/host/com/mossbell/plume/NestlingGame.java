// The game library's native methods. All of them but nativeCreate must be
// called on the thread that created the game (the game thread); from any
// other thread, or from inside a host method the library is calling, they do
// nothing and return false.
package com.mossbell.plume;

import java.nio.ByteBuffer;

public final class NestlingGame {
    private NestlingGame() {}

    /** Loads libnestling.so from the library path, or from a file when one is given. */
    public static void load(String file) {
        if (file == null) {
            System.loadLibrary("nestling");
        } else {
            System.load(file);
        }
    }

    /**
     * Starts the game: the pictures and sounds are read from assetRoot, the stored
     * settings live in dataDir, the view is width x height pixels. The splash
     * screen runs. False when a game is already running or the values are bad.
     */
    public static native boolean nativeCreate(String assetRoot, String dataDir, int width, int height);

    /** One frame of game time (1/60 s): touches given since the last frame are handled first. */
    public static native boolean nativeFrame();

    /**
     * Draws the running screen into a direct buffer of at least width x height x 4
     * bytes: red, green, blue and alpha (always 255) per pixel, rows from the top.
     */
    public static native boolean nativeDraw(ByteBuffer pixels);

    /** The view changed size. */
    public static native boolean nativeResize(int width, int height);

    /**
     * Touches in view pixels (origin top-left), all of one event: ids[i] is at
     * (xs[i], ys[i]). 1 to 32 touches; delivered at the next frame.
     */
    public static native boolean nativeTouchesBegan(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeTouchesEnded(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    /** The app goes to the background: frames stop, the music and sound effects pause. */
    public static native boolean nativePause();

    /** The app is back: frames run again, the music and sound effects resume. */
    public static native boolean nativeResume();

    /** Ends the game and frees what it holds; a later nativeCreate starts afresh. */
    public static native boolean nativeShutdown();
}
