// The TMX map node: tile layers cut from the tileset with the cells' flips and
// drawn from prebuilt vertices, object groups by name, and a clear failure for a
// missing or bad file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

class TMXTiledMapTest : public ::testing::Test {
protected:
    // The file lookup, the texture cache and the log sink are shared by the whole process, so each
    // test sets them up afresh instead of inheriting what the last one left.
    void SetUp() override {
        FileUtils::instance().setAssetRoot(TEST_FIXTURES_DIR "/level");
        FileUtils::instance().setSearchPaths({});
        TextureCache::instance().clear();
        setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The sink captured this fixture, so it must be removed before the fixture is destroyed.
        setLogSink(nullptr);
        AutoreleasePool::instance().drain();
    }
    std::vector<std::string> log;
};

struct Flip {
    // Only a label for failure messages; the check itself uses the cell and the mapping.
    const char* flags;
    int col, row;
    // Where the tile-local offset (x, y) from the tile's centre lands (y up).
    Vec2 (*map)(Vec2);
};

}  // namespace

TEST_F(TMXTiledMapTest, LoadsTheLayersInFileOrderWithTheMapsSize) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create("tilemap/flips.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), (Size{4, 3}));
    EXPECT_EQ(map->getTileSize(), (Size{32, 32}));
    // Cells times tile size: 4 * 32 wide and 3 * 32 high.
    EXPECT_EQ(map->getContentSize(), (Size{128, 96}));
    ASSERT_EQ(map->getChildren().size(), 2u);
    TMXLayer* ground = map->getLayer("ground");
    TMXLayer* hidden = map->getLayer("hidden");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(map->getChildren()[0], ground);
    EXPECT_EQ(map->getLayer("nope"), nullptr);
    EXPECT_TRUE(ground->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 128);
    EXPECT_EQ(hidden->getPosition(), (Vec2{8, -4}));  // Tiled's offsets are y down
    // 10 filled cells of 12; the empty ones have no tile. Tiles are not nodes.
    EXPECT_EQ(ground->getTileCount(), 10u);
    EXPECT_TRUE(ground->getChildren().empty());
    EXPECT_EQ(ground->getTileAt(1, 2), nullptr);
    // Column 4 lies just past the last one, 3. Outside the map the answer is null, the same as for
    // an empty cell.
    EXPECT_EQ(ground->getTileAt(4, 0), nullptr);
    EXPECT_EQ(ground->getTileGIDAt(3, 2), 2u);
    // The GID keeps its flip bits: the top bit is TMX's horizontal flip and the rest is tile 2.
    // Code that wants the bare tile number has to mask the flags off.
    EXPECT_EQ(ground->getTileGIDAt(1, 0), 0x80000002u);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(TMXTiledMapTest, TilesAreCutFromTheirTilesetAndStandInTheirCells) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create("tilemap/flips.tmx");
    ASSERT_TRUE(map);
    TMXLayer* ground = map->getLayer("ground");
    const TMXLayer::Tile* first = ground->getTileAt(0, 2);  // gid 1, the bottom-left cell
    const TMXLayer::Tile* second = ground->getTileAt(3, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->rect, (Rect{0, 0, 32, 32}));
    // GID 2 is the second tile of the tileset, so its rectangle starts one tile width, 32, to the
    // right.
    EXPECT_EQ(second->rect, (Rect{32, 0, 32, 32}));
    const Rect picture{0, 0, 32, 32};
    EXPECT_EQ(first->transform.apply(picture), (Rect{0, 0, 32, 32}));
    EXPECT_EQ(second->transform.apply(picture), (Rect{96, 0, 32, 32}));
    // Rows count downwards from the top while y grows upwards, so row 0 of 3 sits at (3 - 1 - 0) *
    // 32 = 64 and row 2 at 0.
    EXPECT_EQ(ground->getTileAt(0, 0)->transform.apply(picture), (Rect{0, 64, 32, 32}));
    ASSERT_NE(first->texture, nullptr);
    // Sharing one texture is what lets the tiles of a layer go out in a single batch.
    EXPECT_EQ(first->texture, second->texture);
}

