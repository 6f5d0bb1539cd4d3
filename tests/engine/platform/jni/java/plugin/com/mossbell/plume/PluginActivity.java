// An activity class that only a dedicated class loader can see, as app
// classes are on a phone when looked up from a native thread.
package com.mossbell.plume;

public final class PluginActivity {
    public static String lastUrl;

    private PluginActivity() {}

    public static void openURL(String url) {
        lastUrl = url;
    }
}
