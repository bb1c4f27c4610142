// The command line of citrus-storm.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "platform/runner/Options.h"

using runner::parseOptions;

namespace {
// The program's name goes in first, as in a real argv, and before any pointer is taken, since
// inserting may move the strings. The pointers reach into args, which lives until the return. No
// null pointer follows the last one, so the parser has to go by the count.
engine::Result<runner::Options> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "citrus-storm");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}
}  // namespace

TEST(Options, ReadsEveryOption) {
    auto o =
        parse({"--headless", "--fps",     "30",   "--seconds", "2.5",  "--level",  "4", "--seed",
               "7",          "--records", "r.db", "--assets",  "a",    "--script", "s", "--trace",
               "t",          "--dump",    "d",    "--profile", "p.csv"});
    // ASSERT leaves the test here if parsing failed. The lines below read the parsed value and its
    // optional members, which exist only after success.
    ASSERT_TRUE(o) << o.error();
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->fps, 30);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->level, 4);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->records, "r.db");
    EXPECT_EQ(o->trace, "t");
    EXPECT_EQ(o->profile, "p.csv");
    EXPECT_FALSE(o->debugDraw);
    auto debug = parse({"--debug-draw"});
    ASSERT_TRUE(debug) << debug.error();
    EXPECT_TRUE(debug->debugDraw);
    // Parsed apart from the long line above because --screenshot is refused together with
    // --headless. The same holds for --window further down.
    auto shot = parse({"--screenshot", "p.png", "--screenshot-at", "1"});
    ASSERT_TRUE(shot) << shot.error();
    EXPECT_EQ(shot->screenshot, "p.png");
    EXPECT_DOUBLE_EQ(*shot->screenshotAt, 1);
    auto window = parse({"--window", "1600x900"});
    ASSERT_TRUE(window) << window.error();
    ASSERT_TRUE(window->window);
    EXPECT_EQ(window->window->width, 1600);
    EXPECT_EQ(window->window->height, 900);
    // A size that was not asked for stays unset instead of taking a default, so later code can
    // tell "not given" from "given".
    EXPECT_FALSE(shot->window);
}

