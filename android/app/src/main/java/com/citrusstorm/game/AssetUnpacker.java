// The game reads its assets as files: the APK's copy of res/ is unpacked into
// the app's own storage once per installed version.
package com.citrusstorm.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

final class AssetUnpacker {
    /** The folders of res/ the game loads from. */
    private static final String[] ROOTS = {"Game"};

    private AssetUnpacker() {}

    /** Unpacks the assets unless this version's are there already; returns their folder. */
    static String unpack(Context context) throws IOException {
        File root = new File(context.getFilesDir(), "res");
        File stamp = new File(root, ".installed");
        String version = installedVersion(context);
        if (stamp.isFile() && readText(stamp).equals(version)) return root.getPath();
        // NOTE: done on the UI thread before the game starts; a few megabytes, once per update.
        deleteTree(root);
        AssetManager assets = context.getAssets();
        for (String r : ROOTS) copy(assets, r, new File(root, r));
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes(StandardCharsets.UTF_8));
        }
        return root.getPath();
    }

    // NOTE: java.io only: java.nio.file needs API 26 and the app runs from API 21.
    private static String readText(File f) throws IOException {
        try (InputStream in = new FileInputStream(f)) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            byte[] buffer = new byte[256];
            for (int n; (n = in.read(buffer)) > 0;) bytes.write(buffer, 0, n);
            return new String(bytes.toByteArray(), StandardCharsets.UTF_8);
        }
    }

    private static String installedVersion(Context context) throws IOException {
        try {
            // Changes with every install, also of a build with the same version code.
            return Long.toString(context.getPackageManager()
                            .getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            throw new IOException("the app's own package is not known", e);
        }
    }

    private static void copy(AssetManager assets, String path, File to) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
            for (String c : children) copy(assets, path + "/" + c, new File(to, c));
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null)
            for (File c : children) deleteTree(c);
        f.delete();
    }
}
