// Runs the built game headless, as a player's machine would, and reads what it wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// The text in err is not only the error stream: --help's text is looked for in it too. Tests that
// must tell the two streams apart redirect one of them inside a brace group in the command, so
// that a redirection placed after the whole command cannot undo the inner one.
struct RunResult {
    int code;
    std::string err;
};

// The arguments are pasted into a shell command as they stand, with no quoting. The shell splits
// them at spaces, so a path put in args must hold no space or shell character.
RunResult runGame(const std::string& args) {
    RunResult r{0, ""};
    r.code = testing_support::runCommand(std::string(CITRUS_STORM_BIN) + " " + args, r.err);
    return r;
}

// A file that is missing or cannot be opened reads as an empty string, with no error. Tests that
// compare two files, or expect an empty one, have to rule that case out by other means.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// GoogleTest builds a new fixture object for each test, so each has its own scratch member. Within
// one test the runs share it: a second run given the same r.db finds what the first one left
// there.
class HeadlessRun : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch.path(name); }
    testing_support::ScratchDir scratch{"citrus-run"};
};

}  // namespace

TEST_F(HeadlessRun, AFewSecondsWriteAValidTraceEndingWithEnd) {
    RunResult r = runGame("--headless --seconds 3 --seed 1 --records " + path("r.db") +
                          " --trace " + path("t.jsonl") + " --dump " + path("d.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    // The trace holds one JSON object on each line, so it is read line by line and each line is
    // parsed by itself.
    std::istringstream lines(slurp(path("t.jsonl")));
    std::string line, last;
    int count = 0;
    // Starting from 0 also refuses a negative time on the first line. Later lines may repeat a
    // time but not go back.
    double previous = 0;
    bool sawScene = false;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);  // throws on invalid JSON
        ASSERT_TRUE(j.contains("t") && j.contains("ev")) << line;
        EXPECT_GE(j["t"].get<double>(), previous);
        previous = j["t"].get<double>();
        sawScene |= j["ev"] == "scene";
        // Overwritten on each pass, so after the loop it names the event of the final line. An
        // empty trace leaves it empty and fails the check for "end".
        last = j["ev"];
        ++count;
    }
    EXPECT_TRUE(sawScene);
    EXPECT_EQ(last, "end");
    EXPECT_GE(count, 2);
    auto dump = nlohmann::json::parse(slurp(path("d.json")));
    EXPECT_TRUE(dump.contains("world"));
    EXPECT_TRUE(dump.contains("nodes"));
}

TEST_F(HeadlessRun, TwoRunsWithTheSameSeedAndScriptWriteTheSameTrace) {
    // Both events fall inside the two seconds that are run, so the comparison covers input as well
    // as idle frames.
    std::ofstream(path("s.txt")) << "0.5 tap 568 320\n1.0 key back\n";
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        // The second run must start without records, as the first did. Records kept from the first
        // run would be a difference between the two that neither the seed nor the script accounts
        // for.
        fs::remove(path("r.db"));
        RunResult r = runGame("--headless --seconds 2 --seed 42 --script " + path("s.txt") +
                              " --records " + path("r.db") + " --trace " + path(name));
        ASSERT_EQ(r.code, 0) << r.err;
    }
    std::string a = slurp(path("a.jsonl")), b = slurp(path("b.jsonl"));
    // Two traces that were never written would both read as empty strings and compare equal, so
    // one of them must be shown to have content.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(HeadlessRun, BadInputGivesOneLineAndExitCodeTwo) {
    // The first line is valid in this file and the next, so the ":2:" expected in the message
    // shows that lines are counted from 1 and that the bad one is named, not merely the file.
    std::ofstream(path("bad.txt")) << "0.5 tap 1 1\n1.0 dance\n";
    // 1e39 is a well-formed number but lies above the largest float, about 3.4e38, so it has to be
    // refused for its size and not its spelling.
    std::ofstream(path("far.txt")) << "0.5 tap 1 1\n1.0 move 1e39 5\n";
    fs::create_directories(path("folder"));
    // Here mention is a part of the message, not the whole of it. It names the option or file at
    // fault, so the wording around it can change without breaking the test.
    struct Case {
        std::string args, mention;
    };
    const Case cases[] = {
        {"--headless --bogus", "--bogus"},
        {"--headless --script " + path("missing.txt"), "missing.txt"},
        {"--headless --script " + path("bad.txt"), "bad.txt:2:"},
        {"--headless --assets " + path("nowhere"), "nowhere"},
        {"--headless --script " + path("far.txt"), "far.txt:2:"},
        {"--headless --script " + path("folder"), "folder: is a folder"},
        {"--headless --script /dev/zero", "is not a regular file"},  // grew without bound
        {"--headless --assets " + path("folder"), "not the game's assets"},
    };
    for (const auto& c : cases) {
        // The short running time and the scratch records are added to every case, so a bad input
        // that was accepted by mistake would end after a second instead of playing on.
        RunResult r = runGame(c.args + " --seconds 1 --records " + path("r.db"));
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    }
}