TEST_F(TMXTiledMapTest, ALayerDrawsAsOneBatchOfItsTilesQuadsSampledHalfATexelInside) {
    // A renderer that draws nothing and records each quad call. It copies the vertices, so later
    // changes to the layer's own array cannot alter what was recorded.
    struct Recorder : Renderer {
        struct Call {
            Texture* texture;
            std::vector<QuadVertex> vertices;
        };
        std::vector<Call> calls;
        void beginFrame() override {}
        void endFrame() override {}
        void drawQuad(Texture* t, const QuadVertex q[4]) override {
            calls.push_back({t, std::vector<QuadVertex>(q, q + 4)});
        }
        void drawQuads(Texture* t, const QuadVertex* q, size_t n) override {
            // n counts quads, not vertices, hence four vertices for each.
            calls.push_back({t, std::vector<QuadVertex>(q, q + 4 * n)});
        }
        void drawTriangles(const Vec2*, size_t, Color4F) override {}
        void beginGroup(float) override {}
        void endGroup() override {}
        void flush() override {}
        bool wantsPixels() const override { return false; }
    } recorder;
    RefPtr<TMXTiledMap> map = TMXTiledMap::create("tilemap/flips.tmx");
    ASSERT_TRUE(map);
    map->setPosition(100, 10);
    // The layer loads as invisible and has to be shown for a second batch to be drawn.
    map->getLayer("hidden")->setVisible(true);
    map->visit(recorder, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(recorder.calls.size(), 2u);  // one batch for each layer
    const auto& ground = recorder.calls[0];
    // 10 filled cells with 4 corners each; empty cells add no vertices.
    ASSERT_EQ(ground.vertices.size(), 40u);
    EXPECT_EQ(map->getLayer("ground")->getBatchCount(), 1u);

    // The bottom-left cell: the picture's corners at the cell's, offset by the map's
    // place, with the tile's rectangle (0, 0, 32, 32) of the 64 x 32 tileset half a
    // texel inside, v growing downwards.
    const TMXLayer::Tile* corner = map->getLayer("ground")->getTileAt(0, 2);
    // The two upper rows are full, which is 8 tiles, so the first tile of the bottom row begins at
    // vertex 32.
    const size_t at = 8 * 4;  // the ninth filled cell in reading order
    const QuadVertex* q = &ground.vertices[at];
    // Corners run lower left, lower right, upper left, upper right, and the texture coordinates
    // below use the same order. The map's position (100, 10) is added to a cell that starts at (0,
    // 0).
    const Vec2 pos[4] = {{100, 10}, {132, 10}, {100, 42}, {132, 42}};
    // Staying half a texel inside keeps filtering from mixing in the neighbouring tile. Across,
    // 0.5 and 31.5 are divided by the 64-wide tileset; the lower corners take the larger v.
    const Vec2 uv[4] = {{0.5f / 64, 31.5f / 32},
                        {31.5f / 64, 31.5f / 32},
                        {0.5f / 64, 0.5f / 32},
                        {31.5f / 64, 0.5f / 32}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ground.texture, corner->texture);
        EXPECT_NEAR(q[i].pos.x, pos[i].x, 1e-4);
        EXPECT_NEAR(q[i].pos.y, pos[i].y, 1e-4);
        EXPECT_FLOAT_EQ(q[i].uv.x, uv[i].x);
        EXPECT_FLOAT_EQ(q[i].uv.y, uv[i].y);
        EXPECT_EQ(q[i].color, (Color4B{255, 255, 255, 255}));
    }
    // The half-opaque layer's one tile, moved by its offset; moving the map moves it.
    EXPECT_EQ(recorder.calls[1].vertices.size(), 4u);
    EXPECT_EQ(recorder.calls[1].vertices[0].color.a, 128);
    // The map's 100 plus the layer's own offset of 8.
    EXPECT_NEAR(recorder.calls[1].vertices[0].pos.x, 108, 1e-4);
    // Emptying the list makes indexes 0 and 1 mean the two layers of the second visit.
    recorder.calls.clear();
    map->setPosition(0, 0);
    map->visit(recorder, AffineTransform::identity(), 0.5f);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_NEAR(recorder.calls[0].vertices[at].pos.x, 0, 1e-4);
    // The opacity passed to visit multiplies the layer's: 255 * 0.5 rounds to 128, and the layer
    // already at 128 drops to 64.
    EXPECT_EQ(recorder.calls[0].vertices[at].color.a, 128);
    EXPECT_EQ(recorder.calls[1].vertices[0].color.a, 64);
}

