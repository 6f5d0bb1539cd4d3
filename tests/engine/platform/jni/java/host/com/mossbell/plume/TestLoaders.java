// Builds class loaders over directories that are not on the class path. They
// delegate to the boot loader only, so they do not see the class path either.
package com.mossbell.plume;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

public final class TestLoaders {
    private TestLoaders() {}

    public static ClassLoader over(String directory) throws Exception {
        return new URLClassLoader(new URL[] {new File(directory).toURI().toURL()}, null);
    }
}