TEST_F(HeadlessRun, AProfileHasALineForEveryFrameWhosePartsAddUpToTheFrame) {
    // One second of level 2 at 30 frames a second: frames 0 to 30, each with its game
    // time, the world's bodies and a split of the frame's time into parts that are
    // never negative and never more than the frame. Speed itself is not judged here.
    RunResult r = runGame("--headless --level 2 --fps 30 --seconds 1 --seed 1 --records " +
                          path("r.db") + " --profile " + path("p.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(slurp(path("p.csv")));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The order matters as much as the names, because the checks below pick cells by number: 3 to
    // 10 are the parts from step_us to release_us, 11 is the whole frame, 12 the presenting and 13
    // the end time.
    const std::vector<std::string> header = {
        "frame",   "t",        "bodies",   "step_us",    "level_rest_us", "actions_us", "timers_us",
        "draw_us", "input_us", "scene_us", "release_us", "frame_us",      "present_us", "end_ns"};
    // A comma at the very end of a line adds no empty cell, since getline finds nothing after it.
    // A row whose last value is missing therefore comes out one cell short and fails the size
    // check.
    auto split = [](const std::string& s) {
        std::vector<std::string> out;
        std::stringstream ss(s);
        for (std::string cell; std::getline(ss, cell, ',');) out.push_back(cell);
        return out;
    };
    ASSERT_EQ(split(line), header);
    int frames = 0;
    // The -1 cannot be mistaken for a measured time: if the file had no frames, firstStep would
    // stay -1 and fail the comparison with 0.
    double steps = 0, firstStep = -1;
    long long lastEnd = 0;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        auto cells = split(line);
        // This must stop the test, because the lines below index up to cell 13 without a further
        // check.
        ASSERT_EQ(cells.size(), header.size());
        EXPECT_EQ(std::stoi(cells[0]), frames);
        // Game time follows from the frame number and not from the clock: frame 15 at 30 frames a
        // second is at 0.5. The margin leaves room for the digits lost in printing.
        EXPECT_NEAR(std::stod(cells[1]), frames / 30.0, 1e-5);
        EXPECT_GT(std::stoi(cells[2]), 0) << "level 2 has bodies";
        double parts = 0;
        for (size_t i = 3; i <= 10; ++i) {
            EXPECT_GE(std::stod(cells[i]), 0) << header[i];
            parts += std::stod(cells[i]);
        }
        // Rounding to 0.01 can shift each value by 0.005, so eight parts and the frame together
        // may be off by 0.045. The margin of 0.1 covers that.
        EXPECT_LE(parts, std::stod(cells[11]) + 0.1);  // printed to 0.01 us each
        EXPECT_EQ(std::stod(cells[12]), 0) << "nothing is shown headless";
        // Each end time must be later than the one before, and equal ones fail. With lastEnd at 0,
        // the first must be positive.
        EXPECT_GT(std::stoll(cells[13]), lastEnd);
        lastEnd = std::stoll(cells[13]);
        if (frames == 0) firstStep = std::stod(cells[3]);
        steps += std::stod(cells[3]);
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    // The level's update (which steps the world) was scheduled in the first frame and
    // runs from the second on: no step in the first, steps afterwards. (Box2D times
    // its step to the microsecond, so a step of resting bodies may read 0.)
    EXPECT_EQ(firstStep, 0);
    // Only the sum is checked, since a single frame may honestly read 0.
    EXPECT_GT(steps, 0);
}

TEST_F(HeadlessRun, OutputThatCannotBeWrittenIsOneLineAndExitCodeOne) {
    // A failure while running, not a bad command line.
    const std::vector<std::string> options = {"--trace /dev/full", "--dump /dev/full",
                                              "--profile /dev/full",
                                              "--profile " + path("no/such/folder/p.csv")};
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        RunResult r = runGame(std::string("--headless --seconds 0.5 --records ") + path("r.db") +
                              " " + option);
        EXPECT_EQ(r.code, 1) << r.err;
        // Takes the path after the option's space: "--trace /dev/full" gives "/dev/full". The
        // message is then recognised by that path.
        const std::string file = option.substr(option.find(' ') + 1);
        int lines = 0;
        // Counts how often the path occurs in the output, moving on one character after each find.
        // A failure reported twice, say once at writing and again at closing, would give 2.
        for (size_t at = r.err.find(file); at != std::string::npos; at = r.err.find(file, at + 1))
            ++lines;
        EXPECT_EQ(lines, 1) << r.err;
    }
}

TEST_F(HeadlessRun, AScreenshotThatCannotBeTakenIsOneLineExitCodeOneAndHarmsNothing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "a screenshot needs a display";
    fs::create_symlink("/dev/full", path("full.png"));  // once deleted by the failed write
    // The first case asks for a picture at 5 seconds in a run that stops after 0.5, so its moment
    // never comes. The second reaches its moment at 0.2 but is given a link to a device as its
    // target.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--screenshot " + path("late.png") + " --screenshot-at 5 --seconds 0.5",
         "the run ended before"},
        {"--screenshot " + path("full.png") + " --screenshot-at 0.2 --seconds 0.5",
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = runGame(c.args + " --records " + path("r.db"));
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // is_symlink looks at the link itself, while exists would follow it to /dev/full. The check
    // therefore shows that the link was neither removed nor replaced by a picture.
    EXPECT_TRUE(fs::is_symlink(path("full.png")));
    EXPECT_FALSE(fs::exists(path("late.png")));
}

TEST_F(HeadlessRun, HelpListsTheOptions) {
    RunResult r = runGame("--help");
    EXPECT_EQ(r.code, 0);
    RunResult h = runGame("-h");
    EXPECT_EQ(h.code, 0);
    // The short and the long form must give the same text to the byte, so the search for option
    // names below needs to look at only one of them.
    EXPECT_EQ(h.err, r.err);
    for (const char* o :
         {"--headless", "--fps", "--seconds", "--level", "--seed", "--records", "--assets",
          "--script", "--trace", "--dump", "--screenshot", "--version", "--verbose", "--quiet"})
        EXPECT_NE(r.err.find(o), std::string::npos) << o;
}

TEST_F(HeadlessRun, WithNoDisplayTheWindowedGameSaysSoAndExitsTwo) {
    // SDL would otherwise pick a driver that draws where nobody sees.
    std::string out;
    // SDL_VIDEODRIVER is removed along with the two display variables, because a driver named
    // there would take the place of SDL's own choice and the run might find something to draw on.
    int code = testing_support::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                               std::string(CITRUS_STORM_BIN) +
                                               " --seconds 1 --records " + path("r.db"),
                                           out);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("cannot open a window (no display); use --headless"), std::string::npos)
        << out;
    // Headless needs none.
    code = testing_support::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                           std::string(CITRUS_STORM_BIN) +
                                           " --headless --seconds 0.1 --records " + path("r.db"),
                                       out);
    EXPECT_EQ(code, 0) << out;
}