TEST_F(TMXTiledMapTest, EveryFlipCombinationTurnsTheTileAsTiledShowsIt) {
    // The diagonal flip is applied first, then the horizontal and vertical ones. D turns (x, y)
    // into (-y, -x); H then negates the first part, giving (y, -x) for DH, and V the second,
    // giving (-y, x) for DV. The cells fill the map's two upper rows, one for each combination.
    const Flip flips[] = {
        {"", 0, 0, [](Vec2 p) { return p; }},
        {"H", 1, 0,
         [](Vec2 p) {
             return Vec2{-p.x, p.y};
         }},
        {"V", 2, 0,
         [](Vec2 p) {
             return Vec2{p.x, -p.y};
         }},
        {"HV", 3, 0,
         [](Vec2 p) {
             return Vec2{-p.x, -p.y};
         }},
        {"D", 0, 1,
         [](Vec2 p) {
             return Vec2{-p.y, -p.x};
         }},  // the anti-diagonal mirror
        {"DH", 1, 1,
         [](Vec2 p) {
             return Vec2{p.y, -p.x};
         }},  // a quarter turn clockwise
        {"DV", 2, 1,
         [](Vec2 p) {
             return Vec2{-p.y, p.x};
         }},  // a quarter turn back
        {"DHV", 3, 1,
         [](Vec2 p) {
             return Vec2{p.y, p.x};
         }},  // the main diagonal mirror
    };
    RefPtr<TMXTiledMap> map = TMXTiledMap::create("tilemap/flips.tmx");
    ASSERT_TRUE(map);
    TMXLayer* ground = map->getLayer("ground");
    for (const Flip& f : flips) {
        SCOPED_TRACE(f.flags);
        const TMXLayer::Tile* s = ground->getTileAt(f.col, f.row);
        ASSERT_NE(s, nullptr);
        // The middle of the cell with y up: row 0 has its centre at 2 * 32 + 16 = 80, row 1 at 48.
        const Vec2 centre{f.col * 32.0f + 16, (2 - f.row) * 32.0f + 16};
        const AffineTransform t = s->transform;
        // Picture points, from the picture's lower-left corner: an asymmetric pair.
        for (Vec2 local : {Vec2{0, 8}, Vec2{28, 2}}) {
            Vec2 got = t.apply(local);
            // The mapping works around the tile's centre, so the point is first moved by half a
            // tile. For H in cell (1, 0), (0, 8) becomes (-16, -8), mirrors to (16, -8) and lands
            // at (48, 80) + (16, -8) = (64, 72).
            Vec2 want = centre + f.map(local - Vec2{16, 16});
            EXPECT_NEAR(got.x, want.x, 1e-3);
            EXPECT_NEAR(got.y, want.y, 1e-3);
        }
        // The drawn corners are the transformed picture corners.
        const Vec2 corners[4] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
        // The vertices must list the corners in the same order as the array above, with the flip
        // shown by where each corner lands.
        ASSERT_NE(s->quad, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(s->quad[i].pos.x, t.apply(corners[i]).x, 1e-4);
            EXPECT_NEAR(s->quad[i].pos.y, t.apply(corners[i]).y, 1e-4);
        }
    }
}

TEST_F(TMXTiledMapTest, ObjectGroupsAreFoundByTheirExactName) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create("tilemap/flips.tmx");
    ASSERT_TRUE(map);
    const ValueVector* objects = map->getObjectGroup("Object");
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->size(), 2u);
    const ValueMap& board = (*objects)[0].asValueMap();
    EXPECT_EQ(valueAt(board, "name").asString(), "board");
    EXPECT_FLOAT_EQ(valueAt(board, "x").asFloat(), 32);
    EXPECT_FLOAT_EQ(valueAt(board, "y").asFloat(), 48);
    // The lookup is case-sensitive: a lower-case name finds nothing, and the caller gets null
    // instead of an empty list.
    EXPECT_EQ(map->getObjectGroup("object"), nullptr);
}

TEST_F(TMXTiledMapTest, NotesAndTemplatesAreSkippedWithOneLine) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create("tilemap/notes.tmx");
    ASSERT_TRUE(map) << "a note in the map never refuses it";
    const ValueVector* objects = map->getObjectGroup("Object");
    ASSERT_NE(objects, nullptr);
    // Skipped objects leave no gap: the two usable ones follow each other in the list.
    ASSERT_EQ(objects->size(), 2u);
    EXPECT_EQ(valueAt((*objects)[0].asValueMap(), "name").asString(), "board");
    EXPECT_EQ(valueAt((*objects)[1].asValueMap(), "name").asString(), "orange");
    // Both skipped ids must share a single line that also names the file, so a map with many notes
    // does not flood the log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("tilemap/notes.tmx"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("id=\"2\""), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("id=\"3\""), std::string::npos) << log[0];
}

TEST_F(TMXTiledMapTest, AMissingOrBrokenFileGivesNullAndOneLine) {
    for (const char* file : {"tilemap/none.tmx", "tilemap/broken.tmx"}) {
        // The fixture's log runs through the whole test, so it is emptied for each file to count
        // that file's lines alone.
        log.clear();
        EXPECT_EQ(TMXTiledMap::create(file), nullptr) << file;
        ASSERT_EQ(log.size(), 1u) << file;
        EXPECT_NE(log[0].find(file), std::string::npos) << log[0];
    }
}
