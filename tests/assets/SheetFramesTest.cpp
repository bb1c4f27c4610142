// The level scene's three sheets: every frame the game asks for is there, drawn,
// and shaped the way the game's rules expect (same-size animation frames, the
// orange centred on its anchor, boxes filling their picture, the turret's muzzle).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "AssetNames.h"
#include "engine/files/FileUtils.h"
#include "engine/formats/plist/PlistSheet.h"

namespace {

using engine::formats::Sheet;
using engine::formats::SheetFrame;

// Where a frame was found. A sheet of -1 means that no single match exists, and tests check for it
// before they read pixels.
struct Located {
    int sheet = -1;
    SheetFrame frame;
};

// Loads the three sheets and their pictures once for the whole suite; the tests only read them. A
// test looks a frame up with find() or one(), then probes its pixels through alphaAt(), in
// coordinates that start at the frame's bottom-left corner.
class SheetFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
        // Array index 0 holds GameImage_1, and a sheet shares its index with its atlas.
        for (int i = 0; i < 3; ++i) {
            std::string plist = "Game/GameScene/GameImage_" + std::to_string(i + 1) + ".plist";
            auto sheet = engine::formats::readPlistSheet(plist);
            ASSERT_TRUE(sheet.ok()) << sheet.error();
            sheets_[i] = sheet.value();
            // The picture's path comes from the plist, so the plist has to be read first.
            std::string png = std::string(CITRUS_ASSET_DIR) + "/" + sheets_[i].texturePath;
            SDL_Surface* raw = IMG_Load(png.c_str());
            ASSERT_NE(raw, nullptr) << png << ": " << IMG_GetError();
            // RGBA32 stores the bytes in the order R, G, B, A on any machine, which is what lets
            // alphaAt() take the fourth byte as alpha. The result is a separate surface, so the
            // loaded one can be freed at once.
            atlases_[i] = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            ASSERT_NE(atlases_[i], nullptr);
        }
    }
    static void TearDownTestSuite() {
        // Taken by reference so that the null is written back to the array. Entries that were
        // never loaded are still null, which SDL_FreeSurface ignores.
        for (SDL_Surface*& s : atlases_) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }

    /// Every sheet's entry called `name`.
    static std::vector<Located> find(const std::string& name) {
        // Collects all matches instead of stopping at the first, so that a name present twice can
        // be told from one present once.
        std::vector<Located> out;
        for (int i = 0; i < 3; ++i)
            for (const SheetFrame& f : sheets_[i].frames)
                if (f.name == name) out.push_back({i, f});
        return out;
    }
    static Located one(const std::string& name) {
        auto all = find(name);
        // Missing and duplicated names both come back with sheet -1, so a single ASSERT_GE on the
        // sheet covers the two cases.
        return all.size() == 1 ? all.front() : Located{};
    }
    /// Alpha (0..255) of the frame's pixel (x, y), measured from its bottom-left, y up.
    static int alphaAt(const Located& l, double x, double y) {
        // The sheet must be 0 to 2, so a result of one() has to be checked before it gets here.
        const SDL_Surface* s = atlases_[l.sheet];
        int px = int(l.frame.atlasRect.origin.x + x);
        // The atlas counts rows downwards, so y is flipped. For a frame 100 high whose top is at
        // row 20, y 0 reads row 119 and y 99 reads row 20. Fractions are cut off by the conversion
        // to int.
        int py = int(l.frame.atlasRect.origin.y + l.frame.atlasRect.size.height - 1 - y);
        // These limits are the atlas's, not the frame's; keeping x and y within the frame is up to
        // the caller.
        if (px < 0 || py < 0 || px >= s->w || py >= s->h) return -1;
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width x
        // 4.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + py * s->pitch;
        return row[px * 4 + 3];
    }
    // Stops at the first pixel that is not fully transparent; a frame with no area has none and
    // gives false.
    static bool hasInk(const Located& l) {
        for (int y = 0; y < int(l.frame.atlasRect.size.height); ++y)
            for (int x = 0; x < int(l.frame.atlasRect.size.width); ++x)
                if (alphaAt(l, x, y) > 0) return true;
        return false;
    }

    static Sheet sheets_[3];
    static SDL_Surface* atlases_[3];
};

Sheet SheetFrames::sheets_[3];
SDL_Surface* SheetFrames::atlases_[3] = {nullptr, nullptr, nullptr};

TEST_F(SheetFrames, EveryFrameTheGameAsksForIsInExactlyOneSheetAndDrawn) {
    for (const std::string& name : assets_test::requiredFrames()) {
        auto found = find(name);
        // Fatal, because front() below needs at least one match.
        ASSERT_EQ(found.size(), 1u) << name << " is in " << found.size() << " sheets";
        const Located& l = found.front();
        EXPECT_GT(l.frame.atlasRect.size.width, 0) << name;
        EXPECT_GT(l.frame.atlasRect.size.height, 0) << name;
        EXPECT_TRUE(hasInk(l)) << name << " is fully transparent";
    }
}

