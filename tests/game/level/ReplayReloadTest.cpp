// The replay button builds the level anew from the map on disk: a designer saves a
// change and presses replay, and the next play is of the changed map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelFixture.h"
#include "support/GameProcess.h"

namespace level_test {
namespace {

namespace fs = std::filesystem;

class ReplayReload : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A writable copy of the fixture's level files.
        fs::copy(TEST_FIXTURES_DIR "/level", scratch.path("assets"), fs::copy_options::recursive);
        engine::FileUtils::instance().setAssetRoot(scratch.path("assets"));
    }
    std::string mapFile() const { return scratch.path("assets") + "/Game/GameScene/Level_2.tmx"; }
    /// The level scene the director shows now, once its fade is over.
    GameScene* shown() const {
        engine::Scene* running = engine::Director::instance().getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(running->getChildren().front());
    }

    testing_support::ScratchDir scratch{"citrus-replay"};
};

TEST_F(ReplayReload, ReplayPlaysTheMapAsItIsOnDiskNow) {
    nowPlayLevelNum = 2;
    engine::Director::instance().replaceScene(GameScene::createScene());
    advance(0.1);
    ASSERT_NE(shown(), nullptr);
    ASSERT_EQ(shown()->physicalMap->oranges.size(), 1u);
    EXPECT_FLOAT_EQ(shown()->physicalMap->oranges[0]->getPositionX(), 300);

    // Saved from Tiled: the orange moved 400 px right, a second one added.
    std::ifstream in(mapFile());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const std::string orange = "name=\"orange\" x=\"262\"";
    ASSERT_NE(text.find(orange), std::string::npos);
    text.replace(text.find(orange), orange.size(), "name=\"orange\" x=\"662\"");
    text.replace(text.find(" </objectgroup>"), 0,
                 "  <object id=\"9\" name=\"orange_1\" x=\"62\" y=\"500\" width=\"76\" "
                 "height=\"76\"/>\n");
    std::ofstream(mapFile(), std::ios::binary | std::ios::trunc) << text;

    engine::NotificationCenter::instance().postNotification("PlayAgain");
    advance(1.0);  // the 0.5 s fade
    ASSERT_NE(shown(), nullptr);
    const auto& oranges = shown()->physicalMap->oranges;
    ASSERT_EQ(oranges.size(), 2u);
    EXPECT_FLOAT_EQ(oranges[0]->getPositionX(), 700);
    EXPECT_FLOAT_EQ(oranges[1]->getPositionX(), 100);
}

}  // namespace
}  // namespace level_test
