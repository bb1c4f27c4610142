// What the GL renderer puts on screen for the engine's nodes: sprites where and
// in the colour they should be, tints and opacity, atlas frames, labels,
// draw-node segments, colour layers, z-order, and the two scene transitions;
// sheets whose pixels are already premultiplied.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "GlTestSupport.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/tilemap/TMXTiledMap.h"

using namespace engine;
using gltest::near;
using gltest::Rgba;

namespace {

// Builds small scenes from the engine's nodes, renders them through the GL renderer and compares
// chosen pixels of the captured frame with colours worked out by hand. The usual path is to write
// a picture under the asset root, create a node from it, add that to the fixture's scene, call
// frame() and read pixels with at(), where y counts up from the bottom. The order matters: files
// must exist before nodes load them, and nodes must be in the scene before the frame runs. near()
// compares red, green and blue within a tolerance and ignores alpha, so expected colours leave
// alpha unset. The fixture resets the director and the caches around each test, so file names can
// repeat between tests.
class GlSceneDrawing : public gltest::GlSceneTest {};

TEST_F(GlSceneDrawing, ASpriteShowsItsPictureCentredOnItsPosition) {
    // A 40 x 30 sprite centred on (200, 100) covers x 180..220 and y 85..115. The samples below
    // sit one or two pixels on either side of those edges, so a shift or a wrong size of a few
    // pixels shows up.
    Sprite* s = Sprite::create(picture("red.png", 40, 30, {255, 0, 0, 255}));
    ASSERT_TRUE(s);
    s->setPosition(200, 100);
    scene->addChild(s);
    auto pic = frame();
    // The samples below are design coordinates, so the capture must have the design size of 1136 x
    // 640 for one pixel to equal one unit. A mismatch stops the test here.
    ASSERT_EQ(pic.width, 1136);
    ASSERT_EQ(pic.height, 640);
    // Inside, just inside each edge, and just outside each edge.
    EXPECT_TRUE(near(pic.at(200, 100), 255, 0, 0)) << pic.at(200, 100);
    EXPECT_TRUE(near(pic.at(181, 86), 255, 0, 0)) << pic.at(181, 86);
    EXPECT_TRUE(near(pic.at(218, 113), 255, 0, 0)) << pic.at(218, 113);
    EXPECT_TRUE(near(pic.at(178, 100), 0, 0, 0)) << pic.at(178, 100);
    EXPECT_TRUE(near(pic.at(222, 100), 0, 0, 0)) << pic.at(222, 100);
    EXPECT_TRUE(near(pic.at(200, 83), 0, 0, 0)) << pic.at(200, 83);
    EXPECT_TRUE(near(pic.at(200, 117), 0, 0, 0)) << pic.at(200, 117);
    // The background is black and the frame opaque.
    EXPECT_TRUE(near(pic.at(5, 5), 0, 0, 0));
    // near() does not look at alpha, so the opaque background needs its own check.
    EXPECT_EQ(pic.at(5, 5).a, 255);
}

TEST_F(GlSceneDrawing, TintAndOpacityScaleThePicture) {
    struct Case {
        Color3B tint;
        uint8_t opacity;
        Rgba expected;
    };
    // The picture is white and the background black, so the expected channel is tint * opacity /
    // 255. For tint (255, 0, 0) at opacity 64 that gives red 64, and opacity 0 leaves the
    // background.
    const Case cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255}}, {{255, 128, 0}, 255, {255, 128, 0}},
        {{0, 0, 255}, 255, {0, 0, 255}},         {{255, 255, 255}, 128, {128, 128, 128}},
        {{255, 0, 0}, 64, {64, 0, 0}},           {{255, 255, 255}, 0, {0, 0, 0}},
    };
    std::string white = picture("white.png", 20, 20, {255, 255, 255, 255});
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Sprite* s = Sprite::create(white);
        // Sprites 20 wide placed 60 apart leave 40 pixels between neighbours, so all cases share
        // one frame without touching. The reading loop must use the same spacing.
        s->setPosition(50.0f + 60.0f * float(i), 300);
        s->setColor(cases[i].tint);
        s->setOpacity(cases[i].opacity);
        scene->addChild(s);
    }
    auto pic = frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rgba& e = cases[i].expected;
        Rgba got = pic.at(50 + 60 * int(i), 300);
        EXPECT_TRUE(near(got, e.r, e.g, e.b)) << "case " << i << ": got " << got;
    }
}

