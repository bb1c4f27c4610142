// The command line of citrus-storm. These options are a contract: tests and
// tools drive the game with them.
#include "platform/runner/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/formats/Numbers.h"

#ifndef CITRUS_VERSION
// Turns the command line into an Options value or a one-line error, and holds the texts for --help
// and --version. parseOptions() walks argv once, matching each word to a flag or to an option with
// a value, and the small parsers above it check numbers and window sizes. Rules that involve two
// options are checked only after the walk, so the order of the words does not matter to them. The
// first error ends the parse and no partly filled Options gets out.
#define CITRUS_VERSION "unknown"
#endif

namespace runner {
namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // The readers' parser: locale-independent, and the same in the browser build.
        auto v = engine::formats::parseDecimal(text);
        if (v) out = T(*v);
        return v.has_value();
    } else {
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end pointer is checked as well: "60x" reads 60 but is refused. A number too large for T
        // sets r.ec, and an unsigned T takes no minus sign.
        auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        return r.ec == std::errc() && r.ptr == text.data() + text.size();
    }
}

// "WxH" with both sides from 64 to 8192.
bool parseWindowSize(std::string_view text, WindowSize& out) {
    // The first 'x' splits the text: "1136x640" gives "1136" and "640". In "800x600x2" the second
    // part is "600x2", which parseNumber() refuses.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    WindowSize size;
    if (!parseNumber(text.substr(0, x), size.width) ||
        !parseNumber(text.substr(x + 1), size.height))
        return false;
    if (size.width < 64 || size.height < 64 || size.width > 8192 || size.height > 8192)
        return false;
    // Written only once both sides have passed, so a refused size leaves the caller's value as it
    // was.
    out = size;
    return true;
}

}  // namespace

// The limits and defaults in this text are typed by hand and not taken from parseOptions() or
// Options. A change to the level range, the default of 60 for --fps or an option's name has to be
// made in both places.
std::string usage() {
    // NOTE: every line stays within 79 columns (a terminal of 80); the manual page
    // (citrus-storm.6) carries the same options, keys and exit statuses.
    return "usage: citrus-storm [options]\n"
           "A value follows its option as the next word or after '=' (--level=2); short\n"
           "options group (-hv); -- ends the options.\n"
           "\n"
           "  -h, --help          print this text and exit\n"
           "      --version       print the game's version and exit\n"
           "  -v, --verbose       log debug lines too\n"
           "  -q, --quiet         log only errors and warnings (always on stderr)\n"
           "      --level N       start straight in level N (1 to 24)\n"
           "      --fullscreen    open in full screen (remembered for the next start)\n"
           "      --windowed      open in a window (remembered for the next start)\n"
           "      --window WxH    open the window at W x H pixels (default: the last\n"
           "                      size, else 1136x640); screenshots are then that size\n"
           "      --records PATH  the records file (default\n"
           "                      $XDG_DATA_HOME/citrus-storm/records.sqlite3)\n"
           "      --assets DIR    the asset folder (default: ../share/citrus-storm beside\n"
           "                      the program, or the source tree's res/ in a build)\n"
           "      --headless      no window and no sound; a virtual clock at --fps\n"
           "      --fps N         frame time 1/N seconds (default 60)\n"
           "      --seconds S     stop after S seconds of game time and exit 0\n"
           "      --seed N        seed the game's random generators\n"
           "      --script FILE   timed input, one event a line: T down|move|up|tap X Y,\n"
           "                      T button NAME, T key back|p|m|f3, T background,\n"
           "                      T foreground (T in seconds, X Y in design pixels)\n"
           "      --trace FILE    write one JSON event a line\n"
           "      --dump FILE     write a JSON snapshot of the world and screen at the end\n"
           "      --screenshot FILE    write the screen as a PNG ...\n"
           "      --screenshot-at T    ... after the frame at game time T (default 0)\n"
           "      --debug-draw    outline the physics bodies and joints (F3 switches it)\n"
           "      --profile FILE  write where each frame's time went, a CSV line a frame\n"
           "\n"
           "Keys: mouse left button = the finger (drag the held object, lift to drop);\n"
           "  P pause and go on; M sound off and on; F3 physics outlines; F11 full\n"
           "  screen; F12 screenshot into your pictures folder; Escape back (quits on\n"
           "  the home screen).\n"
           "Gamepad: left stick or d-pad move the held object, A drops it, Y spends a\n"
           "  hat, B back, Start pause; on menus the d-pad (or a flick of the stick)\n"
           "  picks a button, A presses it.\n"
           "\n"
           "Exit status: 0 done; 1 a failure while running (an output that cannot be\n"
           "  written, the game could not start); 2 a bad command line (an unknown\n"
           "  option or value, an input that cannot be read, no display to open).\n";
}

std::string versionText() {
    return std::string("citrus-storm ") + CITRUS_VERSION + "\n";
}

