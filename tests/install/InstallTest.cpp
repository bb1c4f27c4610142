// The game installed as a packager installs it: `cmake --install` into a prefix of
// its own, the prefix moved elsewhere, and the game started from there with no
// path into the source tree; the desktop entry, icons and metainfo beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "com.citrusstorm.CitrusStorm";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header; 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string b = slurp(p);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return int((uint8_t(b[at]) << 24) | (uint8_t(b[at + 1]) << 16) | (uint8_t(b[at + 2]) << 8) |
                   uint8_t(b[at + 3]));
    };
    return {be(16), be(20)};
}

bool haveCommand(const std::string& name) {
    std::string out;
    return testing_support::runCommand("command -v " + name, out) == 0;
}

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        std::string out;
        int code = testing_support::runCommand(std::string("\"") + CMAKE_COMMAND +
                                                   "\" --install \"" + BUILD_DIR +
                                                   "\" --prefix \"" + scratch.path("prefix") + "\"",
                                               out);
        ASSERT_EQ(code, 0) << out;
    }
    fs::path prefix() const { return scratch.path("prefix"); }
    testing_support::ScratchDir scratch{"citrus-install"};
};

}  // namespace

TEST_F(Install, TheGameStartsFromItsPrefixAloneWhereverThePrefixIsMoved) {
    // Moved: the game finds its assets relative to itself, not where it was installed.
    const fs::path moved = scratch.path("elsewhere");
    fs::rename(prefix(), moved);
    const fs::path game = moved / "bin/citrus-storm";
    ASSERT_TRUE(fs::is_regular_file(game));
    ASSERT_TRUE(fs::is_regular_file(moved / "share/citrus-storm/Game/GameScene/Level_2.tmx"));
    EXPECT_FALSE(fs::exists(moved / "bin/res")) << "the build folder's link is not installed";
    // No way back into the source tree is built into the program.
    EXPECT_EQ(slurp(game).find(std::string(SOURCE_DIR) + "/res"), std::string::npos);

    // Started from an unrelated folder, so nothing is found relative to the working folder.
    std::string out;
    int code = testing_support::runCommand(
        "cd \"" + scratch.path("") + "\" && \"" + game.string() +
            "\" -v --headless --level=2 --seconds 1 --seed 1 --records r.db --trace t.jsonl",
        out);
    ASSERT_EQ(code, 0) << out;
    const std::string assets = fs::canonical(moved / "share/citrus-storm").string();
    EXPECT_NE(out.find("debug: [assets] assets from " + assets + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    EXPECT_EQ(out.find("warning:"), std::string::npos) << out;

    bool levelTwo = false;
    std::istringstream trace(slurp(scratch.path("t.jsonl")));
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        levelTwo |= j["ev"] == "scene" && j["scene"] == "GameScene" && j["level"] == 2;
    }
    EXPECT_TRUE(levelTwo) << slurp(scratch.path("t.jsonl"));

    // The program copied away from its assets says where it looked, and how to point it.
    const fs::path lonely = scratch.path("lonely");
    fs::create_directories(lonely);
    fs::copy_file(game, lonely / "citrus-storm");
    out.clear();
    code = testing_support::runCommand("cd \"" + scratch.path("") + "\" && \"" +
                                           (lonely / "citrus-storm").string() +
                                           "\" --headless --seconds 1 --records r.db",
                                       out);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("cannot find the game's assets"), std::string::npos) << out;
    EXPECT_NE(out.find((lonely / "res").string()), std::string::npos) << out;
    EXPECT_NE(out.find("--assets DIR"), std::string::npos) << out;
}

TEST_F(Install, TheDesktopFindsItsEntryIconsAndMetainfo) {
    const fs::path share = prefix() / "share";
    const fs::path desktop = share / "applications" / (kAppId + ".desktop");
    const fs::path metainfo = share / "metainfo" / (kAppId + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(desktop));
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    const std::string entry = slurp(desktop);
    EXPECT_NE(entry.find("\nExec=citrus-storm\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
    for (int size : {48, 128, 256, 512}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = share / "icons/hicolor" / dir / "apps" / (kAppId + ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
    const std::string info = slurp(metainfo);
    EXPECT_NE(info.find("<release version=\"" + std::string(CITRUS_VERSION) + "\""),
              std::string::npos)
        << "the newest release in the metainfo is this version";
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
              std::string::npos);

    // The desktop's own validators, when the machine has them (scripts/setup installs both).
    const bool desktopTool = haveCommand("desktop-file-validate");
    const bool appstreamTool = haveCommand("appstreamcli");
    std::string out;
    if (desktopTool) {
        EXPECT_EQ(
            testing_support::runCommand("desktop-file-validate \"" + desktop.string() + "\"", out),
            0)
            << out;
    }
    if (appstreamTool) {
        EXPECT_EQ(testing_support::runCommand(
                      "appstreamcli validate --no-net \"" + metainfo.string() + "\"", out),
                  0)
            << out;
    }
    if (!desktopTool || !appstreamTool)
        GTEST_SKIP() << "desktop-file-validate or appstreamcli missing: run scripts/setup";
}