TEST_F(GlSceneDrawing, AParentsOpacityReachesItsChildren) {
    Node* parent = Node::create();
    // The opacity is set on the parent alone, and the sprite keeps its own default. Green 255 *
    // 128 / 255 = 128 can therefore come only from the inherited factor.
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* s = Sprite::create(picture("green.png", 20, 20, {0, 255, 0, 255}));
    s->setPosition(100, 100);
    parent->addChild(s);
    auto pic = frame();
    EXPECT_TRUE(near(pic.at(100, 100), 0, 128, 0)) << pic.at(100, 100);
}

TEST_F(GlSceneDrawing, TranslucentPixelsBlendOverWhatIsBelow) {
    // The opaque layer is added first, so it lies under the sprite and gives the blend a known
    // destination.
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255));
    scene->addChild(blue);
    // Straight alpha in the file: half-transparent red.
    Sprite* s = Sprite::create(picture("glass.png", 20, 20, {255, 0, 0, 128}));
    s->setPosition(300, 300);
    scene->addChild(s);
    auto pic = frame();
    // With alpha 128/255, red is 255 * 128/255 = 128 and the blue below keeps 255 * 127/255 = 127.
    // The tolerance of 4 leaves room for rounding in both the upload and the blend.
    EXPECT_TRUE(near(pic.at(300, 300), 128, 0, 127, 4)) << pic.at(300, 300);
    EXPECT_TRUE(near(pic.at(100, 100), 0, 0, 255)) << pic.at(100, 100);
}

TEST_F(GlSceneDrawing, ASheetMarkedPremultipliedIsDrawnAsItsPixelsSay) {
    // The same stored pixel, (128, 0, 0, 128), over blue: premultiplied it is full red at
    // half strength; straight it is dark red, halved once more when premultiplied on upload.
    struct Case {
        const char* name;
        bool premultiplyAlpha;
        int red;
    };
    // The straight sheet expects 128 * 128/255, about 64. Alpha is 128 in both cases, so the same
    // 127 of blue shows through and only red tells the two paths apart.
    const Case cases[] = {{"premultiplied", true, 128}, {"straight", false, 64}};
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string base = std::string("sheets/") + c.name;
        // writePng also creates the sheets directory, so it has to run before the plist is opened
        // for writing in that directory.
        ASSERT_TRUE(gltest::writePng(dir.path() + "/" + base + ".png", 4, 4, {128, 0, 0, 128}));
        // The stream is a temporary that closes at the end of this statement, so the whole plist
        // is on disk before the frame cache reads it.
        std::ofstream(dir.path() + "/" + base + ".plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
               "<key>frames</key><dict><key>"
            << c.name
            << ".png</key><dict>\n"
               "<key>spriteOffset</key><string>{0,0}</string>\n"
               "<key>spriteSize</key><string>{4,4}</string>\n"
               "<key>spriteSourceSize</key><string>{4,4}</string>\n"
               "<key>textureRect</key><string>{{0,0},{4,4}}</string>\n"
               "<key>textureRotated</key><false/></dict></dict>\n"
               "<key>metadata</key><dict><key>format</key><integer>3</integer>\n"
               "<key>premultiplyAlpha</key>"
            << (c.premultiplyAlpha ? "<true/>" : "<false/>")
            << "\n<key>size</key><string>{4,4}</string>\n"
               "<key>textureFileName</key><string>"
            << c.name << ".png</string></dict>\n</dict></plist>\n";
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist"))
            << c.name;
        // Frames are looked up by the key inside the plist, which has no directory part. The two
        // sheets need different frame names because both stay loaded in the same cache.
        Sprite* s = Sprite::createWithSpriteFrameName(std::string(c.name) + ".png");
        ASSERT_TRUE(s) << c.name;
        s->setPosition(100.0f + 100.0f * float(i), 200);
        scene->addChild(s);
    }
    auto pic = frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rgba got = pic.at(100 + 100 * int(i), 200);
        EXPECT_TRUE(near(got, cases[i].red, 0, 127, 4)) << cases[i].name << ": got " << got;
    }
}

