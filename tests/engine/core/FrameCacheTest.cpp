// Sprite sheets in the frame cache, missing pictures, interface files and timelines.
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFileLoader.h"
#include "engine/ui/Widget.h"
#include "support/HeadlessScene.h"
#include "tests/engine/files/TestAssets.h"

using namespace engine;
using testing_support::HeadlessScene;

// Loads sprite sheets, interface files and timelines from the fixture folder and checks the scene
// objects they turn into, along with what a missing name or file yields. The frame and texture
// caches are singletons that outlive a test, so the fixture empties both before and after each
// one; otherwise a frame loaded by one test could satisfy a lookup in the next. The asset root
// scope is a member, so it is in force before SetUp runs and until after TearDown, and relative
// paths resolve under the formats fixtures. Simulated time moves only through frame() and
// advance().
class FrameCacheTest : public HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
    }
    void TearDown() override {
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
        HeadlessScene::TearDown();
    }
    test::AssetRootScope root{TEST_FIXTURES_DIR "/formats"};
};

TEST_F(FrameCacheTest, ASheetsFramesShareOneTextureAndKeepTheirSizes) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("plist/sheet.plist"));
    SpriteFrame* ball = cache.getSpriteFrameByName("ball.png");
    SpriteFrame* plank = cache.getSpriteFrameByName("plank.png");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(plank, nullptr);
    // Pointer equality: both frames are cut from one loaded picture, not from two copies of it.
    EXPECT_EQ(ball->getTexture(), plank->getTexture());
    Sprite* s = Sprite::createWithSpriteFrameName("plank.png");
    EXPECT_EQ(s->getContentSize(), (Size{44, 12}));  // untrimmed size
    // The plank lies turned in the sheet, so the size check above also proves that width and
    // height are not handed out swapped as 12 by 44.
    EXPECT_TRUE(plank->isRotated());
}

TEST_F(FrameCacheTest, UnusedFramesAreDroppedAndReAddingIsCheap) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("plist/sheet.plist"));
    Sprite* held = Sprite::createWithSpriteFrameName("ball.png");
    // The sprite in the scene keeps its frame referenced; nothing but the cache will hold the
    // plank.
    scene->addChild(held);
    Texture* texture = held->getSpriteFrame()->getTexture();
    frame(0);  // the frames' creation references go with the frame's release pool
    cache.removeUnusedSpriteFrames();
    EXPECT_TRUE(cache.hasSpriteFrame("ball.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("plank.png"));
    // Adding the sheet again reuses the parsed sheet and the loaded texture.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("plist/sheet.plist"));
    // The plank's frame was dropped and is built anew, yet it must point at the texture that was
    // loaded the first time.
    EXPECT_EQ(cache.getSpriteFrameByName("plank.png")->getTexture(), texture);
    // The ball's entry survived, so adding the sheet again must keep the frame the sprite already
    // uses instead of replacing it.
    EXPECT_EQ(cache.getSpriteFrameByName("ball.png"), held->getSpriteFrame());
}

TEST_F(FrameCacheTest, MissingPicturesGiveEmptySpritesAndOneLogLine) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    Sprite* a = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* b = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* c = Sprite::create("no/such/picture.png");
    // The sink writes to a local vector, so it is taken away before the first ASSERT, which may
    // leave the function early.
    setLogSink(nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(b->getContentSize(), (Size{0, 0}));
    // Three requests but two names: the second request for nothing.png adds no line.
    EXPECT_EQ(lines.size(), 2u);  // one per missing name, not per request
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("plist/absent.plist"));
}

TEST_F(FrameCacheTest, AnInterfaceFileBecomesNamedNodesAndItsTimelinePlays) {
    Node* root = ui::UiFileLoader::createNode("csb/home.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // The cast checks the node's concrete type as well as its name; a plain Node called btnPlay
    // would give null here.
    auto* play = dynamic_cast<ui::Button*>(root->getChildByName("btnPlay"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTag(), 1);
    auto* score = dynamic_cast<ui::Text*>(root->getChildByName("TextScore"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "60");
    Node* tips = root->getChildByName("tipTwo");
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->isVisible());
    Node* hand = tips->getChildByName("Hand");
    ASSERT_NE(hand, nullptr);

    // 30 frames a second: frame 30 is at 1 s, frame 90 at 3 s; the loop is 4 s long.
    ui::UiTimeline* timeline = ui::UiFileLoader::createTimeline("csb/home.csb");
    ASSERT_NE(timeline, nullptr);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    advance(1);
    // The hand moves 200 units over 60 frames from x = 300, so frame 30 gives 300 + 200 * 30 / 60
    // = 400.
    EXPECT_NEAR(hand->getPositionX(), 400, 1);
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_FALSE(tips->isVisible());
    // The total is now 3.1 s, just past frame 90, where the tip turns visible.
    advance(2.1);
    EXPECT_TRUE(tips->isVisible());
    advance(1);  // looped back to the start
    EXPECT_FALSE(tips->isVisible());
    // At 4.1 s in all the second loop is 0.1 s old, which is frame 3: 300 + 200 * 3 / 60 = 310.
    EXPECT_NEAR(hand->getPositionX(), 300 + 200 * (0.1 * 30) / 60, 2);

    EXPECT_EQ(ui::UiFileLoader::createNode("csb/absent.csb"), nullptr);
}
