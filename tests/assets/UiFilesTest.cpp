// The interface files load with our reader and hold, as direct children of their
// roots, the named nodes the screens look up, of the right kind and tag; every
// picture and font they name exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "AssetNames.h"
#include "Game/Screens/PausedOverlay.h"
#include "engine/files/FileUtils.h"
#include "engine/formats/PngHeader.h"
#include "engine/formats/csb/UiFile.h"

namespace {

using engine::formats::UiFile;
using engine::formats::UiNodeDef;

// Tests read an interface file with load() and pick nodes out of it with child(), which looks no
// deeper than the root's own children. Nothing is kept between tests except the asset root, which
// is set again before each one.
class UiFiles : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR); }

    // The pointer refers into `f`, so the caller must keep that UiFile alive while using the node.
    // With equal names the first one wins.
    static const UiNodeDef* child(const UiFile& f, const std::string& name) {
        for (const UiNodeDef& c : f.root.children)
            if (c.name == name) return &c;
        return nullptr;
    }
    // A file that cannot be read is recorded as a failure and replaced by an empty UiFile, so the
    // test runs on until a check needs one of the nodes.
    static UiFile load(const std::string& file) {
        auto r = engine::formats::readUiFile(file);
        EXPECT_TRUE(r.ok()) << r.error();
        return r.ok() ? r.value() : UiFile{};
    }
};

TEST_F(UiFiles, NamedNodesAreDirectChildrenWithTheirKindsAndTags) {
    for (const auto& rule : assets_test::requiredUiNodes()) {
        UiFile f = load(rule.file);
        const UiNodeDef* n = child(f, rule.name);
        ASSERT_NE(n, nullptr) << rule.file << " has no direct child " << rule.name;
        // An empty kind accepts any node, as the rule for tipTwo does; a negative tag skips the
        // tag check in the same way.
        if (!rule.kind.empty()) {
            EXPECT_EQ(n->kind, rule.kind) << rule.file << " " << rule.name;
        }
        if (rule.tag >= 0) {
            EXPECT_EQ(n->tag, rule.tag) << rule.file << " " << rule.name;
        }
    }
}

TEST_F(UiFiles, LevelIconsAreCentredUnscaledAndLocked) {
    for (const char* page : {"Game/SelectScene/FrontNode.csb", "Game/SelectScene/BehindNode.csb"}) {
        UiFile f = load(page);
        // With the root at the origin, the children's positions are also positions on the page.
        EXPECT_EQ(f.root.position.x, 0);
        EXPECT_EQ(f.root.position.y, 0);
        std::set<std::pair<int, int>> places;
        for (const UiNodeDef& c : f.root.children) {
            if (c.name.rfind("LevelSptN_", 0) == 0) {
                // The tap rectangle is centred on the icon with its content size.
                if (c.anchor) {
                    // A node without an anchor entry is not checked. 0.5 has an exact float value,
                    // so plain equality works.
                    EXPECT_EQ(c.anchor->x, 0.5f) << c.name;
                    EXPECT_EQ(c.anchor->y, 0.5f) << c.name;
                }
                EXPECT_EQ(c.scaleX, 1) << c.name;
                EXPECT_EQ(c.scaleY, 1) << c.name;
                // insert() reports false when the place is already taken. Fractions are dropped
                // first, so x 100.2 and x 100.7 count as the same place.
                EXPECT_TRUE(places.insert({int(c.position.x), int(c.position.y)}).second)
                    << c.name << " shares its place with another icon";
                EXPECT_GT(c.position.x, 60) << c.name;
                EXPECT_LT(c.position.x, 1136 - 60) << c.name;
            }
            if (c.name.rfind("Lock_", 0) == 0) {
                EXPECT_TRUE(c.visible) << c.name;
            }
        }
        // The 24 levels are split evenly over two pages. The count also fails a page where no icon
        // name matched at all.
        EXPECT_EQ(places.size(), 12u) << page;
    }
}