TEST_F(GlSceneDrawing, AFrameShowsOnlyItsRegionOfTheAtlas) {
    // A 64 x 64 atlas: top half red, bottom half blue (rows top first).
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows are stored top first with four bytes per pixel, so pixel (x, y) starts at (y *
            // 64 + x) * 4. For example, the first blue pixel, (0, 32), starts at byte 8192.
            uint8_t* p = &px[size_t(y * 64 + x) * 4];
            p[0] = y < 32 ? 255 : 0, p[1] = 0, p[2] = y < 32 ? 0 : 255, p[3] = 255;
        }
    // Passing the pixel buffer makes writePng ignore the colour argument, which is why that is
    // left empty.
    ASSERT_TRUE(gltest::writePng(dir.path() + "/atlas.png", 64, 64, {}, &px));
    Texture* atlas = TextureCache::instance().addImage("atlas.png");
    ASSERT_TRUE(atlas);
    // Atlas rectangles are in pixels with y down: y 0 is the top row.
    Sprite* top = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, Rect(0, 0, 64, 32)));
    Sprite* bottom = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, Rect(0, 32, 64, 32)));
    top->setPosition(200, 400);
    bottom->setPosition(400, 400);
    scene->addChild(top);
    scene->addChild(bottom);
    auto pic = frame();
    EXPECT_EQ(top->getContentSize(), Size(64, 32));
    // Each frame is 32 tall and centred on y 400, so it covers 384..416 and the samples fall at
    // 388, 400 and 412. A sprite showing the whole atlas would have the wrong colour at one of the
    // outer two.
    for (int dy : {-12, 0, 12}) {
        EXPECT_TRUE(near(pic.at(200, 400 + dy), 255, 0, 0)) << dy << " " << pic.at(200, 400 + dy);
        EXPECT_TRUE(near(pic.at(400, 400 + dy), 0, 0, 255)) << dy << " " << pic.at(400, 400 + dy);
    }
}

TEST_F(GlSceneDrawing, AScaledTileMapShowsNoSeamsBetweenItsTiles) {
    // A 2 x 2 tileset: tile 1 (top left) green, the others red. A map of tile 1 only,
    // drawn stretched onto windows of other sizes, must stay green up to its tiles' edges:
    // filtering must not reach into the red neighbours in the tileset.
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[size_t(y * 64 + x) * 4];
            // Tile 1 touches red tiles on its right and lower sides in the tileset. Any filtering
            // across those borders mixes red into the green.
            bool green = x < 32 && y < 32;
            p[0] = green ? 0 : 255, p[1] = green ? 255 : 0, p[2] = 0, p[3] = 255;
        }
    ASSERT_TRUE(gltest::writePng(dir.path() + "/tiles.png", 64, 64, {}, &px));
    std::ofstream(dir.path() + "/map.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="4" columns="2">
  <image source="tiles.png" width="64" height="64"/>
 </tileset>
 <layer id="1" name="ground" width="4" height="3">
  <data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,1</data>
 </layer>
</map>
)";
    TMXTiledMap* map = TMXTiledMap::create("map.tmx");
    ASSERT_TRUE(map);
    map->setPosition(100, 100);  // covers design x 100..228, y 100..196
    scene->addChild(map);
    struct Window {
        int width, height;
    };
    // None of these sizes is a whole multiple of 1136 x 640, so tile edges land between window
    // pixels. The first and third enlarge the map and the second shrinks it.
    for (Window w : {Window{1600, 900}, Window{800, 450}, Window{1366, 768}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        renderer->setViewportSize(w.width, w.height);
        // The capture is requested at the window's size instead of through frame(), which captures
        // at the design size. One captured pixel is then one window pixel, and pic.at() below
        // takes window coordinates.
        renderer->requestCapture(w.width, w.height);
        Director::instance().mainLoop(0);
        ASSERT_TRUE(renderer->hasCapture());
        ASSERT_EQ(renderer->captureWidth(), w.width);
        gltest::Picture pic{w.width, w.height, renderer->capturedPixels()};
        // The two axes scale separately and differ slightly: 1600 x 900 gives 1.4085 across and
        // 1.40625 up.
        const double sx = w.width / 1136.0, sy = w.height / 640.0;
        // Every window pixel whose centre lies inside the map, one pixel in from its border.
        int x0 = int(std::ceil(100 * sx)) + 1, x1 = int(228 * sx) - 1;
        // The upper bounds are exclusive. At 1600 x 900 the map spans y 140.6 to 275.6, so y0 is
        // 142, y1 is 274 and the last row read is 273, which keeps the map's blended outer border
        // out of the count.
        int y0 = int(std::ceil(100 * sy)) + 1, y1 = int(196 * sy) - 1;
        // Bad pixels are counted and one is kept as an example, so a seam gives one message per
        // window size instead of one per pixel.
        int stained = 0;
        Rgba example;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(pic.at(x, y), 0, 255, 0, 2)) ++stained, example = pic.at(x, y);
        EXPECT_EQ(stained, 0) << "e.g. " << example;
    }
}