TEST_F(HeadlessRun, VersionAndHelpToAFullOutputFail) {
    for (const char* option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        std::string out;
        // Writes to /dev/full fail as on a full disk. Only standard output is sent there, so the
        // complaint has to arrive by the error stream to be found in out.
        int code = testing_support::runCommand(
            "{ " + std::string(CITRUS_STORM_BIN) + " " + option + " >/dev/full; }", out);
        EXPECT_EQ(code, 1);
        EXPECT_NE(out.find("cannot write to the standard output"), std::string::npos) << out;
    }
}

TEST_F(HeadlessRun, RecordsThatAreNoRegularFileAreRefusedAndNothingIsLeftBeside) {
    // The path given is a link in the scratch folder, so the game must look at what it leads to, a
    // device, and not at the link's own name.
    fs::create_symlink("/dev/null", path("device.db"));
    RunResult r = runGame("--headless --seconds 0.5 --records " + path("device.db"));
    EXPECT_EQ(r.code, 0) << r.err;  // played with its records in memory
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
    // SQLite names its rollback journal after the database with "-journal" added, so this is the
    // file that would show up beside the link had the device been opened and written as a
    // database.
    EXPECT_FALSE(fs::exists(path("device.db-journal")));
    EXPECT_TRUE(fs::is_symlink(path("device.db")));
}

