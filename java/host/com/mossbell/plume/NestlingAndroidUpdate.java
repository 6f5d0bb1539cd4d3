// The app's host class: the static methods the library calls for analytics,
// the rating dialogue, the photo gallery and random numbers. This stand-in
// records every call; an app sends the events to its analytics service, shows
// the store's rating dialogue and adds the picture to the device's gallery.
package com.mossbell.plume;

import java.util.Random;

public final class NestlingAndroidUpdate {
    private static final Random random = new Random(1);

    private NestlingAndroidUpdate() {}

    /** Seeds the numbers getRandomZerotoOne returns. */
    public static synchronized void seed(long seed) {
        random.setSeed(seed);
    }

    public static void SendAnalyticsInfo(String name) {
        HostCalls.record("SendAnalyticsInfo", name);
    }

    public static void ShowRatingDialogue(String title, String message, String accept, String later) {
        HostCalls.record("ShowRatingDialogue", title, message, accept, later);
    }

    public static void addImageToGallery(String path) {
        HostCalls.record("addImageToGallery", path);
    }

    public static float getRandomZerotoOne() {
        final float value;
        synchronized (NestlingAndroidUpdate.class) {
            value = random.nextFloat();
        }
        HostCalls.record("getRandomZerotoOne", Float.toString(value));
        return value;
    }
}