TEST_F(GlSceneDrawing, ARotatedSpriteTurnsClockwise) {
    // 60 x 10 bar turned 90 degrees clockwise stands upright.
    Sprite* s = Sprite::create(picture("bar.png", 60, 10, {255, 255, 0, 255}));
    s->setPosition(500, 300);
    s->setRotation(90);
    scene->addChild(s);
    auto pic = frame();
    EXPECT_TRUE(near(pic.at(500, 325), 255, 255, 0)) << pic.at(500, 325);
    EXPECT_TRUE(near(pic.at(525, 300), 0, 0, 0)) << pic.at(525, 300);
}

TEST_F(GlSceneDrawing, ALabelPutsGlyphPixelsInsideItsBoxOnly) {
    std::string file = font();
    // font() returns an empty string when the system font cannot be copied. The skip leaves the
    // test at once, so no label is built from an empty name.
    if (file.empty()) GTEST_SKIP() << "no system font at " << gltest::systemFont();
    Label* l = Label::createWithTTF("Citrus 42", file, 40);
    ASSERT_TRUE(l);
    l->setPosition(568, 320);
    l->setColor({255, 200, 0});
    scene->addChild(l);
    auto pic = frame();
    // The box is in the label's parent's coordinates. The parent is the scene itself, so the
    // values serve directly as capture pixels.
    Rect box = l->getBoundingBox();
    ASSERT_GT(box.size.width, 100);
    int inside = pic.litPixels(int(box.getMinX()), int(box.getMinY()), int(box.getMaxX()),
                               int(box.getMaxY()));
    EXPECT_GT(inside, 200);
    // Nothing leaks outside the box.
    EXPECT_EQ(pic.litPixels(0, 0, 1136, int(box.getMinY()) - 2), 0);
    EXPECT_EQ(pic.litPixels(0, int(box.getMaxY()) + 2, 1136, 640), 0);
    // The tint colours the glyphs: the brightest pixel is orange-yellow, not white.
    Rgba best;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x)
            if (pic.at(x, y).r > best.r) best = pic.at(x, y);
    EXPECT_GT(best.r, 200);
    EXPECT_LT(best.b, 40);
}

TEST_F(GlSceneDrawing, ALabelWithAMissingFontIsReportedOnceAndDrawsNothing) {
    // The capture must be in place before the label is created, so that a message from creation is
    // counted as well as one from drawing.
    test::LogCapture log;
    Label* l = Label::createWithTTF("Lost", "fonts/None.ttf", 30);
    ASSERT_TRUE(l);
    l->setPosition(568, 320);
    scene->addChild(l);
    auto pic = frame();
    // The second frame's picture is dropped. It runs so that a message repeated on each draw would
    // bring the log to two lines.
    frame(1.0 / 60);
    EXPECT_EQ(pic.litPixels(0, 0, 1136, 640), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("fonts/None.ttf"), std::string::npos) << log.lines[0];
}