TEST(Options, RefusesBadInputWithAMessageNamingTheOption) {
    // The first argument of each case labels a failure, so args must not be empty in this table.
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // The cases cover unknown names, missing, empty and malformed values, numbers out of range and
    // options that contradict each other. For --window, "1600x" and "x900" lack one side,
    // "1600x900x2" has one too many, and "10x10" is well formed but refused for its size.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--fps"}, "--fps"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "12x"}, "--fps"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--level", "25"}, "--level"},
        {{"--seed", "-3"}, "--seed"},
        {{"--trace"}, "--trace"},
        {{"--profile"}, "--profile needs a path"},
        {{"--screenshot-at", "2"}, "--screenshot"},
        {{"--headless", "--screenshot", "p.png"}, "--headless"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--records="}, "--records needs a path"},
        {{"--level=0"}, "--level"},
        {{"--fps="}, "--fps"},
        {{"--nothing=1"}, "--nothing"},
        {{"-v", "-q"}, "-v and -q"},
        {{"--window", "1600"}, "--window"},
        {{"--window", "1600x"}, "--window"},
        {{"--window", "x900"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "1600x900x2"}, "--window"},
        {{"--headless", "--window", "800x600"}, "--headless"},
        {{"-vq"}, "-v and -q"},  // grouped, the same contradiction
        {{"-hx"}, "unknown option -x"},
        {{"-l"}, "unknown option -l"},
        {{"level"}, "unexpected argument level"},
        {{"-"}, "unexpected argument -"},
        {{"--", "--level=2"}, "unexpected argument --level=2"},
        {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed"},
        {{"--headless", "--fullscreen"}, "--fullscreen has no window"},
        {{"--windowed", "--headless"}, "--windowed has no window"},
    };
    for (const auto& c : cases) {
        auto o = parse(c.args);
        EXPECT_FALSE(o) << c.args[0];
        // Looks for a part of the message anywhere in it, so a case pins down which option is
        // blamed and, where the mention is longer, also the reason given.
        EXPECT_NE(o.error().find(c.mention), std::string::npos) << o.error();
    }
}

TEST(Options, AValueMayBeAttachedWithAnEqualsSign) {
    // Attached and separate values are mixed on purpose: "--assets", "a" stands between two
    // attached ones and must take exactly one word, leaving --seed=7 to be read as an option.
    auto o = parse({"--level=4", "--records=r=1.db", "--seconds=2.5", "--assets", "a", "--seed=7",
                    "--screenshot=p.png", "--screenshot-at=1"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(*o->level, 4);
    EXPECT_EQ(o->records, "r=1.db") << "only the first '=' separates";
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->assets, "a");
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->screenshot, "p.png");
    EXPECT_DOUBLE_EQ(*o->screenshotAt, 1);
    // The next word is a value, even one that looks like an option.
    auto next = parse({"--records", "--level=3"});
    ASSERT_TRUE(next) << next.error();
    EXPECT_EQ(next->records, "--level=3");
    // The word "--level=3" was used up as the path for --records, so it must not be read a second
    // time as a level.
    EXPECT_FALSE(next->level);
}

TEST(Options, VerbosityAndVersion) {
    struct Case {
        std::vector<std::string> args;
        engine::LogLevel level;
    };
    // With no flag the level is Info. Each direction is tried in its short and its long form, and
    // --headless beside --quiet shows that an unrelated option leaves the level alone.
    const Case cases[] = {
        {{}, engine::LogLevel::Info},
        {{"-v"}, engine::LogLevel::Debug},
        {{"--verbose"}, engine::LogLevel::Debug},
        {{"-q"}, engine::LogLevel::Warning},
        {{"--quiet", "--headless"}, engine::LogLevel::Warning},
    };
    for (const auto& c : cases) {
        auto o = parse(c.args);
        ASSERT_TRUE(o) << o.error();
        EXPECT_EQ(o->logLevel, c.level) << testing::PrintToString(c.args);
        EXPECT_FALSE(o->version);
    }
    auto v = parse({"--version"});
    ASSERT_TRUE(v) << v.error();
    EXPECT_TRUE(v->version);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with these words. Anything else gives npos.
    EXPECT_EQ(runner::versionText().rfind("citrus-storm ", 0), 0u) << runner::versionText();
}

TEST(Options, ShortOptionsGroupAndTwoDashesEndTheOptions) {
    // Help and level are checked together, because a group such as -hv has to set both: the parser
    // may not stop at the h and drop the letter after it.
    struct Case {
        std::vector<std::string> args;
        bool help;
        engine::LogLevel level;
    };
    const Case cases[] = {
        {{"-h"}, true, engine::LogLevel::Info},
        {{"-hv"}, true, engine::LogLevel::Debug},
        {{"-qh"}, true, engine::LogLevel::Warning},
        {{"-v", "--"}, false, engine::LogLevel::Debug},  // nothing after: fine
        {{"--"}, false, engine::LogLevel::Info},
    };
    for (const auto& c : cases) {
        auto o = parse(c.args);
        ASSERT_TRUE(o) << testing::PrintToString(c.args) << ": " << o.error();
        EXPECT_EQ(o->help, c.help) << testing::PrintToString(c.args);
        EXPECT_EQ(o->logLevel, c.level) << testing::PrintToString(c.args);
    }
}

TEST(Options, FullScreenOrWindowedOverridesWhatWasRemembered) {
    // fullScreen has three states. Unset means that neither option was given and the remembered
    // mode stands, which a plain bool could not tell apart from --windowed.
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> fullScreen;
    };
    // Giving the same option twice is accepted, whereas --fullscreen with --windowed is among the
    // refused cases above. A window size may go along with --windowed.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--fullscreen"}, true},
        {{"--windowed", "--window", "900x700"}, false},
        {{"--fullscreen", "--fullscreen"}, true},
    };
    for (const auto& c : cases) {
        auto o = parse(c.args);
        ASSERT_TRUE(o) << o.error();
        EXPECT_EQ(o->fullScreen, c.fullScreen) << testing::PrintToString(c.args);
    }
}

TEST(Options, TheHelpFitsEightyColumnsAndNamesEveryOptionAndKey) {
    std::string help = runner::usage();
    std::istringstream lines(help);
    // Counts from 0, so the number in a failure message is one less than the line's place in the
    // text. After the loop it is the number of lines.
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n)
        EXPECT_LT(line.size(), 80u) << "line " << n << ": " << line;
    // An empty or very short text would pass the width check without effort, so a least length is
    // asked for as well.
    EXPECT_GT(n, 20);
    // The lone "--" is searched for with a space on each side, as the bare dashes would be found
    // at the front of every long option.
    for (const char* word : {"-h, --help",
                             "--version",
                             "-v, --verbose",
                             "-q, --quiet",
                             "--level",
                             "--fullscreen",
                             "--windowed",
                             "--window",
                             "--records",
                             "--assets",
                             "--headless",
                             "--fps",
                             "--seconds",
                             "--seed",
                             "--script",
                             "--trace",
                             "--dump",
                             "--screenshot",
                             "--screenshot-at",
                             "--debug-draw",
                             "--profile",
                             " -- ",
                             "F11",
                             "F12",
                             "F3",
                             "Escape",
                             "P pause",
                             "M sound",
                             "Gamepad",
                             "Exit status",
                             "1 a failure",
                             "2 a bad command line"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}
