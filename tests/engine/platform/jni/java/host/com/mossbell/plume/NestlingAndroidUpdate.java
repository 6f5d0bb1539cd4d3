// Test double of the host class: records what native code passes in.
package com.mossbell.plume;

public final class NestlingAndroidUpdate {
    public static String lastAnalytics;
    public static int analyticsCalls;
    public static String[] lastRating;
    public static String lastGalleryPath;
    public static float nextRandom = 0.5f;

    private NestlingAndroidUpdate() {}

    public static void SendAnalyticsInfo(String name) {
        lastAnalytics = name;
        analyticsCalls++;
    }

    public static void ShowRatingDialogue(String title, String message, String accept, String later) {
        lastRating = new String[] {title, message, accept, later};
    }

    public static void addImageToGallery(String path) {
        lastGalleryPath = path;
    }

    public static float getRandomZerotoOne() {
        return nextRandom;
    }

    // Host methods that fail, for the native side's exception handling.
    public static void failingCall(String reason) {
        throw new IllegalStateException(reason);
    }

    public static float failingRandom() {
        throw new ArithmeticException("no random number today");
    }
}