TEST_F(GlSceneDrawing, AMissingPictureIsReportedOnceAndLeavesAnEmptySprite) {
    test::LogCapture log;
    Sprite* a = Sprite::create("Game/none.png");
    // The second sprite asks for the same missing name, so the single log line expected below also
    // proves that a repeated failed load stays quiet.
    Sprite* b = Sprite::create("Game/none.png");
    ASSERT_TRUE(a && b);
    a->setPosition(100, 100);
    scene->addChild(a);
    scene->addChild(b);
    auto pic = frame();
    EXPECT_EQ(pic.litPixels(0, 0, 1136, 640), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Game/none.png"), std::string::npos) << log.lines[0];
}

TEST_F(GlSceneDrawing, ADrawNodeSegmentIsAThickLineWithRoundEnds) {
    DrawNode* d = DrawNode::create();
    // With a radius of 4, the samples 2 units off the centre line and 2 units past the end are
    // lit, while those 8 units away are dark.
    d->drawSegment({100, 500}, {300, 500}, 4, Color4F(0, 1, 0, 1));
    d->drawSegment({600, 100}, {600, 300}, 1, Color4F(1, 0, 0, 0.5f));
    scene->addChild(d);
    auto pic = frame();
    EXPECT_TRUE(near(pic.at(200, 500), 0, 255, 0)) << pic.at(200, 500);
    EXPECT_TRUE(near(pic.at(200, 502), 0, 255, 0)) << pic.at(200, 502);
    EXPECT_TRUE(near(pic.at(200, 508), 0, 0, 0)) << pic.at(200, 508);
    EXPECT_TRUE(near(pic.at(98, 500), 0, 255, 0)) << pic.at(98, 500);  // round end
    EXPECT_TRUE(near(pic.at(308, 500), 0, 0, 0)) << pic.at(308, 500);  // past the end
    // A thin half-transparent one still shows, at half strength.
    Rgba thin = pic.at(600, 200);
    // Half-strength red is 255 * 0.5, about 128. The wide tolerance is for edge smoothing, which
    // can take up much of a line this thin.
    EXPECT_NEAR(thin.r, 128, 40) << thin;
    EXPECT_EQ(thin.g, 0);
}

TEST_F(GlSceneDrawing, AColourLayerFillsItsRectangle) {
    LayerColor* full = LayerColor::create(Color4B(10, 20, 200, 255));
    LayerColor* part = LayerColor::create(Color4B(250, 250, 250, 255), 100, 50);
    // A layer's position is its lower left corner, unlike a sprite's centre, so this one covers x
    // 800..900 and y 500..550. The last two samples lie 5 pixels above it and 5 to its left.
    part->setPosition(800, 500);
    scene->addChild(full);
    scene->addChild(part);
    auto pic = frame();
    // Without a given size the layer takes the whole design area, so all four corner pixels and
    // the centre must have its colour.
    for (auto [x, y] : {std::pair{0, 0}, {1135, 0}, {0, 639}, {1135, 639}, {568, 320}})
        EXPECT_TRUE(near(pic.at(x, y), 10, 20, 200)) << x << "," << y << " " << pic.at(x, y);
    EXPECT_TRUE(near(pic.at(850, 525), 250, 250, 250)) << pic.at(850, 525);
    EXPECT_TRUE(near(pic.at(850, 555), 10, 20, 200)) << pic.at(850, 555);
    EXPECT_TRUE(near(pic.at(795, 525), 10, 20, 200)) << pic.at(795, 525);
}

TEST_F(GlSceneDrawing, AHigherZOrderCoversALowerOneWhateverTheOrderOfAdding) {
    std::string red = picture("r.png", 40, 40, {255, 0, 0, 255});
    std::string blue = picture("b.png", 40, 40, {0, 0, 255, 255});
    struct Case {
        int redZ, blueZ;
        bool redFirst;
        Rgba expected;
    };
    const Case cases[] = {
        {2, 1, true, {255, 0, 0}},  {2, 1, false, {255, 0, 0}},
        {1, 2, true, {0, 0, 255}},  {0, 0, true, {0, 0, 255}},    // same z: added later is on top
        {0, 0, false, {255, 0, 0}}, {-1, 0, false, {0, 0, 255}},  // a negative z draws before its
                                                                  // siblings
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Sprite* r = Sprite::create(red);
        Sprite* b = Sprite::create(blue);
        float x = 80.0f + 120.0f * float(i);
        r->setPosition(x, 200);
        // Red covers x-20..x+20 and blue x..x+40, so they share x..x+20, and the check reads the
        // middle at x+10. The next pair starts at x+100, which keeps the cases apart.
        b->setPosition(x + 20, 200);  // overlap: x+0 .. x+20
        if (c.redFirst) {
            scene->addChild(r, c.redZ);
            scene->addChild(b, c.blueZ);
        } else {
            scene->addChild(b, c.blueZ);
            scene->addChild(r, c.redZ);
        }
    }
    auto pic = frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rgba& e = cases[i].expected;
        Rgba got = pic.at(80 + 120 * int(i) + 10, 200);
        EXPECT_TRUE(near(got, e.r, e.g, e.b)) << "case " << i << ": " << got;
    }
}