// Starts at argv[1], since argv[0] is the program's name. An option given twice keeps its last
// value: --level 2 --level 5 starts in level 5.
engine::Result<Options> parseOptions(int argc, char** argv) {
    using R = engine::Result<Options>;
    Options o;
    bool verbose = false, quiet = false;
    bool fullScreen = false, windowed = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            // Options end here; the game takes no other words.
            if (i + 1 < argc)
                return R::failure("unexpected argument " + std::string(argv[i + 1]) +
                                  " (citrus-storm takes options only; see --help)");
            break;
        }
        // A lone "-" is too short for this branch and falls through to the stray word check below.
        // In a group each letter is judged by itself, so -hx fails with "unknown option -x".
        if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-') {
            // Short options, alone or grouped (-hv); none of them takes a value.
            for (char c : arg.substr(1)) {
                if (c == 'h')
                    o.help = true;
                else if (c == 'v')
                    verbose = true;
                else if (c == 'q')
                    quiet = true;
                else
                    return R::failure(std::string("unknown option -") + c + " (see --help)");
            }
            continue;
        }
        if (arg.substr(0, 2) != "--")
            return R::failure("unexpected argument " + std::string(arg) +
                              " (citrus-storm takes options only; see --help)");
        // "--name=value" is "--name value" in one word.
        std::optional<std::string_view> attached;
        // Only the first '=' splits, so a value may hold more of them: --trace=a=b gives the path
        // "a=b". The name is cut out of arg because the comparisons below need it bare. "--trace="
        // leaves an attached but empty value, which is not the same as none.
        if (size_t eq = arg.find('='); eq != std::string_view::npos) {
            attached = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        bool tookValue = false;
        // Fetches the option's value: the attached one if there is one, else the next word. Moving
        // i past that word keeps the loop from reading it as an option. The word is taken whatever
        // it looks like, so --level -3 reaches the range check and gets the message about levels.
        auto value = [&](std::string_view& out) {
            tookValue = true;
            if (attached) {
                out = *attached;
                return true;
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help") {
            // Only sets a flag; the rest of the line is still read, so --help --level 99 fails on
            // the level.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            fullScreen = true;
        } else if (arg == "--windowed") {
            windowed = true;
        } else if (arg == "--debug-draw") {
            o.debugDraw = true;
        } else if (arg == "--fps") {
            // Parsing straight into o.fps is fine because a failure discards the whole of o. The
            // target is an int, so 59.94 is refused at the dot.
            if (!value(v) || !parseNumber(v, o.fps) || o.fps <= 0 || o.fps > 1000)
                return R::failure("--fps needs a whole number from 1 to 1000");
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || s < 0)
                return R::failure("--seconds needs a number of seconds, 0 or more");
            o.seconds = s;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > 24)
                return R::failure("--level needs a level number from 1 to 24");
            o.level = n;
        } else if (arg == "--seed") {
            // Parsed as uint32_t so that 4294967295 fits. A seed of 0 is still a given seed, which
            // the optional keeps apart from none.
            uint32_t n = 0;
            if (!value(v) || !parseNumber(v, n))
                return R::failure("--seed needs a whole number from 0 to 4294967295");
            o.seed = n;
        } else if (arg == "--screenshot-at") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || s < 0)
                return R::failure("--screenshot-at needs a game time in seconds");
            o.screenshotAt = s;
        } else if (arg == "--window") {
            WindowSize size;
            if (!value(v) || !parseWindowSize(v, size))
                return R::failure("--window needs a size WxH, each side from 64 to 8192");
            o.window = size;
        } else if (arg == "--records" || arg == "--assets" || arg == "--script" ||
                   arg == "--trace" || arg == "--dump" || arg == "--screenshot" ||
                   arg == "--profile") {
            // An empty path is refused because an empty string in Options stands for a path not
            // given, as the screenshot checks below show.
            if (!value(v) || v.empty()) return R::failure(std::string(arg) + " needs a path");
            // Picks the member that takes the path. The last branch has no test of its own, so an
            // option added to the condition above but not here would end up in o.screenshot.
            std::string& slot = arg == "--records"   ? o.records
                                : arg == "--assets"  ? o.assets
                                : arg == "--script"  ? o.script
                                : arg == "--trace"   ? o.trace
                                : arg == "--dump"    ? o.dump
                                : arg == "--profile" ? o.profile
                                                     : o.screenshot;
            slot = std::string(v);
        } else {
            return R::failure("unknown option " + std::string(arg) + " (see --help)");
        }
        // Flags do not call value(), so an attached value is still unused here: --headless=1 fails
        // instead of dropping the 1 in silence.
        if (attached && !tookValue) return R::failure(std::string(arg) + " takes no value");
    }
    if (verbose && quiet) return R::failure("-v and -q contradict each other; give one");
    if (fullScreen && windowed)
        return R::failure("--fullscreen and --windowed contradict each other; give one");
    // Three states are kept: true, false, and unset when neither flag came.
    if (fullScreen) o.fullScreen = true;
    if (windowed) o.fullScreen = false;
    if (verbose) o.logLevel = engine::LogLevel::Debug;
    if (quiet) o.logLevel = engine::LogLevel::Warning;
    if (o.screenshotAt && o.screenshot.empty())
        return R::failure("--screenshot-at needs --screenshot FILE");
    if (!o.screenshot.empty() && o.headless)
        return R::failure(
            "--screenshot needs a window (run without --headless, e.g. under xvfb-run)");
    if (o.window && o.headless) return R::failure("--window has no window to size with --headless");
    // Tests whether a choice was made, not which one, so --windowed is refused with --headless as
    // well; the value only picks the name for the message.
    if (o.fullScreen && o.headless)
        return R::failure(std::string(*o.fullScreen ? "--fullscreen" : "--windowed") +
                          " has no window with --headless");
    // From here on a screenshot path comes with a time, and a time with a path, since the check
    // above refused a time alone.
    if (!o.screenshot.empty() && !o.screenshotAt) o.screenshotAt = 0;
    return R::success(o);
}

}  // namespace runner
