// TMX reader: the example map against its expected results, the level loader's object
// examples, external tilesets with groups and typed properties, and one table of
// single mutations that must each fail naming the file and the element.
#include "engine/formats/tmx/TmxMap.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <tuple>

#include "tests/engine/files/TestAssets.h"

namespace engine::formats {
namespace {

using test::AssetRootScope;
using test::LogCapture;
using test::TempDir;

// Loads maps with readTmxMap and compares either the resulting values or the error text. The
// TmxMapTest cases read fixtures as they are, while TmxVariantTest copies level.tmx into a
// temporary asset root and replaces pieces of its text before each read. Small encoders build tile
// data in the formats a layer may use, so that streams of wrong length or with damage can be made
// on the spot. The string constants repeat parts of level.tmx literally, so a change to that
// fixture needs the same change here.
const std::string kFixtures = TEST_FIXTURES_DIR "/formats";

// Returns a reference into `group`, so the group must outlive the result. When no object has the
// name, it records a failure and returns an empty map, which lets the calling test go on.
const ValueMap& objectNamed(const TmxObjectGroup& group, const std::string& name) {
    for (const auto& o : group.objects)
        if (valueAt(o.asValueMap(), "name").asString() == name) return o.asValueMap();
    ADD_FAILURE() << "no object " << name;
    // Static, because the reference handed back must stay valid after the return.
    static const ValueMap none;
    return none;
}

// Gives the points as the reader stores them: relative to the object and with y still pointing
// down, as in the file. A rope point written 32,-16 stays (32, -16); sceneVertices does the
// turning.
std::vector<Vec2> pointsOf(const ValueMap& object, const char* key) {
    std::vector<Vec2> out;
    for (const auto& p : valueAt(object, key).asValueVector())
        out.push_back(
            {valueAt(p.asValueMap(), "x").asFloat(), valueAt(p.asValueMap(), "y").asFloat()});
    return out;
}

// What the level builder does with a chain: scene vertex = origin + (px, -py).
std::vector<Vec2> sceneVertices(const ValueMap& object, const char* key) {
    // The object's own position is already in scene coordinates while its points are not, hence
    // the minus for y only. With the rope at (16, 16), the point (32, -16) becomes (48, 32).
    Vec2 origin(valueAt(object, "x").asFloat(), valueAt(object, "y").asFloat());
    std::vector<Vec2> out;
    for (Vec2 p : pointsOf(object, key)) out.push_back({origin.x + p.x, origin.y - p.y});
    return out;
}

// No conversion here: the reader has already turned y upwards. The box is written with y 16 and
// height 32 in a map 3 * 32 = 96 high, which gives 96 - 16 - 32 = 48.
Vec2 sceneXY(const ValueMap& object) {
    return {valueAt(object, "x").asFloat(), valueAt(object, "y").asFloat()};
}

TEST(TmxMapTest, ExampleMapMatchesItsExpectedResults) {
    AssetRootScope root(kFixtures);
    LogCapture log;
    auto map = readTmxMap("tmx/level.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    // A good map must load without a word in the log.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 3);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(map->tileHeight, 32);

    ASSERT_EQ(map->tilesets.size(), 1u);
    const TmxTileset& ts = map->tilesets[0];
    EXPECT_EQ(ts.name, "ground");
    // Relative to the asset root, though the map itself only says tiles.png.
    EXPECT_EQ(ts.imagePath, "tmx/tiles.png");
    EXPECT_EQ(ts.imageSize, Size(64, 64));
    EXPECT_EQ(ts.tileCount, 4);
    EXPECT_EQ(ts.columns, 2);

    ASSERT_EQ(map->layers.size(), 1u);
    const TmxTileLayer& layer = map->layers[0];
    EXPECT_EQ(layer.name, "ground");
    // Cells run row by row from the top, so a cell's index is row * 4 + column. 2147483650 is 2^31
    // + 2: the flip bit stays in the stored number.
    EXPECT_EQ(layer.gids, (std::vector<uint32_t>{1, 0, 0, 2147483650u, 0, 0, 0, 0, 3, 3, 4, 4}));

    // Cell (col 3, row 0): H flip of gid 2, local id 1.
    uint32_t raw = layer.gids[0 * 4 + 3];
    EXPECT_TRUE(raw & kGidFlipHorizontal);
    EXPECT_FALSE(raw & (kGidFlipVertical | kGidFlipDiagonal));
    EXPECT_EQ(raw & kGidMask, 2u);
    // Takes the gid with its flip bits still set; the lookup has to mask them itself, or
    // 2147483650 would belong to no tileset.
    const TmxTileset* owner = map->tilesetForGid(raw);
    ASSERT_EQ(owner, &ts);
    // tileRect wants a local id, so the flags are masked off and firstGid subtracted: 2 - 1 = 1,
    // which is the second column of the first row.
    EXPECT_EQ(ts.tileRect(int(raw & kGidMask) - owner->firstGid), Rect(32, 0, 32, 32));
    // Cell (col 0, row 2): gid 3, local id 2; its lower-left in the scene is (0, 0).
    uint32_t bottomLeft = layer.gids[2 * 4 + 0];
    EXPECT_EQ(bottomLeft, 3u);
    // Local id 2 in a sheet of two columns is column 0 of row 1, so the rectangle starts at y 32,
    // counted from the top of the picture.
    EXPECT_EQ(ts.tileRect(int(bottomLeft) - ts.firstGid), Rect(0, 32, 32, 32));
    // Gid 0 marks an empty cell and has no owner.
    EXPECT_EQ(map->tilesetForGid(0), nullptr);

    const TmxObjectGroup* group = map->objectGroup("Object");
    ASSERT_NE(group, nullptr);
    // Group names are compared with regard to case.
    EXPECT_EQ(map->objectGroup("object"), nullptr);
    ASSERT_EQ(group->objects.size(), 3u);
    EXPECT_EQ(valueAt(group->objects[0].asValueMap(), "name").asString(), "box");  // file order

    const ValueMap& box = objectNamed(*group, "box");
    EXPECT_EQ(valueAt(box, "type").asString(), "crate");
    EXPECT_EQ(valueAt(box, "id").asInt(), 1);
    EXPECT_DOUBLE_EQ(valueAt(box, "density").asDouble(), 0.5);
    EXPECT_EQ(sceneXY(box), Vec2(32, 48));
    EXPECT_EQ(valueAt(box, "width").asFloat(), 64);
    EXPECT_EQ(valueAt(box, "height").asFloat(), 32);
    // An object without a polyline has no such key, and valueAt then yields a null value instead
    // of failing.
    EXPECT_TRUE(valueAt(box, "polylinePoints").isNull());

    const ValueMap& rope = objectNamed(*group, "rope");
    EXPECT_EQ(sceneXY(rope), Vec2(16, 16));
    EXPECT_EQ(pointsOf(rope, "polylinePoints"), (std::vector<Vec2>{{0, 0}, {32, -16}, {64, 0}}));
    EXPECT_EQ(sceneVertices(rope, "polylinePoints"),
              (std::vector<Vec2>{{16, 16}, {48, 32}, {80, 16}}));
    // The polyline's extent is not worked out into a width; it stays 0.
    EXPECT_EQ(valueAt(rope, "width").asFloat(), 0);

    const ValueMap& ramp = objectNamed(*group, "ramp");
    EXPECT_EQ(sceneXY(ramp), Vec2(96, 0));
    EXPECT_EQ(pointsOf(ramp, "points"), (std::vector<Vec2>{{0, 0}, {32, 0}, {32, -32}}));
    // The third point (32, -32) lands at (96 + 32, 0 + 32) = (128, 32), so the ramp rises in the
    // scene.
    EXPECT_EQ(sceneVertices(ramp, "points"), (std::vector<Vec2>{{96, 0}, {128, 0}, {128, 32}}));
}

TEST(TmxMapTest, LevelObjectExamplesGiveSceneValues) {
    AssetRootScope root(kFixtures);
    auto map = readTmxMap("tmx/level_objects.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    const TmxObjectGroup& group = *map->objectGroup("Object");

    // A bomb at scene (100, 200), width 40: a circle centred at (120, 220) px.
    const ValueMap& bomb = objectNamed(group, "bomb");
    EXPECT_EQ(sceneXY(bomb), Vec2(100, 200));
    float w = valueAt(bomb, "width").asFloat();
    EXPECT_EQ(w, 40);
    // Half the width is added on both axes, as a circle needs no separate height.
    EXPECT_EQ(Vec2(valueAt(bomb, "x").asFloat() + w / 2, valueAt(bomb, "y").asFloat() + w / 2),
              Vec2(120, 220));

    // A polyline at (10, 20) passes its points through; the chain is (px/64, -py/64).
    const ValueMap& chain = objectNamed(group, "static_object");
    EXPECT_EQ(sceneXY(chain), Vec2(10, 20));
    std::vector<Vec2> pts = pointsOf(chain, "polylinePoints");
    EXPECT_EQ(pts, (std::vector<Vec2>{{0, 0}, {100, 0}, {100, -50}}));
    std::vector<Vec2> metres;
    // 100 / 64 = 1.5625 and 50 / 64 = 0.78125 are exact in binary, so the comparison below can be
    // for equality.
    for (Vec2 p : pts) metres.push_back({p.x / 64, -p.y / 64});
    EXPECT_EQ(metres, (std::vector<Vec2>{{0, 0}, {1.5625f, 0}, {1.5625f, 0.78125f}}));

    // A shard polygon keeps its points exactly, first point included.
    const ValueMap& shard = objectNamed(group, "glassTatter_3_5");
    EXPECT_EQ(sceneXY(shard), Vec2(200, 340));
    // The first point is not (0, 0), so a reader that shifted the points to begin at the origin
    // would fail here. The fractions are exact in a float.
    EXPECT_EQ(pointsOf(shard, "points"), (std::vector<Vec2>{{-3, 120}, {0, 0}, {25.5f, -10.25f}}));
}

TEST(TmxMapTest, ExternalTilesetsGroupsAndTypedProperties) {
    AssetRootScope root(kFixtures);
    auto map = readTmxMap("tmx/external.tmx");
    ASSERT_TRUE(map.ok()) << map.error();

    ASSERT_EQ(map->tilesets.size(), 2u);
    const TmxTileset& ground = map->tilesets[0];
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.imagePath, "tmx/tiles.png");  // relative to the TSX, not the map
    EXPECT_EQ(ground.tileOffset, Vec2(2, -3));
    const TmxTileset& props = map->tilesets[1];
    EXPECT_EQ(props.firstGid, 5);
    EXPECT_EQ(props.imagePath, "tilesets/props.png");
    EXPECT_EQ(props.imageSize, Size(96, 32));
    EXPECT_EQ(props.spacing, 2);
    EXPECT_EQ(props.margin, 1);
    // The margin comes once and the spacing after each tile: x = 1 + 2 * (30 + 2) = 65, and y is
    // just the margin of 1.
    EXPECT_EQ(props.tileRect(2), Rect(65, 1, 30, 30));

    ASSERT_EQ(map->layers.size(), 2u);
    const TmxTileLayer& back = map->layers[0];
    EXPECT_EQ(back.offset, Vec2(4, -8));
    EXPECT_FLOAT_EQ(back.opacity, 0.5f);
    EXPECT_TRUE(back.visible);
    EXPECT_EQ(back.gids[3], 2147483650u);
    const TmxTileLayer& inner = map->layers[1];
    EXPECT_EQ(inner.name, "props");
    EXPECT_EQ(inner.offset, Vec2(11, 22));
    EXPECT_FLOAT_EQ(inner.opacity, 0.25f);
    EXPECT_FALSE(inner.visible);
    // 268435461 is 2^28 + 5, so without the flag it is gid 5, the first one of the second tileset.
    EXPECT_EQ(inner.gids[11], 268435461u);  // the hexagonal bit is kept in the raw gid...
    EXPECT_EQ(map->tilesetForGid(inner.gids[11]), &props);  // ...and ignored for lookups

    const TmxObjectGroup& group = *map->objectGroup("Object");
    const ValueMap& lamp = objectNamed(group, "lamp");  // tile object: bottom-left anchor
    EXPECT_EQ(valueAt(lamp, "type").asString(), "light");
    // A tile object's y already marks its bottom edge, so only the flip about the map height of 96
    // applies and no height is taken off. The negative result is fine: the object lies below the
    // map.
    EXPECT_EQ(sceneXY(lamp), Vec2(110, 96 - 284));
    // 2147483654 is 2^31 + 6, too large for a signed 32-bit int, so the gid is read as a double.
    EXPECT_EQ(valueAt(lamp, "gid").asDouble(), 2147483654.0);
    EXPECT_EQ(sceneXY(objectNamed(group, "spot")), Vec2(115, 96 - 226));
    const ValueMap& ball = objectNamed(group, "ball");  // ellipse: lower-left of its box
    // Here y marks the top of the box, so its height of 32 is subtracted as well, unlike for the
    // tile object above.
    EXPECT_EQ(sceneXY(ball), Vec2(118, 96 - 236 - 32));
    EXPECT_EQ(valueAt(ball, "rotation").asFloat(), 45);

    const ValueMap& typed = objectNamed(group, "typed");
    EXPECT_EQ(valueAt(typed, "type").asString(), "t");
    EXPECT_EQ(valueAt(typed, "s").asString(), "plain");
    EXPECT_EQ(valueAt(typed, "multi").asString(), "line one\nline two");
    EXPECT_EQ(valueAt(typed, "i").asInt(), -3);
    // Exponent notation has to be accepted in a float property.
    EXPECT_DOUBLE_EQ(valueAt(typed, "f").asDouble(), 1.23457e6);
    EXPECT_TRUE(valueAt(typed, "b").asBool());
    EXPECT_EQ(valueAt(typed, "c").asString(), "#ff102030");
    // A colour may be left empty and then stays an empty string; other text that is no colour is
    // an error, as the mutation table shows.
    EXPECT_EQ(valueAt(typed, "c0").asString(), "");
    // A file property is resolved like an image source, so the value is relative to the asset root
    // and not to the map.
    EXPECT_EQ(valueAt(typed, "file").asString(), "tmx/tiles.png");
    EXPECT_EQ(valueAt(typed, "target").asInt(), 2);
    // A property with members of its own becomes a nested map under its name.
    EXPECT_DOUBLE_EQ(valueAt(valueAt(typed, "spring").asValueMap(), "k").asDouble(), 2.5);
    const ValueVector& steps = valueAt(typed, "steps").asValueVector();
    ASSERT_EQ(steps.size(), 2u);
    // Each list entry keeps its own type, so a number and a string can stand side by side.
    EXPECT_EQ(steps[0].asInt(), 1);
    EXPECT_EQ(steps[1].asString(), "two");
}

// --- Encodings -----------------------------------------------------------------------

const std::vector<uint32_t> kExampleGids = {1, 0, 0, 2147483650u, 0, 0, 0, 0, 3, 3, 4, 4};
// The complete data element of the fixture, line breaks included, so that a test can swap it as
// one piece.
const std::string kCsvData =
    "<data encoding=\"csv\">\n1,0,0,2147483650,\n0,0,0,0,\n3,3,4,4\n</data>";

// Packs three bytes into 24 bits and writes them as four digits of 6 bits, with '=' for digits
// that no byte reaches. The single byte 1 gives n = 0x010000, digits 0 and 16, and so "AQ==".
std::string base64(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast through uint8_t comes first because char may be signed: a byte such as 0x80
        // would otherwise widen with its upper bits set and spoil the other digits.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
        out += abc[(n >> 18) & 63];
        out += abc[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[n & 63] : '=';
    }
    return out;
}

// Writes each gid as four bytes, lowest first, by shifting, so the host's byte order has no
// influence. 2147483650 becomes 02 00 00 80.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string out;
    for (uint32_t g : gids)
        for (int k = 0; k < 4; ++k) out += char((g >> (8 * k)) & 0xff);
    return out;
}

// zlib (windowBits 15) or gzip (31) stream of `bytes`.
std::string deflateBytes(const std::string& bytes, int windowBits) {
    z_stream zs{};
    // The window bits also choose the wrapper: adding 16 to 15 makes zlib write a gzip header and
    // trailer.
    deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // One deflate call has to finish the whole stream, so the buffer holds the input and 64 bytes
    // more for headers and for tiny inputs that do not shrink.
    std::string out(bytes.size() + 64, '\0');
    // zlib's input pointer is not const by default, but deflate only reads from it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cut to what was written. The zero bytes left in the buffer would count as data after the end
    // of the stream, which the reader refuses.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// `attrs` is either empty or begins with a space. The line breaks and blanks around the text are
// deliberate, since the reader has to skip them.
std::string dataElement(const std::string& attrs, const std::string& text) {
    return "<data encoding=\"base64\"" + attrs + ">\n   " + text + "\n  </data>";
}

// Gives each test its own copy of the example map and of the files it refers to, with the
// temporary directory as asset root. Tests can then change the map's text freely while the
// fixtures stay untouched.
class TmxVariantTest : public ::testing::Test {
protected:
    TmxVariantTest() : root_(tmp_.path()) {
        // The picture must be there even for tests about other elements, because the reader opens
        // it and compares its size with the one the map states.
        tmp_.write("tmx/tiles.png", test::readFile(kFixtures + "/tmx/tiles.png"));
        std::string tsx = test::readFile(kFixtures + "/tilesets/ground.tsx");
        tmp_.write("tilesets/ground.tsx", tsx);
        // Makes a tileset that is valid apart from its missing picture. The 9 is the length of
        // "tiles.png"; if the fixture no longer held that name, replace would throw
        // std::out_of_range.
        tsx.replace(tsx.find("tiles.png"), 9, "none.png");
        tmp_.write("tilesets/broken.tsx", tsx);
        base_ = test::readFile(kFixtures + "/tmx/level.tmx");
    }
    /// `level.tmx` with each `from` (which must occur exactly once) replaced.
    Result<TmxMap> readEdited(const std::vector<std::pair<std::string, std::string>>& edits) {
        // Each call starts again from the untouched text, so edits do not pile up between calls.
        // Within one call they apply in order, and a later `from` is searched in the text the
        // earlier ones produced.
        std::string text = base_;
        for (const auto& [from, to] : edits) {
            std::size_t at = text.find(from);
            // EXPECT and not ASSERT: the fatal form returns without a value and so cannot be used
            // in a function that returns one. The check before the replacement below covers the
            // case that goes on.
            EXPECT_NE(at, std::string::npos) << "\"" << from << "\" not in level.tmx";
            EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "\"" << from << "\" twice";
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        // The same path is written every time, so a reader that remembered maps by path would
        // return stale results here.
        tmp_.write("tmx/level.tmx", text);
        return readTmxMap("tmx/level.tmx");
    }

    // Declared first because the root scope is built from its path, and destroyed last so that the
    // old asset root is back before the directory goes.
    TempDir tmp_;
    AssetRootScope root_;
    std::string base_;
};

TEST_F(TmxVariantTest, EveryEncodingDecodesToTheSameGids) {
    // The compressed forms are fixed texts and do not come from the helpers above, so a mistake
    // shared by encoder and reader cannot hide. Raw data is 12 gids * 4 bytes = 48 bytes, or 64
    // base64 digits without padding; the wrapped variant breaks them over two lines.
    const std::pair<const char*, std::string> variants[] = {
        {"csv", kCsvData},
        {"csv on one line", "<data encoding=\"csv\">1,0,0,2147483650,0,0,0,0,3,3,4,4</data>"},
        {"csv with CR LF and tabs",
         "<data encoding=\"csv\">\r\n1,\t0,0,2147483650,\r\n0,0,0,0,\r\n3,3,4, 4\r\n</data>"},
        {"base64",
         dataElement("", "AQAAAAAAAAAAAAAAAgAAgAAAAAAAAAAAAAAAAAAAAAADAAAAAwAAAAQAAAAEAAAA")},
        {"zlib", dataElement(" compression=\"zlib\"", "eNpjZEAAJgaGBgY0wAzFLFAMABGsAJI=")},
        {"gzip",
         dataElement(" compression=\"gzip\"", "H4sIAAAAAAACA2NkQAAmBoYGBjTADMUsUAwAWA06EzAAAAA=")},
#ifdef CITRUS_HAVE_ZSTD
        {"zstd", dataElement(" compression=\"zstd\"",
                             "KLUv/SQw1QAAcgEECPA5/y8nk5QpqlSpqzuNCAIAoOsNYAG8ntWA")},
#endif
        {"base64 wrapped over lines",
         dataElement("", "AQAAAAAAAAAAAAAAAgAAgAAAAAAAAAAA\n   AAAAAAAAAAADAAAAAwAAAAQAAAAEAAAA")},
    };
    for (const auto& [what, data] : variants) {
        SCOPED_TRACE(what);
        // Only the data element changes, so a different result can come only from the decoding.
        auto map = readEdited({{kCsvData, data}});
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(map->layers[0].gids, kExampleGids);
    }
}

TEST_F(TmxVariantTest, WrongLengthAndBrokenStreamsAreRejected) {
    // One gid too few makes 11 * 4 = 44 bytes and one too many 13 * 4 = 52, against the 48 that 4
    // x 3 cells need.
    std::vector<uint32_t> shortGids(kExampleGids.begin(), kExampleGids.end() - 1);
    std::vector<uint32_t> longGids = kExampleGids;
    longGids.push_back(1);
    std::string exact = littleEndian(kExampleGids);
    std::string zlibExact = deflateBytes(exact, 15), gzipExact = deflateBytes(exact, 31);
    // Label, compression, element text and expected words. A stream that is too short is reported
    // with its real size, one that is too long only as more than 48 bytes. The gzip case loses 4
    // bytes of its 8-byte trailer, so an incomplete trailer alone must count as truncated. "AQAAA"
    // fails because its five digits are no multiple of four.
    const std::tuple<const char*, std::string, std::string, const char*> cases[] = {
        {"raw short", "", base64(littleEndian(shortGids)), "44 bytes of tile data, expected 48"},
        {"raw long", "", base64(littleEndian(longGids)), "52 bytes of tile data, expected 48"},
        {"zlib short", "zlib", base64(deflateBytes(littleEndian(shortGids), 15)),
         "decompresses to 44 bytes"},
        {"zlib long", "zlib", base64(deflateBytes(littleEndian(longGids), 15)),
         "more than 48 bytes"},
        {"zlib truncated", "zlib", base64(zlibExact.substr(0, zlibExact.size() - 6)), "truncated"},
        {"zlib corrupt", "zlib", base64("\x78\x9c\xff\xff\xff\xff\xff\xff"), "corrupt"},
        {"zlib with trailing bytes", "zlib", base64(zlibExact + "xx"), "after the end"},
        {"gzip short", "gzip", base64(deflateBytes(littleEndian(shortGids), 31)),
         "decompresses to 44 bytes"},
        {"gzip long", "gzip", base64(deflateBytes(littleEndian(longGids), 31)),
         "more than 48 bytes"},
        {"gzip truncated", "gzip", base64(gzipExact.substr(0, gzipExact.size() - 4)), "truncated"},
        {"gzip given a zlib stream", "gzip", base64(zlibExact), "corrupt"},
        {"bad base64 character", "",
         "AQAA*AAAAAAAAAAAAgAAgAAAAAAAAAAAAAAAAAAAAAADAAAAAwAAAAQAAAAEAAAA", "invalid base64"},
        {"base64 padding inside", "", "AQ==AAAA", "invalid base64"},
        {"base64 length", "", "AQAAA", "invalid base64"},
        {"unknown compression", "lzma", base64(exact), "unknown compression=\"lzma\""},
    };
    for (const auto& [what, compression, text, expected] : cases) {
        SCOPED_TRACE(what);
        // An empty name leaves the attribute out altogether, which is how raw base64 is written.
        std::string attrs = compression.empty() ? "" : " compression=\"" + compression + "\"";
        auto map = readEdited({{kCsvData, dataElement(attrs, text)}});
        ASSERT_FALSE(map.ok());
        // Every case breaks the same element, so the place named in the message is the same for
        // all of them.
        EXPECT_NE(map.error().find("<layer name=\"ground\"> <data>"), std::string::npos)
            << map.error();
        EXPECT_NE(map.error().find(expected), std::string::npos) << map.error();
    }
#ifdef CITRUS_HAVE_ZSTD
    // Cut to 28 digits, which is still valid base64 for 21 bytes, so the failure has to come from
    // decompression and not from the text decoding.
    std::string zstdText = "KLUv/SQw1QAAcgEECPA5/y8nk5QpqlSpqzuNCAIAoOsNYAG8ntWA";
    auto cut =
        readEdited({{kCsvData, dataElement(" compression=\"zstd\"", zstdText.substr(0, 28))}});
    ASSERT_FALSE(cut.ok());
    EXPECT_NE(cut.error().find("zstd"), std::string::npos) << cut.error();
#endif
}

// --- Single mutations ------------------------------------------------------------------

struct Mutation {
    // Shown by SCOPED_TRACE, which tells the cases apart when one fails.
    const char* what;
    // Handed to readEdited, so each first string must occur exactly once in the text as it stands
    // when its turn comes. Renaming the root takes two edits, one for each tag.
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> expected;  // substrings of the message
};

// Includes the tile size because width and height alone also appear on the layer; only the full
// run of attributes is unique.
const std::string kMapSize = " width=\"4\" height=\"3\" tilewidth=\"32\" tileheight=\"32\"";
const std::string kTileset =
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"4\" "
    "columns=\"2\">";
const std::string kImage = "<image source=\"tiles.png\" width=\"64\" height=\"64\"/>";
// Stops before the width and the closing bracket, so a case can append further attributes to the
// box simply by adding text.
const std::string kBox = "<object id=\"1\" name=\"box\" type=\"crate\" x=\"32\" y=\"16\"";
const std::string kRopePoints = "<polyline points=\"0,0 32,-16 64,0\"/>";
const std::string kRampPoints = "<polygon points=\"0,0 32,0 32,-32\"/>";
const std::string kDensity = "<property name=\"density\" type=\"float\" value=\"0.5\"/>";
// Marks the spot behind the first tileset. Cases put a second one there by replacing this text
// with itself plus the new element.
const std::string kTilesetEnd = " </tileset>\n";

// Begins with the closing tag it replaces, so the first tileset still ends properly before the new
// one opens. The new tileset uses the same picture, which leaves its attributes as the only
// possible fault.
std::string tilesetWith(const std::string& attrs) {
    return kTilesetEnd + " <tileset " + attrs + ">\n  " + kImage + "\n </tileset>\n";
}

std::string nestedGroups(int depth) {
    std::string open, close;
    // The comma makes both appends the loop body, so there are as many closing tags as opening
    // ones.
    for (int i = 0; i < depth; ++i) open += "<group name=\"g\">", close += "</group>";
    // Ends with the map's closing tag, because the caller replaces that tag by this text.
    return open + close + "\n</map>";
}

TEST_F(TmxVariantTest, SingleMutationsFailNamingFileAndElement) {
    // These prefixes are how a message names an element: its tag with the attributes that identify
    // it, and parents before children.
    const std::string map = "<map>";
    // The tile cases rest on a 64x64 picture. With 5 tiles in 2 columns the last starts at y 64,
    // with 3 columns the third ends at x 96, and a margin of 1 pushes the second column to 65;
    // each is outside. A second tileset starting at 4 overlaps, since the first holds gids 1 to 4.
    const std::string tileset = "<tileset firstgid=\"1\" name=\"ground\">";
    // Tile ids are checked against the tilesets too: with firstgid 2 nothing owns gid 1, and gid 5
    // would be local id 4 of a tileset that ends at 3. The id 4294967296 is 2^32, one more than 32
    // bits can hold.
    const std::string layerData = "<layer name=\"ground\"> <data>";
    const std::string image = tileset + " <image source=\"tiles.png\">";
    // A gid of 99 on this object is measured against firstgid 1, which gives the local id 98 named
    // in the message.
    const std::string box = "<object id=\"1\" name=\"box\">";
    const std::string rope = "<object id=\"2\" name=\"rope\">";
    const std::string ramp = "<object id=\"3\" name=\"ramp\">";
    // Each entry changes one thing in a map that otherwise loads, so the expected words can only
    // come from that fault. When a new check is added to the reader, its entry must not trip an
    // earlier check first, or the message will name something else.
    const Mutation cases[] = {
        {"not well-formed", {{"</map>", "</mapp>"}}, {"line 26", "XML error"}},
        {"root not map", {{"<map ", "<tileset "}, {"</map>", "</tileset>"}}, {"expected <map>"}},
        {"isometric",
         {{"orientation=\"orthogonal\"", "orientation=\"isometric\""}},
         {map, "orientation=\"isometric\""}},
        {"infinite", {{"infinite=\"0\"", "infinite=\"1\""}}, {map, "infinite"}},
        {"chunk",
         {{kCsvData, "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\">1</chunk></data>"}},
         {layerData, "<chunk>"}},
        {"width missing",
         {{kMapSize, " height=\"3\" tilewidth=\"32\" tileheight=\"32\""}},
         {map, "width is missing"}},
        {"width not an integer",
         {{kMapSize, " width=\"4.0\" height=\"3\" tilewidth=\"32\" tileheight=\"32\""}},
         {map, "width=\"4.0\" is not an integer"}},
        {"tileheight zero",
         {{kMapSize, " width=\"4\" height=\"3\" tilewidth=\"32\" tileheight=\"0\""}},
         {map, "tileheight is not positive"}},
        {"too many cells",
         {{kMapSize, " width=\"4000\" height=\"3000\" tilewidth=\"32\" tileheight=\"32\""}},
         {map, "cells"}},
        {"firstgid missing",
         {{"firstgid=\"1\" ", ""}},
         {"<tileset name=\"ground\">", "firstgid is missing"}},
        {"firstgid zero",
         {{"firstgid=\"1\"", "firstgid=\"0\""}},
         {"<tileset firstgid=\"0\"", "less than 1"}},
        {"tilesets not ascending",
         {{kTilesetEnd, tilesetWith("firstgid=\"1\" name=\"b\" tilewidth=\"32\" tileheight=\"32\" "
                                    "tilecount=\"4\" columns=\"2\"")}},
         {"<tileset firstgid=\"1\" name=\"b\">", "not above"}},
        {"tilesets overlap",
         {{kTilesetEnd, tilesetWith("firstgid=\"4\" name=\"b\" tilewidth=\"32\" tileheight=\"32\" "
                                    "tilecount=\"4\" columns=\"2\"")}},
         {"<tileset firstgid=\"4\" name=\"b\">", "overlaps"}},
        {"external tileset missing",
         {{kTilesetEnd, kTilesetEnd + " <tileset firstgid=\"5\" source=\"none.tsx\"/>\n"}},
         {"<tileset firstgid=\"5\" source=\"none.tsx\">", "tmx/none.tsx: file not found"}},
        {"external tileset outside",
         {{kTilesetEnd, kTilesetEnd + " <tileset firstgid=\"5\" source=\"../../x.tsx\"/>\n"}},
         {"source=\"../../x.tsx\"", "leaves the asset root"}},
        {"external tileset is a map",
         {{kTilesetEnd, kTilesetEnd + " <tileset firstgid=\"5\" source=\"level.tmx\"/>\n"}},
         {"<tileset firstgid=\"5\"", "expected <tileset>"}},
        {"external tileset image missing",
         {{kTilesetEnd,
           kTilesetEnd + " <tileset firstgid=\"5\" source=\"../tilesets/broken.tsx\"/>\n"}},
         {"<tileset firstgid=\"5\" source=\"../tilesets/broken.tsx\">",
          "tilesets/broken.tsx: <tileset name=\"ground\"> <image source=\"../tmx/none.png\"> (line "
          "4)",
          "tmx/none.png: file not found"}},
        {"no image", {{kImage, ""}}, {tileset, "image-collection"}},
        {"image missing",
         {{"source=\"tiles.png\"", "source=\"none.png\""}},
         {"<image source=\"none.png\">", "tmx/none.png: file not found"}},
        {"image absolute",
         {{"source=\"tiles.png\"", "source=\"/tiles.png\""}},
         {"<image source=\"/tiles.png\">", "absolute"}},
        {"image not a PNG",
         {{"source=\"tiles.png\"", "source=\"level.tmx\""}},
         {"<image source=\"level.tmx\">", "not a PNG"}},
        {"image size differs",
         {{"width=\"64\" height=\"64\"", "width=\"64\" height=\"65\""}},
         {image, "differs from the PNG (64x64)"}},
        {"image embedded",
         {{kImage, "<image format=\"png\"><data encoding=\"base64\">AAAA</data></image>"}},
         {"embedded"}},
        {"tilewidth zero",
         {{"name=\"ground\" tilewidth=\"32\"", "name=\"ground\" tilewidth=\"0\""}},
         {tileset, "tilewidth=\"0\" is not positive"}},
        {"tilecount negative", {{"tilecount=\"4\"", "tilecount=\"-1\""}}, {tileset, "tilecount"}},
        {"columns zero", {{"columns=\"2\"", "columns=\"0\""}}, {tileset, "columns"}},
        {"spacing negative",
         {{"columns=\"2\"", "columns=\"2\" spacing=\"-1\""}},
         {tileset, "spacing=\"-1\" is negative"}},
        {"margin negative",
         {{"columns=\"2\"", "columns=\"2\" margin=\"-2\""}},
         {tileset, "margin=\"-2\" is negative"}},
        {"last tile outside",
         {{"tilecount=\"4\"", "tilecount=\"5\""}},
         {tileset, "outside the 64x64 image"}},
        {"columns too many",
         {{"columns=\"2\"", "columns=\"3\""}},
         {tileset, "outside the 64x64 image"}},
        {"margin pushes tiles out",
         {{"columns=\"2\"", "columns=\"2\" margin=\"1\""}},
         {tileset, "outside"}},
        {"layer width",
         {{"name=\"ground\" width=\"4\"", "name=\"ground\" width=\"5\""}},
         {"<layer name=\"ground\">", "differs from the map's 4x3"}},
        {"no data", {{kCsvData, ""}}, {"<layer name=\"ground\">", "no <data>"}},
        {"XML tile data",
         {{kCsvData, "<data><tile gid=\"1\"/></data>"}},
         {layerData, "re-save as CSV"}},
        {"unknown encoding",
         {{"encoding=\"csv\"", "encoding=\"hex\""}},
         {layerData, "unknown encoding=\"hex\""}},
        {"compression without base64",
         {{"encoding=\"csv\"", "encoding=\"csv\" compression=\"zlib\""}},
         {layerData, "needs encoding=\"base64\""}},
        {"csv short",
         {{"3,3,4,4", "3,3,4"}},
         {"tmx/level.tmx: <layer name=\"ground\"> <data> (line 7): 11 tile ids, expected 12 "
          "(4x3)"}},
        {"csv trailing comma", {{"3,3,4,4", "3,3,4,4,"}}, {layerData, "13 tile ids, expected 12"}},
        {"csv empty field", {{"0,0,0,0,", "0,,0,0,"}}, {layerData, "(col 1, row 1) is empty"}},
        {"csv non-digit", {{"3,3,4,4", "3,3,4,x"}}, {layerData, "\"x\" is not a number"}},
        {"csv negative", {{"3,3,4,4", "3,3,4,-4"}}, {layerData, "\"-4\""}},
        {"csv too large", {{"2147483650", "4294967296"}}, {layerData, "\"4294967296\""}},
        {"gid in no tileset",
         {{"firstgid=\"1\"", "firstgid=\"2\""}},
         {layerData, "cell (col 0, row 0): gid 1 is in no tileset"}},
        {"local id past tilecount",
         {{"3,3,4,4", "3,3,4,5"}},
         {layerData, "cell (col 3, row 2): gid 5"}},
        {"x not a number",
         {{"x=\"32\" y=\"16\"", "x=\"abc\" y=\"16\""}},
         {box, "x=\"abc\" is not a finite number"}},
        {"y NaN", {{"x=\"32\" y=\"16\"", "x=\"32\" y=\"nan\""}}, {box, "y=\"nan\""}},
        {"rotation infinite",
         {{"x=\"32\" y=\"16\"", "x=\"32\" y=\"16\" rotation=\"1e999\""}},
         {box, "rotation"}},
        {"width negative",
         {{"width=\"64\" height=\"32\"", "width=\"-64\" height=\"32\""}},
         {box, "negative width"}},
        {"duplicate id",
         {{"<object id=\"2\"", "<object id=\"1\""}},
         {"<object id=\"1\" name=\"rope\">", "duplicate id 1"}},
        {"two shapes", {{kRopePoints, kRopePoints + "<ellipse/>"}}, {rope, "2 shape elements"}},
        {"type and class differ", {{kBox, kBox + " class=\"barrel\""}}, {box, "differ"}},
        {"point without comma",
         {{"32,-16", "32;-16"}},
         {rope + " <polyline>", "\"32;-16\" is not x,y"}},
        {"point with two commas", {{"32,-16", "32,-16,1"}}, {rope + " <polyline>", "not x,y"}},
        {"point not finite", {{"32,-16", "32,inf"}}, {rope + " <polyline>", "non-finite"}},
        {"polyline of one point",
         {{kRopePoints, "<polyline points=\"0,0\"/>"}},
         {rope + " <polyline>", "1 points, a polyline needs at least 2"}},
        {"unknown property type",
         {{"type=\"float\"", "type=\"vector\""}},
         {box + " <property name=\"density\">", "unknown property type \"vector\""}},
        {"float property not a number",
         {{"value=\"0.5\"", "value=\"half\""}},
         {box + " <property name=\"density\">", "not a finite float"}},
        {"bool property",
         {{kDensity, "<property name=\"on\" type=\"bool\" value=\"yes\"/>"}},
         {"<property name=\"on\">", "true or false"}},
        {"int property",
         {{kDensity, "<property name=\"n\" type=\"int\" value=\"1.5\"/>"}},
         {"<property name=\"n\">", "not an int"}},
        {"color property",
         {{kDensity, "<property name=\"c\" type=\"color\" value=\"red\"/>"}},
         {"<property name=\"c\">", "colour"}},
        {"file property outside",
         {{kDensity, "<property name=\"f\" type=\"file\" value=\"../../x.png\"/>"}},
         {"<property name=\"f\">", "leaves the asset root"}},
        {"property hides a key",
         {{kDensity, "<property name=\"x\" type=\"float\" value=\"1\"/>"}},
         {box, "custom property \"x\""}},
        {"tile object gid unknown",
         {{kBox, kBox + " gid=\"99\""}},
         {box, "gid 99 is local id 98 of tileset \"ground\", which has 4 tiles"}},
        {"tile object gid not a number", {{kBox, kBox + " gid=\"-1\""}}, {box, "gid=\"-1\""}},
        {"layer opacity",
         {{"name=\"ground\" width=\"4\"", "name=\"ground\" opacity=\"x\" width=\"4\""}},
         {"<layer name=\"ground\">", "opacity"}},
        {"layer visible",
         {{"name=\"ground\" width=\"4\"", "name=\"ground\" visible=\"yes\" width=\"4\""}},
         {"<layer name=\"ground\">", "not 0 or 1"}},
        {"groups too deep", {{"\n</map>", nestedGroups(20)}}, {"<group name=\"g\">", "deeper"}},
    };
    for (const auto& m : cases) {
        SCOPED_TRACE(m.what);
        LogCapture log;
        auto result = readEdited(m.edits);
        ASSERT_FALSE(result.ok());
        const std::string& e = result.error();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. It holds for faults in an external tileset as well: the message opens with the
        // map and names the tileset file further on.
        EXPECT_EQ(e.rfind("tmx/level.tmx: ", 0), 0u) << e;
        // Paths in messages stay relative to the asset root and do not depend on where the test
        // runs.
        EXPECT_EQ(e.find(tmp_.path()), std::string::npos) << "absolute path in: " << e;
        // Only fragments are compared, so the wording around them may change.
        for (const auto& s : m.expected) EXPECT_NE(e.find(s), std::string::npos) << e;
        // The reader hands its error back to the caller and does not log it as well.
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(TmxVariantTest, UnknownElementsAndAttributesAreIgnored) {
    auto map =
        readEdited({{"<objectgroup id=\"2\"", "<wangsets/><objectgroup future=\"1\" id=\"2\""},
                    {kBox, kBox + " opacity=\"0.5\" visible=\"0\" futureattr=\"x\""},
                    {"</objectgroup>", "<future/></objectgroup>"}});
    ASSERT_TRUE(map.ok()) << map.error();
    // Still three: the unknown element inside the group is not taken for an object, and the box
    // with extra attributes is kept.
    EXPECT_EQ(map->objectGroup("Object")->objects.size(), 3u);
}

TEST_F(TmxVariantTest, ObjectsTheGameCannotUseAreLeftOutAndTheMapLoads) {
    // A designer's note, a template and a capsule stand in the editor only.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        // The fixture has three objects, so one left out leaves two.
        std::string left;  // the object that is gone
        std::string why;
    } cases[] = {
        {"template", {{kBox, kBox + " template=\"box.tx\""}}, "box", "template"},
        {"text note", {{kRampPoints, "<text>hello</text>"}}, "ramp", "<text> note"},
        {"capsule", {{kRampPoints, "<capsule/>"}}, "ramp", "<capsule>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto map = readEdited(c.edits);
        ASSERT_TRUE(map.ok()) << map.error();
        const auto& objects = map->objectGroup("Object")->objects;
        EXPECT_EQ(objects.size(), 2u);
        for (const auto& o : objects) EXPECT_NE(valueAt(o.asValueMap(), "name").asString(), c.left);
        // Left-out objects do not make the load fail, so this list is how a caller learns of them:
        // one text per object, with its name and the reason.
        ASSERT_EQ(map->skippedObjects.size(), 1u);
        EXPECT_NE(map->skippedObjects[0].find("name=\"" + c.left + "\""), std::string::npos)
            << map->skippedObjects[0];
        EXPECT_NE(map->skippedObjects[0].find(c.why), std::string::npos) << map->skippedObjects[0];
        EXPECT_TRUE(log.lines.empty()) << "the reader reports, the map node logs";
    }
}

// Polygons are treated more mildly than polylines, where a single point makes the whole map fail.
// The reader passes the short list on unchanged, so whoever builds a shape from it must check the
// count.
TEST_F(TmxVariantTest, APolygonOfFewerThanThreePointsIsHandedOnAndTheMapLoads) {
    // The game leaves out just that object (a glass shard); the map's level stays.
    const struct {
        const char* polygon;
        // A polygon without a points attribute counts as an empty list, not as an error.
        size_t points;
    } cases[] = {{"<polygon points=\"0,0 32,0\"/>", 2}, {"<polygon/>", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polygon);
        auto map = readEdited({{kRampPoints, c.polygon}});
        ASSERT_TRUE(map.ok()) << map.error();
        const ValueMap& ramp = objectNamed(*map->objectGroup("Object"), "ramp");
        EXPECT_EQ(valueAt(ramp, "points").asValueVector().size(), c.points);
    }
}

TEST_F(TmxVariantTest, AnObjectWithoutANameIsKnownByItsClass) {
    // Tiled's object type list fills in the class; the game reads the name.
    auto map = readEdited({{"name=\"box\" type=\"crate\"", "type=\"board\""},
                           {"name=\"rope\"", "name=\"rope\" type=\"chain\""}});
    ASSERT_TRUE(map.ok()) << map.error();
    const auto& objects = map->objectGroup("Object")->objects;
    ASSERT_EQ(objects.size(), 3u);
    // Read by position, since file order is kept and the box comes first. The class stands in as
    // the name only because the name attribute was removed.
    EXPECT_EQ(valueAt(objects[0].asValueMap(), "name").asString(), "board");
    EXPECT_EQ(valueAt(objects[1].asValueMap(), "name").asString(), "rope") << "a name wins";
    EXPECT_EQ(valueAt(objects[1].asValueMap(), "type").asString(), "chain");
}

TEST_F(TmxVariantTest, ObjectClassAttributeOfTiled19IsTheType) {
    auto map = readEdited({{"type=\"crate\"", "class=\"crate\""}});
    ASSERT_TRUE(map.ok()) << map.error();
    // The class attribute ends up under the key `type`, so users of the map need to look in one
    // place only. An object that carries both with different values is refused, as the table above
    // shows.
    EXPECT_EQ(valueAt(objectNamed(*map->objectGroup("Object"), "box"), "type").asString(), "crate");
}

TEST_F(TmxVariantTest, EveryTruncationFailsCleanly) {
    // Ends right behind the closing tag, which is 6 characters long. A prefix that lacks only the
    // final line break is a complete map and would rightly load.
    std::size_t end = base_.find("</map>") + 6;
    std::string full = base_;
    // Starts with an empty file. Steps of 5 cut inside tags, attribute values and tile data
    // without reading the map once per byte.
    for (std::size_t n = 0; n < end; n += 5) {
        tmp_.write("tmx/level.tmx", full.substr(0, n));
        EXPECT_FALSE(readTmxMap("tmx/level.tmx").ok()) << "prefix of " << n << " bytes loaded";
    }
}

TEST(TmxMapTest, MissingMapNamesThePath) {
    AssetRootScope root(kFixtures);
    auto map = readTmxMap("tmx/none.tmx");
    ASSERT_FALSE(map.ok());
    // Compared whole, so this message holds the path as the caller gave it and no absolute one.
    EXPECT_EQ(map.error(), "tmx/none.tmx: file not found");
}

TEST_F(TmxVariantTest, TileLayersAreCappedAcrossTheWholeMap) {
    // Every cell becomes a sprite: a small file must not cost a million of them.
    const std::string layerHead = "<layer id=\"1\" name=\"ground\" width=\"4\" height=\"3\">";
    const std::size_t from = base_.find(" " + layerHead);
    // The 10 is the length of the closing line with its leading blank and its line break, so the
    // piece can be repeated and the text stays well-formed.
    const std::size_t to = base_.find(" </layer>\n") + 10;
    ASSERT_NE(from, std::string::npos);
    const std::string layer = base_.substr(from, to - from);
    std::string layers33;
    // One more than the 32 layers allowed. Each copy is valid by itself, so only their number can
    // be at fault.
    for (int i = 0; i < 33; ++i) layers33 += layer;
    auto many = readEdited({{layer, layers33}});
    ASSERT_FALSE(many.ok());
    EXPECT_NE(many.error().find("more than 32 tile layers"), std::string::npos) << many.error();

    // 200 x 200 cells fit in one layer; a second one passes the map's limit.
    const std::string big =
        " <layer id=\"1\" name=\"ground\" width=\"200\" height=\"200\">\n  " +
        dataElement(" compression=\"zlib\"",
                    base64(deflateBytes(littleEndian(std::vector<uint32_t>(200 * 200)), 15))) +
        "\n </layer>\n";
    // The map's size has to change together with the layer's, since a layer that differs from its
    // map is refused before the cell limit matters.
    const std::string size200 = " width=\"200\" height=\"200\" tilewidth=\"32\" tileheight=\"32\"";
    // 40000 cells, all of them gid 0. They need no tileset, and they still count towards the
    // limit.
    auto one = readEdited({{kMapSize, size200}, {layer, big}});
    EXPECT_TRUE(one.ok()) << one.error();
    auto two = readEdited({{kMapSize, size200}, {layer, big + big}});
    ASSERT_FALSE(two.ok());
    // 2 * 40000 = 80000: the message gives the sum over the layers, not the size of the layer that
    // went over.
    EXPECT_NE(two.error().find("80000 cells"), std::string::npos) << two.error();
}

}  // namespace
}  // namespace engine::formats
