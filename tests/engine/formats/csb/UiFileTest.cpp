// Interface-file reader: a full example file against its expected tree and
// timeline, defaults, and single mutations that must each be refused with the
// file, the element and its line in the message.
#include "engine/formats/csb/UiFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/files/TestAssets.h"

namespace engine::formats {
namespace {

using test::AssetRootScope;
using test::TempDir;

// Checks readUiFile() from two sides. Two fixture files are read as they stand and compared field
// by field with the expected tree, timeline and defaults. Then UiMutationTest takes the text of
// home.csb, changes or cuts it, writes it below a temporary asset root and expects a refusal with
// a precise message. The asset root has to be set before a read, because file names are looked up
// beneath it. An edit to home.csb therefore affects the expected values, the search texts of the
// mutations and the lines they name.
const std::string kFixtures = TEST_FIXTURES_DIR "/formats";

TEST(UiFileTest, ExampleFileGivesItsTreeAndTimeline) {
    AssetRootScope root(kFixtures);
    auto file = readUiFile("csb/home.csb");
    ASSERT_TRUE(file.ok()) << file.error();
    const UiNodeDef& r = file->root;
    EXPECT_EQ(r.kind, "node");
    EXPECT_EQ(r.name, "Root");
    EXPECT_EQ(r.line, 3);
    // The count is asserted first because the indexing below relies on it; a shorter list would be
    // read out of bounds.
    ASSERT_EQ(r.children.size(), 5u);

    const UiNodeDef& title = r.children[0];
    EXPECT_EQ(title.kind, "sprite");
    EXPECT_EQ(title.position, Vec2(568, 470));
    EXPECT_EQ(title.image, "Game/HomeScene/Title.png");
    EXPECT_FALSE(title.anchor.has_value());  // the sprite's own default applies
    EXPECT_FALSE(title.size.has_value());

    const UiNodeDef& score = r.children[1];
    EXPECT_EQ(score.kind, "text");
    EXPECT_EQ(score.text, "60");
    EXPECT_EQ(score.font, "Game/Fornt/NUM.ttf");
    EXPECT_EQ(score.fontSize, 40);
    EXPECT_EQ(score.color, Color3B(255, 255, 255));
    EXPECT_FALSE(score.outline.has_value());

    const UiNodeDef& play = r.children[2];
    EXPECT_EQ(play.kind, "button");
    EXPECT_EQ(play.tag, 1);
    EXPECT_EQ(play.normal, "Game/HomeScene/PlayNormal.png");
    EXPECT_EQ(play.pressed, "Game/HomeScene/PlayPressed.png");
    EXPECT_EQ(play.disabled, "Game/HomeScene/PlayDisabled.png");
    EXPECT_EQ(play.line, 7);

    const UiNodeDef& tip = r.children[3];
    EXPECT_FALSE(tip.visible);
    ASSERT_TRUE(tip.anchor.has_value());
    EXPECT_EQ(*tip.anchor, Vec2(0.25f, 0));  // anchorY takes the plain node's default
    ASSERT_TRUE(tip.size.has_value());
    EXPECT_EQ(*tip.size, Size(300, 200));
    EXPECT_EQ(tip.z, -2);
    ASSERT_EQ(tip.children.size(), 2u);
    const UiNodeDef& hand = tip.children[0];
    // A picture comes from either frame or image. Giving both is refused in the mutations below,
    // so the other one stays empty.
    EXPECT_EQ(hand.frame, "hand.png");
    EXPECT_EQ(hand.image, "");
    EXPECT_EQ(hand.scaleX, 0.5f);
    EXPECT_EQ(hand.scaleY, 2);
    // Values such as -15.5 and 0.5 are exact in binary, so plain equality works on these floats.
    EXPECT_EQ(hand.rotation, -15.5f);
    EXPECT_EQ(hand.opacity, 128);
    EXPECT_EQ(hand.color, Color3B(10, 20, 30));
    const UiNodeDef& hint = tip.children[1];
    // XML does not allow a bare ampersand in an attribute, so this also shows that the entity is
    // decoded.
    EXPECT_EQ(hint.text, "Drag & drop");
    EXPECT_EQ(hint.fontSize, 20);
    ASSERT_TRUE(hint.outline.has_value());
    // The file packs colour and width into outline="0,0,0,2.5". The fourth number is the width and
    // goes to outlineWidth; it is not an alpha, which is set to 255.
    EXPECT_EQ(*hint.outline, Color4B(0, 0, 0, 255));
    EXPECT_EQ(hint.outlineWidth, 2.5f);
    EXPECT_EQ(*hint.anchor, Vec2(0, 1));

    const UiNodeDef& hat = r.children[4];
    EXPECT_EQ(hat.tag, 9);
    EXPECT_EQ(hat.pressed, "");  // falls back to normal when the button is made
    EXPECT_EQ(hat.title, "Hat");
    EXPECT_EQ(hat.titleFont, "Game/Fornt/NUM.ttf");
    EXPECT_EQ(hat.titleSize, 24);
    EXPECT_EQ(hat.titleColor, Color3B(255, 200, 0));
    EXPECT_EQ(hat.opacity, 255);
    EXPECT_TRUE(hat.visible);

    ASSERT_TRUE(file->timeline.has_value());
    const UiTimeline& t = *file->timeline;
    EXPECT_EQ(t.duration, 120);
    EXPECT_EQ(t.fps, 30);
    // Tracks and keys keep the order of the file, and the checks below index them by position.
    ASSERT_EQ(t.tracks.size(), 5u);
    EXPECT_EQ(t.tracks[0].node, "Hand");
    EXPECT_EQ(t.tracks[0].property, "position");
    ASSERT_EQ(t.tracks[0].keys.size(), 2u);
    EXPECT_EQ(t.tracks[0].keys[1].frame, 60);
    EXPECT_EQ(t.tracks[0].keys[1].x, 500);
    EXPECT_EQ(t.tracks[0].keys[1].y, 200);
    // The property decides which key fields carry the data: x and y for a position, value for
    // opacity and rotation, flag for visible.
    EXPECT_EQ(t.tracks[1].keys[1].value, 255);
    EXPECT_FALSE(t.tracks[2].keys[0].flag);
    EXPECT_TRUE(t.tracks[2].keys[1].flag);
    EXPECT_EQ(t.tracks[3].keys[0].value, -30);
    EXPECT_EQ(t.tracks[4].keys[1].x, 1.5f);
    EXPECT_EQ(t.tracks[4].keys[1].y, 0.5f);
}

TEST(UiFileTest, MinimalFileTakesTheDefaults) {
    AssetRootScope root(kFixtures);
    auto file = readUiFile("csb/minimal.csb");
    ASSERT_TRUE(file.ok()) << file.error();
    const UiNodeDef& r = file->root;
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.tag, 0);
    EXPECT_EQ(r.position, Vec2(0, 0));
    // Scale and opacity default to 1 and 255, not zero, so a node without attributes is still
    // drawn at full size and opaque.
    EXPECT_EQ(r.scaleX, 1);
    EXPECT_EQ(r.opacity, 255);
    EXPECT_EQ(r.color, Color3B::white());
    EXPECT_TRUE(r.children.empty());
    // A file without a timeline gives an empty optional, so callers must test it before use.
    EXPECT_FALSE(file->timeline.has_value());
}

struct Mutation {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;  // each `from` occurs once
    // Fragments that must each occur in the message, in whatever order.
    std::vector<std::string> expected;
};

// Writes the opening tags first and the closing tags after them, so nested(2) is two nodes, one
// inside the other, and the XML stays well formed at any depth.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<node kind=\"node\">", close += "</node>";
    return open + close;
}