// The pixel tests depend on these rules: alphaAt() does not undo rotation, and the tests take
// atlasRect as the full picture, which holds only if no border was trimmed away.
TEST_F(SheetFrames, SheetsFitTheLimitAndHoldUntrimmedUprightFrames) {
    for (const Sheet& s : sheets_) {
        EXPECT_LE(s.atlasSize.width, 2048) << s.texturePath;
        EXPECT_LE(s.atlasSize.height, 2048) << s.texturePath;
        for (const SheetFrame& f : s.frames) {
            EXPECT_FALSE(f.rotated) << f.name;
            EXPECT_EQ(f.offset.x, 0) << f.name;
            EXPECT_EQ(f.offset.y, 0) << f.name;
            EXPECT_EQ(f.sourceSize.width, f.atlasRect.size.width) << f.name;
            EXPECT_EQ(f.sourceSize.height, f.atlasRect.size.height) << f.name;
        }
    }
}

TEST_F(SheetFrames, AnimationFramesShareTheSizeOfTheirFirstPicture) {
    struct Group {
        // The picture the others are measured against. Where it is number 1 itself the range
        // starts at 2; bomb.png, fireCracker.png and glass.png carry no number, so theirs start at
        // 1.
        const char* reference;
        const char* pattern;
        int from, to;
    };
    // One sprite shows all of these in turn, so a size change would make it jump.
    const Group groups[] = {
        {"orange1.png", "orange%d.png", 2, 116},
        {"bomb.png", "bomb%d.png", 1, 5},
        {"fireCracker.png", "fireCracker%d.png", 1, 5},
        {"glass.png", "glass%d.png", 1, 6},
        {"cloud1.png", "cloud%d.png", 2, 8},
        {"bullet1.png", "bullet%d.png", 2, 5},
        {"laser1.png", "laser%d.png", 2, 2},
        {"spark1.png", "spark%d.png", 2, 9},
        {"laserMachine1.png", "laserMachine%d.png", 2, 10},
        {"hairDryer1.png", "hairDryer%d.png", 2, 4},
        {"bouncingBed1.png", "bouncingBed%d.png", 2, 5},
    };
    for (const Group& g : groups) {
        Located ref = one(g.reference);
        ASSERT_GE(ref.sheet, 0) << g.reference;
        for (int i = g.from; i <= g.to; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, g.pattern, i);
            auto found = find(name);
            // A required frame that is missing is not overlooked by this: the test over
            // requiredFrames() reports it.
            if (found.empty()) continue;  // numbers the game never asks for (30, 59, 6)
            EXPECT_EQ(found.front().frame.atlasRect.size.width, ref.frame.atlasRect.size.width)
                << name;
            EXPECT_EQ(found.front().frame.atlasRect.size.height, ref.frame.atlasRect.size.height)
                << name;
        }
    }
}

TEST_F(SheetFrames, HatPosePicturesAreCentredOnTheOrangeFrameTheyGoWith) {
    // The game lays a pose picture's centre on the orange frame's centre, so it must be
    // at least as large and larger by an even number of pixels each way.
    const Located orange = one("orange31.png");
    const double ow = orange.frame.atlasRect.size.width, oh = orange.frame.atlasRect.size.height;
    ASSERT_GT(ow, 0);
    int poses = 0;
    for (const std::string& name : assets_test::requiredFrames()) {
        // Takes "hate1_19.png" but not "hate1.png", which has no underscore and is not a pose
        // picture.
        if (name.rfind("hate", 0) != 0 || name.find('_') == std::string::npos) continue;
        ++poses;
        const Located l = one(name);
        const double w = l.frame.atlasRect.size.width, h = l.frame.atlasRect.size.height;
        EXPECT_GE(w, ow) << name;
        EXPECT_GE(h, oh) << name;
        // With an orange 100 wide, a pose of 104 leaves 2 pixels on each side, while 103 would
        // leave 1.5 and put the picture half a pixel off.
        EXPECT_EQ(int(w - ow) % 2, 0) << name;
        EXPECT_EQ(int(h - oh) % 2, 0) << name;
    }
    // Shows that the name filter above matched the full set; without it, a filter that matched
    // nothing would pass.
    EXPECT_EQ(poses, 3 * 43);
}

TEST_F(SheetFrames, OrangeBodyIsARadius38CircleAroundTheAnchor) {
    Located o = one("orange1.png");
    ASSERT_GE(o.sheet, 0);
    const double w = o.frame.atlasRect.size.width, h = o.frame.atlasRect.size.height;
    // The anchor lies at half the width and 42% of the height, measured from the bottom.
    const double ax = w * 0.5, ay = h * 0.42;
    EXPECT_GT(alphaAt(o, ax, ay), 200);
    // These points lie 35 from the anchor, 3 inside the radius of 38. The outer ones below lie at
    // least 42 away; the diagonal pair is at about 42.4.
    for (auto [dx, dy] : {std::pair{0, 35}, {0, -35}, {35, 0}, {-35, 0}})
        EXPECT_GT(alphaAt(o, ax + dx, ay + dy), 200) << dx << "," << dy;
    // Just outside the circle (below and beside it) nothing is drawn.
    for (auto [dx, dy] : {std::pair{0, -42}, {42, 0}, {-42, 0}, {30, -30}, {-30, -30}})
        EXPECT_LT(alphaAt(o, ax + dx, ay + dy), 16) << dx << "," << dy;
}