TEST_F(UiFiles, HudStartsTheCountdownAtSixtyAndStaysClearOfTheWaitingRow) {
    UiFile f = load("Game/GameScene/GameSceneUI/GameSceneUI.csb");
    const UiNodeDef* score = child(f, "TextScore");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, "60");
    for (const UiNodeDef& c : f.root.children) {
        // The waiting row is at y 550 for x 60..600; the play area is below y 575. The
        // buttons left of the bar (60 px) stand wholly above the row, right of the storm
        // bar that takes the row's place (x 144 to 456, Banners.csb).
        EXPECT_GT(c.position.y, 575) << c.name;
        if (c.kind == "button" && c.position.x <= 600) {
            EXPECT_GE(c.position.y - 30, 575) << c.name;
            EXPECT_GT(c.position.x - 30, 456) << c.name;
        } else {
            EXPECT_GT(c.position.x, 600) << c.name;
        }
    }
}

TEST_F(UiFiles, TipsOverlayStartsOnPageOneWithALoopingTimeline) {
    UiFile f = load("Game/GameScene/GameTipsLayer.csb");
    const UiNodeDef* two = child(f, "tipTwo");
    ASSERT_NE(two, nullptr);
    // Page two has to be hidden in the file itself but already filled with content, which the next
    // check confirms.
    EXPECT_FALSE(two->visible);
    EXPECT_FALSE(two->children.empty());
    // Fatal, because the timeline is optional and is dereferenced below.
    ASSERT_TRUE(f.timeline.has_value());
    EXPECT_GT(f.timeline->duration, 0);
    EXPECT_FALSE(f.timeline->tracks.empty());
    // The button is drawn over both pages.
    ASSERT_FALSE(f.root.children.empty());
    // The button has to stay the last child to be drawn on top, so new nodes go before it.
    EXPECT_EQ(f.root.children.back().name, "button");
}

TEST_F(UiFiles, EveryPictureAndFontTheFilesNameExists) {
    namespace fs = std::filesystem;
    const fs::path root = CITRUS_ASSET_DIR;
    // Many rules name the same file; the set makes sure that each is loaded and walked once.
    std::set<std::string> files;
    for (const auto& rule : assets_test::requiredUiNodes()) files.insert(rule.file);
    for (const std::string& file : files) {
        UiFile f = load(file);
        // Held in a std::function because the lambda calls itself by name to reach the children at
        // any depth.
        std::function<void(const UiNodeDef&)> walk = [&](const UiNodeDef& n) {
            // An empty path means that the node does not use that picture or font, so it is passed
            // over.
            for (const std::string* p : {&n.image, &n.normal, &n.pressed, &n.disabled, &n.font}) {
                if (!p->empty()) {
                    EXPECT_TRUE(fs::exists(root / *p)) << file << ": " << *p;
                }
            }
            if (n.kind == "text") {
                // The loop above skips an empty font, so this is what catches a text node that
                // names none.
                EXPECT_EQ(n.font, "Game/Fornt/NUM.ttf") << file << " " << n.name;
            }
            for (const UiNodeDef& c : n.children) walk(c);
        };
        walk(f.root);
    }
}

}  // namespace

TEST_F(UiFiles, ThePausedSignStandsClearOfTheOutcomeBanners) {
    // A level paused while its banner is up shows both: the sign's text may not cover the
    // banner's panel (and so its texts), nor reach into the HUD strip.
    UiFile f = load("Game/GameScene/GameSceneUI/Banners.csb");
    const float signBottom = PausedOverlay::TEXT_Y - PausedOverlay::TEXT_SIZE * 0.6f;
    const float signTop = PausedOverlay::TEXT_Y + PausedOverlay::TEXT_SIZE * 0.6f;
    EXPECT_LE(signTop, 575.0f) << "the HUD strip";
    for (const char* name : {"PassBanner", "RestartBanner"}) {
        SCOPED_TRACE(name);
        const UiNodeDef* banner = child(f, name);
        ASSERT_NE(banner, nullptr);
        ASSERT_FALSE(banner->children.empty());
        const UiNodeDef& panel = banner->children.front();
        ASSERT_EQ(panel.kind, "sprite");
        auto header = engine::formats::readPngHeader(panel.image);
        ASSERT_TRUE(header.ok()) << header.error();
        const float panelTop =
            banner->position.y + panel.position.y + float(header.value().height) / 2;
        EXPECT_GT(signBottom, panelTop);
    }
}