class UiMutationTest : public ::testing::Test {
protected:
    // The fixture is read through its full path with a plain stream, so the asset root already
    // pointing at the temporary directory does not matter.
    UiMutationTest() : root_(tmp_.path()) { base_ = test::readFile(kFixtures + "/csb/home.csb"); }
    // Applies the edits in order, each to the text left by the one before, then writes the result
    // and reads it back. A search text must be unique at the moment it is applied. In "keys
    // descending" the first edit creates a second key with frame 0, so the next one includes
    // x="300" to tell them apart.
    Result<UiFile> readEdited(const std::vector<std::pair<std::string, std::string>>& edits) {
        std::string text = base_;
        for (const auto& [from, to] : edits) {
            std::size_t at = text.find(from);
            // EXPECT is used because ASSERT returns without a value, which a function returning a
            // Result cannot do.
            EXPECT_NE(at, std::string::npos) << "\"" << from << "\" not in home.csb";
            // When nothing was found, at + 1 wraps to 0 and the search fails again, so a missing
            // text is reported once and not also as a duplicate.
            EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "\"" << from << "\" twice";
            // Replacing at npos would throw and hide the failure already recorded.
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        tmp_.write("csb/home.csb", text);
        return readUiFile("csb/home.csb");
    }
    TempDir tmp_;
    // Declared after tmp_, whose path it needs, and destroyed before it, so the old root is back
    // before the directory goes.
    AssetRootScope root_;
    std::string base_;
};

TEST_F(UiMutationTest, SingleMutationsAreRefusedNamingFileElementAndLine) {
    const std::string title = "<node kind=\"sprite\" name=\"Title\"> (line 4)";
    const std::string score = "<node kind=\"text\" name=\"TextScore\"> (line 5)";
    const std::string hand = "<node kind=\"sprite\" name=\"Hand\"> (line 11)";
    const std::string hint = "<node kind=\"text\" name=\"Hint\"> (line 13)";
    const std::string hat = "<node kind=\"button\" name=\"btnHate\"> (line 16)";
    // Timeline messages name the chain of elements from the outside in. The line follows the
    // innermost one, so this prefix has none and key60 adds the key's own.
    const std::string posTrack = "<timeline> <track node=\"Hand\" property=\"position\">";
    const std::string key60 = posTrack + " <key frame=\"60\"> (line 22)";
    const std::string titleTag = "name=\"Title\" x=\"568\"";
    // Where a tag is renamed, its closing tag is renamed too, so that the intended rule refuses
    // the file and not the XML parser. Some values test a second barrier: 3e38 still fits a float,
    // so the number is readable and the size limit has to catch it, whereas 1e400 overflows even a
    // double and fails as a number. Colours are checked for count ("10,20") and for range
    // ("10,256,30"). The nesting case puts 70 nodes inside Root, 71 levels in total.
    const Mutation cases[] = {
        {"not well-formed", {{"</interface>", "</interfac>"}}, {"line 40", "XML error"}},
        {"root not interface",
         {{"<interface version=\"1\">", "<ui version=\"1\">"}, {"</interface>", "</ui>"}},
         {"expected <interface>"}},
        {"version missing", {{" version=\"1\"", ""}}, {"<interface> (line 2)", "version"}},
        {"version 2",
         {{"version=\"1\"", "version=\"2\""}},
         {"<interface version=\"2\">", "version"}},
        {"no root node",
         {{"<node kind=\"node\" name=\"Root\">", "<group>"},
          {"  </node>\n  <timeline", "  </group>\n  <timeline"}},
         {"0 root <node> elements"}},
        {"two root nodes",
         {{"  <timeline", "  <node kind=\"node\"/>\n  <timeline"}},
         {"2 root <node> elements"}},
        {"two timelines", {{"</interface>", "<timeline/></interface>"}}, {"2 <timeline> elements"}},
        {"unknown kind",
         {{"kind=\"sprite\" name=\"Title\"", "kind=\"picture\" name=\"Title\""}},
         {"<node kind=\"picture\" name=\"Title\"> (line 4)", "unknown kind \"picture\""}},
        {"kind missing",
         {{"kind=\"sprite\" name=\"Title\"", "name=\"Title\""}},
         {"<node name=\"Title\"> (line 4)", "kind is missing"}},
        {"x not a number",
         {{"x=\"568\" y=\"470\"", "x=\"5,68\" y=\"470\""}},
         {title, "x=\"5,68\" is not a number"}},
        {"tag not an integer",
         {{"tag=\"9\"", "tag=\"nine\""}},
         {hat, "tag=\"nine\" is not an integer"}},
        {"opacity above 255",
         {{"opacity=\"128\"", "opacity=\"300\""}},
         {hand, "opacity=\"300\" is outside 0..255"}},
        {"visible not a bool",
         {{"visible=\"false\"", "visible=\"no\""}},
         {"name=\"tipTwo\"> (line 10)", "not true or false"}},
        {"color of two channels",
         {{"color=\"10,20,30\"", "color=\"10,20\""}},
         {hand, "is not r,g,b"}},
        {"color channel 256",
         {{"color=\"10,20,30\"", "color=\"10,256,30\""}},
         {hand, "channels 0..255"}},
        {"outline width missing",
         {{"outline=\"0,0,0,2.5\"", "outline=\"0,0,0\""}},
         {hint, "is not r,g,b,width"}},
        {"image leaves the root",
         {{"image=\"Game/HomeScene/Title.png\"", "image=\"../Title.png\""}},
         {title, "image=\"../Title.png\"", "\"..\""}},
        {"image absolute",
         {{"image=\"Game/HomeScene/Title.png\"", "image=\"/Title.png\""}},
         {title, "absolute"}},
        {"normal with a drive",
         {{"normal=\"Game/GameScene/Hat.png\"", "normal=\"C:/Hat.png\""}},
         {hat, "':'"}},
        {"font leaves the root",
         {{"font=\"Game/Fornt/NUM.ttf\" size=\"40\"", "font=\"Game/../../NUM.ttf\" size=\"40\""}},
         {score, "font="}},
        {"text without font",
         {{"\n          font=\"Game/Fornt/NUM.ttf\" size=\"40\"", " size=\"40\""}},
         {"name=\"TextScore\"> (line 5)", "font is missing"}},
        {"font size zero", {{"size=\"40\"", "size=\"0\""}}, {score, "size is not positive"}},
        {"font size 3e38", {{"size=\"40\"", "size=\"3e38\""}}, {score, "size is larger"}},
        {"title size 1e30", {{"size=\"24\"", "size=\"1e30\""}}, {hat, "size is larger"}},
        {"outline width 1e30",
         {{"outline=\"0,0,0,2.5\"", "outline=\"0,0,0,1e30\""}},
         {hint, "width above 64"}},
        {"width without height",
         {{"width=\"300\" height=\"200\"", "width=\"300\""}},
         {"name=\"tipTwo\">", "together"}},
        {"image and frame",
         {{"frame=\"hand.png\"", "frame=\"hand.png\" image=\"a.png\""}},
         {hand, "not both"}},
        {"nested too deep",
         {{"<node kind=\"node\" name=\"Root\">",
           "<node kind=\"node\" name=\"Root\">" + nested(70)}},
         {"nested deeper"}},
        {"track names no node",
         {{"<track node=\"tipTwo\"", "<track node=\"tipThree\""}},
         {"<track node=\"tipThree\" property=\"visible\"> (line 28)",
          "no node called \"tipThree\""}},
        {"unknown property",
         {{"property=\"opacity\"", "property=\"alpha\""}},
         {"property=\"alpha\"> (line 24)", "unknown property \"alpha\""}},
        {"key without frame",
         {{"<key frame=\"60\" x=\"500\"", "<key x=\"500\""}},
         {posTrack + " <key> (line 22)", "frame is missing"}},
        {"key without y", {{"x=\"500\" y=\"200\"", "x=\"500\""}}, {key60, "y is missing"}},
        {"keys out of order",
         {{"<key frame=\"60\" x=\"500\"", "<key frame=\"-1\" x=\"500\""}},
         {posTrack, "frame=\"-1\" is outside"}},
        {"keys descending",
         {{"<key frame=\"60\" x=\"500\"", "<key frame=\"0\" x=\"500\""},
          {"<key frame=\"0\" x=\"300\"", "<key frame=\"5\" x=\"300\""}},
         {posTrack, "frame 0 is before the previous key's frame 5"}},
        {"opacity key above 255",
         {{"<key frame=\"30\" value=\"255\"/>", "<key frame=\"30\" value=\"256\"/>"}},
         {"<key frame=\"30\"> (line 26)", "outside 0..255"}},
        {"visible key not a bool",
         {{"<key frame=\"90\" value=\"true\"/>", "<key frame=\"90\" value=\"1\"/>"}},
         {"<key frame=\"90\">", "not true or false"}},
        {"track without keys",
         {{"      <key frame=\"10\" value=\"-30\"/>\n", ""}},
         {"property=\"rotation\"> (line 32)", "no <key>"}},
        {"fps zero",
         {{"fps=\"30\"", "fps=\"0\""}},
         {"<timeline> (line 19)", "fps is not positive"}},
        {"duration negative",
         {{"duration=\"120\"", "duration=\"-1\""}},
         {"<timeline> (line 19)", "duration=\"-1\""}},
        {"rotation not finite", {{"rotation=\"-15.5\"", "rotation=\"1e400\""}}, {hand, "rotation"}},
        {"tag on the wrong place",
         {{titleTag, "name=\"Title\" tag=\"1.5\" x=\"568\""}},
         {title, "tag=\"1.5\""}},
    };
    for (const auto& m : cases) {
        SCOPED_TRACE(m.what);
        auto result = readEdited(m.edits);
        // Asserted because error() is read next; a mutation that loads ends the test here, and
        // SCOPED_TRACE tells which one it was.
        ASSERT_FALSE(result.ok());
        const std::string& e = result.error();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(e.rfind("csb/home.csb: ", 0), 0u) << e;
        // Messages use the name the caller passed, so the temporary directory must not appear in
        // them.
        EXPECT_EQ(e.find(tmp_.path()), std::string::npos) << "absolute path in: " << e;
        for (const auto& s : m.expected) EXPECT_NE(e.find(s), std::string::npos) << e;
    }
}

// The text of home.csb is left unchanged, so the refusal comes from the directory layout alone.
// Title's image, Game/HomeScene/Title.png, looks harmless as text but passes through a link to a
// second temporary directory.
TEST_F(UiMutationTest, PictureBehindASymlinkLeadingOutIsRefused) {
    TempDir outside;
    // The target exists, so a missing picture cannot be the reason for the refusal.
    outside.write("Title.png", "x");
    std::filesystem::create_directories(tmp_.path() + "/Game");
    std::filesystem::create_directory_symlink(outside.path(), tmp_.path() + "/Game/HomeScene");
    auto result = readEdited({});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("<node kind=\"sprite\" name=\"Title\">"), std::string::npos)
        << result.error();
    EXPECT_NE(result.error().find("outside the asset root"), std::string::npos) << result.error();
}

TEST_F(UiMutationTest, EveryTruncationFailsCleanly) {
    // 12 is the length of "</interface>", so end lies just past the closing tag. Whatever follows
    // it is left out, because a prefix reaching that far would be a complete document.
    std::size_t end = base_.find("</interface>") + 12;
    // Starts with the empty file and cuts at steps of nine bytes. The step is shorter than the
    // closing tag, so at least one cut falls inside that tag, where just the last few characters
    // are lacking.
    for (std::size_t n = 0; n < end; n += 9) {
        tmp_.write("csb/home.csb", base_.substr(0, n));
        EXPECT_FALSE(readUiFile("csb/home.csb").ok()) << "prefix of " << n << " bytes loaded";
    }
}

}  // namespace
}  // namespace engine::formats