TEST_F(SheetFrames, BoxesFillTheirPictureAndTheTriangleStandsOnItsBase) {
    // The game makes a box body exactly as large as the picture.
    for (const char* name : {"object_1_1.png", "object_2_1.png", "object_5_1.png", "object_6_1.png",
                             "object_6_2.png", "object_20_2.png"}) {
        Located l = one(name);
        ASSERT_GE(l.sheet, 0) << name;
        const double w = l.frame.atlasRect.size.width, h = l.frame.atlasRect.size.height;
        // The middle of each edge, one pixel in: the top row is h - 1, so h - 2 is as far from the
        // top as 1 is from the bottom.
        for (auto [x, y] : {std::pair{w / 2, 1.0}, {w / 2, h - 2}, {1.0, h / 2}, {w - 2, h / 2}})
            EXPECT_GT(alphaAt(l, x, y), 128) << name << " at " << x << "," << y;
    }
    Located t = one("object_3_1.png");
    ASSERT_GE(t.sheet, 0);
    const double w = t.frame.atlasRect.size.width, h = t.frame.atlasRect.size.height;
    EXPECT_GT(alphaAt(t, 4, 2), 128);          // bottom-left corner
    // The last column is w - 1, so w - 5 mirrors column 4 on the left, just as w - 4 mirrors
    // column 3 in the checks above the corners.
    EXPECT_GT(alphaAt(t, w - 5, 2), 128);      // bottom-right corner
    EXPECT_GT(alphaAt(t, w / 2, h - 3), 128);  // apex
    EXPECT_LT(alphaAt(t, 3, h - 3), 16);       // empty above the corners
    EXPECT_LT(alphaAt(t, w - 4, h - 3), 16);
}

TEST_F(SheetFrames, BallsTouchTheirPictureEdgesAndLeaveTheCornersEmpty) {
    for (const char* name : {"object_4_1.png", "object_20_1.png", "bigIronBall.png", "wheel.png"}) {
        Located l = one(name);
        ASSERT_GE(l.sheet, 0) << name;
        const double w = l.frame.atlasRect.size.width, h = l.frame.atlasRect.size.height;
        // A round body has one diameter, so the picture must be square.
        EXPECT_EQ(w, h) << name;
        EXPECT_GT(alphaAt(l, 1.5, h / 2), 128) << name;
        EXPECT_GT(alphaAt(l, w / 2, 1.5), 128) << name;
        EXPECT_GT(alphaAt(l, w / 2, h / 2), 128) << name;
        // In a ball 40 wide the point (2, 2) is about 25 from the centre, well beyond the radius
        // of 20; a filled square would fail here.
        EXPECT_LT(alphaAt(l, 2, 2), 16) << name;
    }
}

TEST_F(SheetFrames, HitShapesOfBulletBombAndTurretAreOpaque) {
    Located b = one("bullet1.png");
    ASSERT_GE(b.sheet, 0);
    const double bw = b.frame.atlasRect.size.width;
    // Hit radius 0.3 x width around the centre.
    EXPECT_GT(alphaAt(b, bw / 2, bw / 2 - 0.2 * bw), 128);
    // 0.2 across and 0.05 down is about 0.21 of the width from the centre, still inside the hit
    // radius.
    EXPECT_GT(alphaAt(b, bw / 2 - 0.2 * bw, bw / 2 - 0.05 * bw), 128);

    Located bomb = one("bomb.png");
    ASSERT_GE(bomb.sheet, 0);
    const double mw = bomb.frame.atlasRect.size.width;
    EXPECT_GT(alphaAt(bomb, mw / 2, mw / 2), 128);
    // Together with the next check this probes the body a third of the width to either side of the
    // centre.
    EXPECT_GT(alphaAt(bomb, mw / 2 - 0.33 * mw, mw / 2), 128);
    EXPECT_GT(alphaAt(bomb, mw / 2 + 0.33 * mw, mw / 2), 128);

    // The beam starts at the turret's anchor (0.05, 0.65): the muzzle must be there.
    for (int n = 1; n <= 10; ++n) {
        Located m = one("laserMachine" + std::to_string(n) + ".png");
        ASSERT_GE(m.sheet, 0);
        const double w = m.frame.atlasRect.size.width, h = m.frame.atlasRect.size.height;
        // In a picture of 100 x 80 this reads (5, 52), which must be solid, and the next check
        // reads (5, 16), which must be clear.
        EXPECT_GT(alphaAt(m, w * 0.05, h * 0.65), 128) << n;
        EXPECT_LT(alphaAt(m, w * 0.05, h * 0.2), 16) << n;  // the left side is the barrel only
    }
}

}  // namespace