TEST_F(HeadlessRun, VersionGoesToStdout) {
    std::string out;
    // The error stream goes to a file of its own inside the braces, which leaves only standard
    // output in out and allows an exact comparison.
    int code = testing_support::runCommand(
        "{ " + std::string(CITRUS_STORM_BIN) + " --version 2>" + path("err.txt") + "; }", out);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, std::string("citrus-storm ") + CITRUS_VERSION + "\n");
    EXPECT_EQ(slurp(path("err.txt")), "");
}

TEST_F(HeadlessRun, LogLinesGoToStderrAtTheLevelAsked) {
    // A script line naming no button gives one error line; the start line is debug.
    std::ofstream(path("s.txt")) << "0.1 button btnNowhere\n";
    const std::string start = std::string("debug: [main] Citrus Storm ") + CITRUS_VERSION;
    struct Case {
        const char* flag;
        bool showsStart;
    };
    // The start line shows only with -v, while the script's error must show in all three cases,
    // --quiet included.
    const Case cases[] = {{"", false}, {"-v", true}, {"--quiet", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        std::string out;
        std::string command = std::string(CITRUS_STORM_BIN) + " " + c.flag +
                              " --headless --seconds 0.5 --records=" + path("r.db") +
                              " --script=" + path("s.txt");
        int code =
            testing_support::runCommand("{ " + command + " 2>" + path("err.txt") + "; }", out);
        // A script line that names an unknown button is well formed, so it is reported when its
        // time comes and the run still ends with success. A line that cannot be parsed ends with
        // code 2 instead.
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out, "") << "nothing on stdout";
        std::string err = slurp(path("err.txt"));
        EXPECT_EQ(err.find(start) != std::string::npos, c.showsStart) << err;
        const std::string error = "error: [script] " + path("s.txt") + ":1: no button";
        size_t at = err.find(error);
        ASSERT_NE(at, std::string::npos) << err;
        // The second search begins one character after the first find, so it can only meet another
        // copy of the message. An error repeated on every frame would be caught here.
        EXPECT_EQ(err.find(error, at + 1), std::string::npos) << "one line only: " << err;
    }
}

TEST_F(HeadlessRun, DebugDrawOnTheCommandLineIsOnInEachLevelUntilF3) {
    // The key comes at 1.0 and the run lasts 1.5 seconds, so the dump shows the state after F3 had
    // time to act.
    std::ofstream(path("s.txt")) << "1.0 key f3\n";
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "F3 pressed" : "as started");
        // The script is handed over only in the second round. The two runs differ in nothing else
        // on the command line, so a changed debugDraw comes from the key.
        RunResult r = runGame("--headless --level 2 --debug-draw --seconds 1.5 --records " +
                              path("r.db") + " --dump " + path("d.json") +
                              (pressed ? " --script " + path("s.txt") : std::string()));
        ASSERT_EQ(r.code, 0) << r.err;
        auto dump = nlohmann::json::parse(slurp(path("d.json")));
        EXPECT_EQ(dump["scene"]["debugDraw"], !pressed);
    }
}
