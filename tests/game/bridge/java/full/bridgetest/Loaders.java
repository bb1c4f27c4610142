// Class loaders for the bridge tests: one that sees only a given folder of classes.
package bridgetest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

public class Loaders {
    public static ClassLoader onlyFolder(String folder) throws Exception {
        return new URLClassLoader(new URL[] {new File(folder).toURI().toURL()}, null);
    }
}
