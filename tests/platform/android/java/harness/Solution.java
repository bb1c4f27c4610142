// A level's winning replay (res/solutions/Level_N.txt): one timed event a line,
// "T down X Y", "T move X Y", "T up X Y" or "T tap X Y" in design pixels; '#'
// starts a comment. The harness turns each into touches of the surface.
package harness;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

final class Solution {
    record Event(double time, String kind, double x, double y) {}

    private Solution() {}

    static List<Event> read(Path file) throws IOException {
        List<Event> out = new ArrayList<>();
        int n = 0;
        for (String raw : Files.readAllLines(file)) {
            ++n;
            String line = raw.replaceAll("#.*", "").trim();
            if (line.isEmpty()) continue;
            String[] w = line.split("\\s+");
            if (w.length != 4 || !List.of("down", "move", "up", "tap").contains(w[1]))
                throw new IllegalStateException(file + ":" + n + ": the harness replays only "
                        + "touches (down, move, up, tap X Y): " + raw);
            out.add(new Event(Double.parseDouble(w[0]), w[1], Double.parseDouble(w[2]),
                    Double.parseDouble(w[3])));
        }
        return out;
    }
}
