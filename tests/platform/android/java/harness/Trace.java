// A run's trace file, one JSON object a line, read as the game writes it (each
// line is flushed). Fields are found by their text: the game writes them compactly.
package harness;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

final class Trace {
    private static final Pattern TIME = Pattern.compile("^\\{\"t\":([-0-9.eE]+),");
    private final Path path;

    Trace(Path path) { this.path = path; }

    Path path() { return path; }

    List<String> lines() {
        try {
            return Files.exists(path) ? Files.readAllLines(path) : List.of();
        } catch (IOException e) {
            throw new IllegalStateException("cannot read " + path, e);
        }
    }

    /** The lines of event ev that carry every "key":value pair given (values as written). */
    List<String> events(String ev, String... pairs) {
        List<String> out = new ArrayList<>();
        for (String line : lines()) {
            if (!line.contains("\"ev\":\"" + ev + "\"")) continue;
            boolean all = true;
            for (int i = 0; i + 1 < pairs.length; i += 2)
                all &= line.contains("\"" + pairs[i] + "\":" + pairs[i + 1]);
            if (all) out.add(line);
        }
        return out;
    }

    /** The value of a string field of a line ("" when missing). */
    static String field(String line, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":\"([^\"]*)\"").matcher(line);
        return m.find() ? m.group(1) : "";
    }

    /** The game time of a line. */
    static double time(String line) {
        Matcher m = TIME.matcher(line);
        if (!m.find()) throw new IllegalStateException("a trace line without its time: " + line);
        return Double.parseDouble(m.group(1));
    }

    /** A JSON string as the trace writes it. */
    static String text(String s) { return "\"" + s + "\""; }
}
