// Where the game looks for its assets beside the program: the installed share
// folder first, then a build folder's link, and only folders that hold the game's.
#include "platform/runner/AssetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace fs = std::filesystem;
using runner::AssetFolder;

namespace {

void makeAssets(const fs::path& dir) {
    fs::create_directories(dir / "Game/GameScene");
    std::ofstream(dir / "Game/GameScene/ConfigLevelFile.csv") << "1\n";
}

TEST(AssetFolder, LooksInTheInstalledShareFolderThenTheBuildFoldersLink) {
    EXPECT_EQ(AssetFolder::candidates("/opt/game/bin/"),
              (std::vector<std::string>{"/opt/game/share/citrus-storm", "/opt/game/bin/res"}));
    EXPECT_TRUE(AssetFolder::candidates("").empty()) << "an unknown program folder gives none";
}

TEST(AssetFolder, TakesTheFirstFolderThatHoldsTheGamesAssets) {
    testing_support::ScratchDir scratch("citrus-assetfolder");
    const fs::path root = scratch.path("");
    fs::create_directories(root / "empty");  // exists, but is not the game's
    makeAssets(root / "real");
    makeAssets(root / "second");
    fs::create_symlink(root / "real", root / "link");
    const std::string empty = (root / "empty").string(), link = (root / "link").string(),
                      second = (root / "second").string(), none = (root / "none").string();
    const std::string real = fs::canonical(root / "real").string();

    struct Case {
        std::vector<std::string> folders;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {{none, empty, link, second}, real},  // a link is followed to the real folder
        {{second, link}, fs::canonical(second).string()},
        {{none, empty}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetFolder::find(c.folders), c.found);
}

TEST(AssetFolder, TheProgramsFolderIsKnown) {
    // The test program's own folder, with the trailing slash SDL gives.
    std::string dir = AssetFolder::programDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(fs::path(dir) / "runner_tests")) << dir;
}

}  // namespace
