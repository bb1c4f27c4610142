// Sprite-sheet reader: the example sheets of every format against their expected
// frames, the texture rules, and single mutations that must each fail with the
// file and the place in the message.
#include "engine/formats/plist/PlistSheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/files/TestAssets.h"

namespace engine::formats {
namespace {

using test::AssetRootScope;
using test::LogCapture;
using test::TempDir;

// Reads example sheets through readPlistSheet and compares the frames, texture path, warnings or
// error text it returns with values written out here. Tests that need an example unchanged make
// this directory the asset root. Tests that alter a sheet load its text from here, edit it in
// memory and write it with its PNG into a TempDir that becomes the root instead, so the examples
// on disk stay untouched. In both cases the AssetRootScope must exist before the reader is called,
// because the paths passed to it are relative to that root.
const std::string kFixtures = TEST_FIXTURES_DIR "/formats";

// Linear search returning the first match, or nullptr if no frame has that name. Aliases are not
// searched. The pointer refers into sheet.frames, so it is valid only while that sheet is alive
// and its frame list unchanged.
const SheetFrame* findFrame(const Sheet& sheet, const std::string& name) {
    for (const auto& f : sheet.frames)
        if (f.name == name) return &f;
    return nullptr;
}

// Where the trimmed quad's lower-left lies inside the untrimmed box (y up).
Vec2 quadLowerLeft(const SheetFrame& f) {
    // Half the trimmed-away size is the gap on each side of a centred quad, and the offset then
    // shifts it. For the plank, x is (44 - 40) / 2 - 1 = 1 and y is (12 - 10) / 2 - 1 = 0.
    return {(f.sourceSize.width - f.atlasRect.size.width) / 2 + f.offset.x,
            (f.sourceSize.height - f.atlasRect.size.height) / 2 + f.offset.y};
}

// The size in atlasRect is that of the upright image even when rotated is true. The plank is
// listed as 40x10 but takes up 10x40 in the atlas, from (34,2) to (44,42).
struct ExpectedFrame {
    const char* name;
    Rect atlasRect;
    bool rotated;
    Vec2 offset;
    Size sourceSize;
    // Written out by hand rather than computed, so that a wrong sign in offset or a wrong
    // sourceSize shows up as a misplaced quad.
    Vec2 quadLowerLeft;
};

struct GoldenCase {
    const char* file;
    // Order matters: the test compares frames index by index.
    std::vector<ExpectedFrame> frames;
    bool premultiplied;
    // Expected path relative to the asset root, not to the plist.
    const char* texture;
};

TEST(PlistSheetTest, ExampleSheetsOfEveryFormat) {
    AssetRootScope root(kFixtures);
    // The ball has no trimmed border: frame and source are both 30x30, so offset and lower-left
    // are zero.
    const ExpectedFrame ball{"ball.png", {2, 2, 30, 30}, false, {0, 0}, {30, 30}, {0, 0}};
    const ExpectedFrame plank{"plank.png", {34, 2, 40, 10}, true, {-1, -1}, {44, 12}, {1, 0}};
    // The format 1 button has odd source sizes, which need half-unit offsets: (41 - 40) / 2 + 0.5
    // = 1 and (13 - 10) / 2 - 1.5 = 0. Halves are exact in binary floating point, so the
    // comparisons below can use plain equality.
    const GoldenCase cases[] = {
        {"plist/sheet.plist", {ball, plank}, false, "plist/sheet.png"},
        {"plist/sheet3.plist", {ball, plank}, true, "plist/sheet.png"},
        // Format 1 ignores `rotated`: honoured, this frame would leave the atlas.
        {"plist/sheet1.plist",
         {{"ui/button.png", {2, 34, 40, 10}, false, {0.5f, -1.5f}, {41, 13}, {1, 0}}},
         false,
         "plist/sheet.png"},
        // Format 0, no metadata: the texture is the plist's name with ".png".
        {"plist/sheet0.plist",
         {{"legacy.png", {10, 20, 16, 8}, false, {-2, 1}, {20, 12}, {0, 3}}},
         false,
         "plist/sheet0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Must be created before the read to catch what the reader logs.
        LogCapture log;
        auto sheet = readPlistSheet(c.file);
        ASSERT_TRUE(sheet.ok()) << sheet.error();
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_EQ(sheet->texturePath, c.texture);
        EXPECT_EQ(sheet->atlasSize, Size(64, 64));
        EXPECT_EQ(sheet->premultipliedAlpha, c.premultiplied);
        // A fatal check, because the loop below indexes both lists with the same i.
        ASSERT_EQ(sheet->frames.size(), c.frames.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const ExpectedFrame& e = c.frames[i];
            const SheetFrame& f = sheet->frames[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(f.name, e.name);
            EXPECT_EQ(f.atlasRect, e.atlasRect);
            EXPECT_EQ(f.rotated, e.rotated);
            EXPECT_EQ(f.offset, e.offset);
            EXPECT_EQ(f.sourceSize, e.sourceSize);
            EXPECT_EQ(quadLowerLeft(f), e.quadLowerLeft);
        }
    }
}

// An alias adds no frame of its own: "board.png" is listed on the plank, and the ball's alias list
// stays empty.
TEST(PlistSheetTest, Format3AliasNamesTheSameFrame) {
    AssetRootScope root(kFixtures);
    auto sheet = readPlistSheet("plist/sheet3.plist");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    const SheetFrame* plank = findFrame(sheet.value(), "plank.png");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->aliases, std::vector<std::string>{"board.png"});
    EXPECT_TRUE(findFrame(sheet.value(), "ball.png")->aliases.empty());
}

// The second argument replaces the texture named in the metadata. Were it taken relative to the
// plist, "plist/sheet0.png" would come out as plist/plist/sheet0.png.
TEST(PlistSheetTest, TextureOverrideIsAssetRelative) {
    AssetRootScope root(kFixtures);
    auto sheet = readPlistSheet("plist/sheet.plist", "plist/sheet0.png");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    EXPECT_EQ(sheet->texturePath, "plist/sheet0.png");
    // This path climbs out of the root and comes back to an existing PNG, yet it is refused:
    // leaving the root is an error even if the path ends inside it. The message names the sheet
    // being read.
    auto refused = readPlistSheet("plist/sheet.plist", "../formats/plist/sheet.png");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("plist/sheet.plist"), std::string::npos) << refused.error();
}

// The offset and sourceSize put the plank's left edge at x = 1, which agrees with the 1 in
// sourceColorRect. Changing that to 3 makes the two disagree, which costs one warning but does not
// stop the load.
TEST(PlistSheetTest, DisagreeingSourceColorRectOnlyWarns) {
    TempDir tmp;
    AssetRootScope root(tmp.path());
    std::string text = test::readFile(kFixtures + "/plist/sheet.plist");
    // 15 is the length of the searched text, and the replacement has the same length.
    text.replace(text.find("{{1,2},{40,10}}"), 15, "{{3,2},{40,10}}");
    tmp.write("plist/sheet.plist", text);
    // The reader also checks that the texture exists, is a PNG and has the size in the metadata,
    // so a copied sheet needs its image beside it.
    tmp.write("plist/sheet.png", test::readFile(kFixtures + "/plist/sheet.png"));
    LogCapture log;
    auto sheet = readPlistSheet("plist/sheet.plist");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("frames[\"plank.png\"].sourceColorRect"), std::string::npos)
        << log.lines[0];
    // The offset wins over the altered rectangle and keeps its value.
    EXPECT_EQ(findFrame(sheet.value(), "plank.png")->offset, Vec2(-1, -1));
}

// One way to damage a sheet. The edits turn the base into the faulty text, and each expected
// substring must appear in the error.
struct Mutation {
    const char* what;
    const char* base;                                        // fixture under plist/
    std::vector<std::pair<std::string, std::string>> edits;  // each `from` must occur once
    std::vector<std::string> expected;                       // substrings of the message
};

// Edits run in order, each on the text the previous one left. Uniqueness is checked before
// replacing, so an edit may insert its own search text twice, as the duplicate key case does. The
// checks are non-fatal because gtest's fatal assertions need a void function.
std::string applyEdits(std::string text, const Mutation& m) {
    for (const auto& [from, to] : m.edits) {
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << m.what << ": \"" << from << "\" not in " << m.base;
        // If the text was not found, at + 1 wraps to 0 and the search fails again, so a missing
        // edit is reported once and not also as ambiguous.
        EXPECT_EQ(text.find(from, at + 1), std::string::npos)
            << m.what << ": \"" << from << "\" is ambiguous";
        // Replacing at npos would throw std::out_of_range and hide the failure recorded above.
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// These must match the example sheets to the last space. The key is part of the text because
// {30,30} also occurs inside the ball's frame rectangle.
const std::string kBallSource = "<key>sourceSize</key>      <string>{30,30}</string>";
const std::string kBallFrame = "<string>{{2,2},{30,30}}</string>";
// The metadata names the texture under two keys which must agree. Cases about one key blank out
// the other first, otherwise the disagreement could be reported instead.
const std::string kTexture = "<key>textureFileName</key>     <string>sheet.png</string>";
const std::string kRealTexture = "<key>realTextureFileName</key> <string>sheet.png</string>";

// Returns a complete key and value pair that can be put in front of another key. For depth 2 it is
// the key "deep" followed by two nested dicts around a <true/>, which gives the innermost key its
// value.
std::string deepDicts(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<dict><key>k</key>", close += "</dict>";
    return "<key>deep</key>" + open + "<true/>" + close;
}

TEST(PlistSheetTest, SingleMutationsFailNamingFileAndPlace) {
    // In the entity case the error must quote "&a;" as written; expanded, it would be the ball's
    // valid rectangle and the sheet would load. Geometry cases overstep the 64x64 atlas by simple
    // sums: a ball at x = 40 ends at 70, and an unrotated plank ends at 34 + 40 = 74. Expected
    // line numbers count lines of the example sheet, so adding lines to it shifts them.
    const Mutation cases[] = {
        {"entities are never expanded",
         "sheet.plist",
         {{"<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
           "<!DOCTYPE plist [<!ENTITY a \"{{2,2},{30,30}}\"><!ENTITY ext SYSTEM "
           "\"/etc/passwd\">]>"},
          {kBallFrame, "<string>&a;</string>"}},
         {"frames[\"ball.png\"].frame", "\"&a;\" is not"}},
        {"binary plist",
         "sheet.plist",
         {{"<?xml version=\"1.0\"", "bplist00<?xml"}},
         {"binary plist"}},
        {"not well-formed", "sheet.plist", {{"</plist>", "</plst>"}}, {"line 32", "XML"}},
        {"root not plist",
         "sheet.plist",
         {{"<plist version=\"1.0\">", "<list>"}, {"</plist>", "</list>"}},
         {"<plist>"}},
        {"two values in plist",
         "sheet.plist",
         {{"</plist>", "<string/></plist>"}},
         {"expected one"}},
        {"key without value",
         "sheet.plist",
         {{kBallSource, kBallSource + "<key>extra</key>"}},
         {"frames[\"ball.png\"]", "key \"extra\" has no value"}},
        {"value without key",
         "sheet.plist",
         {{"<key>format</key>", "<string>stray</string><key>format</key>"}},
         {"metadata", "value without a key"}},
        {"duplicate key",
         "sheet.plist",
         {{kBallSource, kBallSource + kBallSource}},
         {"frames[\"ball.png\"]", "duplicate key \"sourceSize\""}},
        {"unknown element", "sheet.plist", {{"<false/>", "<maybe/>"}}, {"unknown element <maybe>"}},
        {"bad integer",
         "sheet.plist",
         {{"<integer>2</integer>", "<integer>2x</integer>"}},
         {"metadata.format (line 26)", "<integer>"}},
        {"nested too deep",
         "sheet.plist",
         {{"<key>format</key>", deepDicts(20) + "<key>format</key>"}},
         {"nested deeper"}},
        {"frames missing",
         "sheet.plist",
         {{"<key>frames</key>", "<key>framez</key>"}},
         {"root.frames: missing"}},
        {"format out of range",
         "sheet.plist",
         {{"<integer>2</integer>", "<integer>4</integer>"}},
         {"metadata.format", "0..3"}},
        {"format as string",
         "sheet.plist",
         {{"<integer>2</integer>", "<string>2</string>"}},
         {"metadata.format", "expected a number"}},
        {"size malformed", "sheet.plist", {{"{64,64}", "{64,64"}}, {"metadata.size", "\"{64,64\""}},
        {"size differs from PNG",
         "sheet.plist",
         {{"{64,64}", "{64,32}"}},
         {"metadata.size", "64x64"}},
        {"texture names differ",
         "sheet.plist",
         {{kRealTexture, "<key>realTextureFileName</key> <string>other.png</string>"}},
         {"metadata.realTextureFileName", "other.png"}},
        {"texture absolute",
         "sheet.plist",
         {{kRealTexture, ""}, {kTexture, "<key>textureFileName</key><string>/sheet.png</string>"}},
         {"metadata.textureFileName", "absolute"}},
        {"texture leaves the root",
         "sheet.plist",
         {{kRealTexture, ""}, {kTexture, "<key>textureFileName</key><string>../../x.png</string>"}},
         {"metadata.textureFileName", "leaves the asset root"}},
        {"texture with backslash",
         "sheet.plist",
         {{kTexture, ""},
          {kRealTexture, "<key>realTextureFileName</key><string>C:\\x.png</string>"}},
         {"metadata.realTextureFileName", "backslash"}},
        {"texture missing",
         "sheet.plist",
         {{kRealTexture, ""}, {kTexture, "<key>textureFileName</key><string>none.png</string>"}},
         {"texture", "plist/none.png", "not found"}},
        {"texture not a PNG",
         "sheet.plist",
         {{kRealTexture, ""}, {kTexture, "<key>textureFileName</key><string>sheet.plist</string>"}},
         {"texture", "not a PNG"}},
        {"required key missing",
         "sheet.plist",
         {{"<key>offset</key>          <string>{0,0}</string>", ""}},
         {"frames[\"ball.png\"].offset: missing"}},
        {"wrong element type",
         "sheet.plist",
         {{kBallFrame, "<integer>5</integer>"}},
         {"frames[\"ball.png\"].frame", "expected <string>, found <integer>"}},
        {"rect with trailing text",
         "sheet.plist",
         {{kBallFrame, "<string>{{2,2},{30,30}}x</string>"}},
         {"frames[\"ball.png\"].frame", "is not {{x,y},{w,h}}"}},
        {"zero width",
         "sheet.plist",
         {{kBallFrame, "<string>{{2,2},{0,30}}</string>"}},
         {"frames[\"ball.png\"].frame", "not positive"}},
        {"negative x",
         "sheet.plist",
         {{kBallFrame, "<string>{{-2,2},{30,30}}</string>"}},
         {"frames[\"ball.png\"].frame", "negative"}},
        {"source smaller than trimmed",
         "sheet.plist",
         {{kBallSource, "<key>sourceSize</key><string>{29,30}</string>"}},
         {"frames[\"ball.png\"].sourceSize", "smaller"}},
        {"outside the atlas",
         "sheet.plist",
         {{kBallFrame, "<string>{{40,2},{30,30}}</string>"}},
         {"frames[\"ball.png\"].frame", "outside the 64x64 atlas"}},
        {"unrotated plank leaves the atlas",
         "sheet.plist",
         {{"<true/>", "<false/>"}},
         {"frames[\"plank.png\"].frame", "(34,2,40,10)"}},
        {"rotated flag of the wrong type",
         "sheet.plist",
         {{"<true/>", "<string>yes</string>"}},
         {"frames[\"plank.png\"].rotated", "expected <true/> or <false/>"}},
        {"spriteSize differs from textureRect",
         "sheet3.plist",
         {{"<string>{40,10}</string>", "<string>{40,11}</string>"}},
         {"frames[\"plank.png\"].spriteSize", "textureRect"}},
        {"alias not a string",
         "sheet3.plist",
         {{"<array><string>board.png</string></array>", "<array><integer>1</integer></array>"}},
         {"frames[\"plank.png\"].aliases[0]", "expected <string>"}},
        {"alias collides with a frame",
         "sheet3.plist",
         {{"board.png", "ball.png"}},
         {"frames[\"plank.png\"].aliases", "\"ball.png\""}},
        {"polygon mesh",
         "sheet3.plist",
         {{"<key>textureRotated</key>   <true/>",
           "<key>textureRotated</key><true/><key>triangles</key><string>0 1 2</string>"}},
         {"frames[\"plank.png\"].triangles", "polygon"}},
    };
    std::string png = test::readFile(kFixtures + "/plist/sheet.png");
    for (const auto& m : cases) {
        SCOPED_TRACE(m.what);
        // A new directory for each case, so no file carries over. It is declared before root so
        // that the root scope ends before the directory object is destroyed.
        TempDir tmp;
        AssetRootScope root(tmp.path());
        tmp.write("plist/sheet.png", png);
        // Whatever the base, the result is saved as sheet.plist, which lets the checks below
        // expect the same path in front of every message.
        tmp.write("plist/sheet.plist",
                  applyEdits(test::readFile(kFixtures + "/plist/" + m.base), m));
        LogCapture log;
        auto sheet = readPlistSheet("plist/sheet.plist");
        ASSERT_FALSE(sheet.ok());
        const std::string& e = sheet.error();
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        EXPECT_EQ(e.rfind("plist/sheet.plist: ", 0), 0u) << e;
        EXPECT_EQ(e.find(tmp.path()), std::string::npos) << "absolute path in: " << e;
        for (const auto& s : m.expected) EXPECT_NE(e.find(s), std::string::npos) << e;
        EXPECT_TRUE(log.lines.empty()) << "the reader returns its failure; the caller logs it";
    }
}

TEST(PlistSheetTest, MalformedRectMessageMatchesTheContract) {
    TempDir tmp;
    AssetRootScope root(tmp.path());
    std::string text = test::readFile(kFixtures + "/plist/sheet.plist");
    // Drops the height from the plank's rectangle; 16 is the length of the text replaced.
    text.replace(text.find("{{34,2},{40,10}}"), 16, "{{34,2},{40}}");
    // Another directory and file name show that the message repeats the path the caller passed.
    // The PNG keeps the name sheet.png, as the metadata expects it next to the plist.
    tmp.write("sprites/ui.plist", text);
    tmp.write("sprites/sheet.png", test::readFile(kFixtures + "/plist/sheet.png"));
    auto sheet = readPlistSheet("sprites/ui.plist");
    ASSERT_FALSE(sheet.ok());
    // Full equality here, where the mutation table accepts substrings, so any change of wording or
    // punctuation fails.
    EXPECT_EQ(sheet.error(),
              "sprites/ui.plist: frames[\"plank.png\"].frame: \"{{34,2},{40}}\" is not "
              "{{x,y},{w,h}}");
}

TEST(PlistSheetTest, EveryTruncationFailsCleanly) {
    TempDir tmp;
    AssetRootScope root(tmp.path());
    tmp.write("plist/sheet.png", test::readFile(kFixtures + "/plist/sheet.png"));
    std::string text = test::readFile(kFixtures + "/plist/sheet.plist");
    // 8 is the length of "</plist>". Bytes after it are left out, since a prefix holding the whole
    // closing tag is a complete document.
    std::size_t end = text.find("</plist>") + 8;
    // Starts with the empty file and cuts every 7 bytes. With n below end, even the longest prefix
    // lacks the final ">".
    for (std::size_t n = 0; n < end; n += 7) {
        tmp.write("plist/sheet.plist", text.substr(0, n));
        auto sheet = readPlistSheet("plist/sheet.plist");
        EXPECT_FALSE(sheet.ok()) << "prefix of " << n << " bytes loaded";
    }
}

TEST(PlistSheetTest, MissingSheetNamesThePath) {
    AssetRootScope root(kFixtures);
    auto sheet = readPlistSheet("plist/none.plist");
    ASSERT_FALSE(sheet.ok());
    EXPECT_NE(sheet.error().find("plist/none.plist"), std::string::npos) << sheet.error();
}

}  // namespace
}  // namespace engine::formats
