// The window the game reopens with: what was remembered, overridden by the
// command line; and the folder and name of an F12 screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "platform/runner/PicturesFolder.h"
#include "platform/runner/WindowSettings.h"
#include "support/GameProcess.h"

using runner::Options;
using runner::PicturesFolder;
using runner::WindowSettings;
namespace fs = std::filesystem;

namespace {

// Puts all three members into one string, such as "1280x800 full", so a failed comparison prints
// readable settings.
std::string str(const WindowSettings& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) +
           (s.fullScreen ? " full" : " window");
}

TEST(WindowSettings, TheCommandLineWinsOverWhatWasRemembered) {
    // Full screen is remembered as on, so a case that ends in "window" shows that the command line
    // turned it off.
    const WindowSettings remembered{1280, 800, true};
    Options none, sized, full, windowed, sizedFull;
    sized.window = runner::WindowSize{900, 700};
    full.fullScreen = true;
    windowed.fullScreen = false;
    sizedFull.window = runner::WindowSize{900, 700};
    sizedFull.fullScreen = true;
    struct Case {
        const Options* options;
        std::string want;
    };
    const Case cases[] = {
        {&none, "1280x800 full"},
        {&sized, "900x700 window"},  // a size asked for is a window of that size
        {&full, "1280x800 full"},
        {&windowed, "1280x800 window"},
        {&sizedFull, "900x700 full"},  // full screen, coming back to 900 x 700
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(WindowSettings::forStart(*c.options, remembered)), c.want);
    // With nothing remembered, the default size is kept and only the mode comes from the options.
    EXPECT_EQ(str(WindowSettings::forStart(windowed, WindowSettings{})), "1136x640 window");
}

TEST(WindowSettings, StoredValuesOutOfRangeGiveTheDefaultAndOnlyChangesAreWritten) {
    engine::setStore(nullptr);
    std::vector<std::string> writes;
    // The observer holds a reference to writes, so it has to be taken away again before the test
    // returns and the vector is gone.
    engine::setStoreWriteObserver([&](const std::string& key, int) { writes.push_back(key); });
    EXPECT_EQ(str(WindowSettings::load()), "1136x640 window");
    engine::Store().setInteger(WindowSettings::WIDTH_KEY, 20);  // smaller than any window
    engine::Store().setInteger(WindowSettings::HEIGHT_KEY, 700);
    // One bad value discards the pair: the stored height of 700 is not kept beside a default
    // width, which would have given 1136x700.
    EXPECT_EQ(str(WindowSettings::load()), "1136x640 window");
    // Drops the two keys noted while the test itself filled the store, so that the count below is
    // of save's writes alone.
    writes.clear();
    WindowSettings{900, 700, true}.save();
    EXPECT_EQ(str(WindowSettings::load()), "900x700 full");
    // Width, height and mode all differ from what was stored, so each is written once.
    EXPECT_EQ(writes.size(), 3u);
    writes.clear();
    WindowSettings{900, 700, true}.save();  // nothing changed: nothing written
    EXPECT_TRUE(writes.empty());
    WindowSettings{900, 700, false}.save();
    // Only the mode changed since the last save, so neither size key may appear.
    EXPECT_EQ(writes, std::vector<std::string>{WindowSettings::FULL_SCREEN_KEY});
    engine::setStoreWriteObserver(nullptr);
    engine::setStore(nullptr);
}

TEST(WindowSettings, TheWindowReopensAtItsLastSizeAndMode) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    testing_support::ScratchDir dir("citrus-window");
    const std::string records = dir.path("r.db");
    struct Case {
        std::string args, opened;
    };
    // Each run starts from what the one before left.
    const Case runs[] = {
        {"", "opened 1136x640, windowed"},   {"--window 900x700", "opened 900x700, windowed"},
        {"", "opened 900x700, windowed"},    {"--fullscreen", "opened 900x700, full screen"},
        {"", "opened 900x700, full screen"}, {"--windowed", "opened 900x700, windowed"},
        {"", "opened 900x700, windowed"},
    };
    // The order of the runs is part of the test, as they all share one records file. An empty args
    // means that the result can come only from what was remembered: 900x700 returns even after a
    // full-screen run between.
    for (const Case& c : runs) {
        std::string out;
        int code = testing_support::runCommand(
            std::string(CITRUS_STORM_BIN) + " -v " + c.args + " --seconds 0.2 --records " + records,
            out);
        EXPECT_EQ(code, 0) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.opened), std::string::npos) << c.args << "\n" << out;
    }
}

TEST(PicturesFolder, TheXdgPicturesFolderThenPicturesThenHome) {
    testing_support::ScratchDir dir("citrus-pictures");
    const std::string home = dir.path("home");
    fs::create_directories(home + "/.config");
    // With no home and no config folder there is nowhere to look, and the answer is an empty
    // string.
    EXPECT_EQ(PicturesFolder::find("", ""), "");
    // The Pictures folder does not exist yet, so home itself is the last resort. Each folder made
    // below moves the answer one choice further up.
    EXPECT_EQ(PicturesFolder::find(home, ""), home);
    fs::create_directories(home + "/Pictures");
    EXPECT_EQ(PicturesFolder::find(home, ""), home + "/Pictures");
    fs::create_directories(home + "/Bilder");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before find reads it. $HOME is written literally, and find puts the home it was given in its
    // place.
    std::ofstream(home + "/.config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(PicturesFolder::find(home, ""), home + "/Bilder");
    // XDG_CONFIG_HOME elsewhere, naming an absolute folder.
    const std::string config = dir.path("config"), shots = dir.path("shots");
    fs::create_directories(config);
    fs::create_directories(shots);
    std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << shots << "\"\n";
    EXPECT_EQ(PicturesFolder::find(home, config), shots);
    // A folder named but missing: the next choice.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Gone\"\n";
    // The answer is Pictures and not Bilder: with a config folder given, the file under home's
    // .config, which still names Bilder, is not used as a second source.
    EXPECT_EQ(PicturesFolder::find(home, config), home + "/Pictures");
}

TEST(PicturesFolder, AScreenshotNeverReplacesAnother) {
    testing_support::ScratchDir dir("citrus-shots");
    const std::string folder = dir.path("");
    // A fixed time makes each call start from the same name, as two screenshots within one second
    // would.
    const std::time_t when = 1800000000;
    std::string first = PicturesFolder::freeName(folder, when);
    EXPECT_NE(first.find("/citrus-storm-"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 4), ".png");
    // freeName only picks a name, so the file has to be created here for the next call to find it
    // taken.
    std::ofstream(first) << "x";
    std::string second = PicturesFolder::freeName(folder, when);
    // The number goes before the extension and starts at 2, counting the plain name as the first.
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
    std::ofstream(second) << "x";
    EXPECT_EQ(PicturesFolder::freeName(folder, when), first.substr(0, first.size() - 4) + "-3.png");
}

}  // namespace