TEST_F(GlSceneDrawing, AFadeIsBlackAtItsMidpoint) {
    auto& d = Director::instance();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    // Over one second the first half darkens the old scene and the second half brightens the new
    // one. White at 0.25 s is therefore at half strength, 128, and red at 0.75 s likewise.
    d.replaceScene(TransitionFade::create(1.0f, next));
    frame(0);  // the transition starts
    // Each call moves the transition on by its own dt, so these three must stay in this order to
    // land on 0.25, 0.5 and 0.75 s.
    auto quarter = frame(0.25);
    auto mid = frame(0.25);
    auto threeQuarters = frame(0.25);
    EXPECT_TRUE(near(quarter.at(568, 320), 128, 128, 128, 6)) << quarter.at(568, 320);
    EXPECT_TRUE(near(mid.at(568, 320), 0, 0, 0, 6)) << mid.at(568, 320);
    EXPECT_TRUE(near(threeQuarters.at(568, 320), 128, 0, 0, 6)) << threeQuarters.at(568, 320);
    auto after = frame(0.5);
    // The step before this one carries the clock to 1.25 s, past the end of the transition. Its
    // picture is overwritten, and the check reads the following frame, when the new scene should
    // stand alone.
    after = frame(1.0 / 60);
    EXPECT_TRUE(near(after.at(568, 320), 255, 0, 0)) << after.at(568, 320);
}

TEST_F(GlSceneDrawing, ACrossFadeBlendsBothScenesAtItsMidpoint) {
    auto& d = Director::instance();
    scene->addChild(LayerColor::create(Color4B(200, 0, 0, 255)));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
    Sprite* s = Sprite::create(picture("w.png", 40, 40, {255, 255, 255, 255}));
    s->setPosition(100, 100);
    // At the midpoint white over opaque blue, mixed evenly with red 200, gives (228, 128, 128).
    // Fading the sprite separately from its background would give about (178, 128, 178), so the
    // blue channel tells the two methods apart.
    next->addChild(s);
    d.replaceScene(TransitionCrossFade::create(1.0f, next));
    frame(0);
    auto quarter = frame(0.25);
    auto mid = frame(0.25);
    // A quarter of the way through, the old scene keeps 200 * 0.75 = 150 of red and the new one
    // adds 200 * 0.25 = 50 of blue.
    EXPECT_TRUE(near(quarter.at(568, 320), 150, 0, 50, 6)) << quarter.at(568, 320);
    EXPECT_TRUE(near(mid.at(568, 320), 100, 0, 100, 6)) << mid.at(568, 320);
    // The incoming scene is composed as one layer: its sprite covers its own
    // background instead of showing through it.
    EXPECT_TRUE(near(mid.at(100, 100), 228, 128, 128, 6)) << mid.at(100, 100);
}

}  // namespace
