// FileUtils: search-path lookup, refused names, and the reference rules that keep
// every file an asset names inside the asset root (symlinks included).
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/files/TestAssets.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::AssetRootScope;
using test::LogCapture;
using test::TempDir;

// Builds a small asset tree in a temporary directory and asks FileUtils to find, read or resolve
// names in it. The fixture points the shared FileUtils instance at that tree, `put` fills it, and
// files written straight through `tmp_` lie outside the root. Lookups by name go through
// `files()`, while resolveReference turns a path written in one asset into a path relative to the
// root. LogCapture shows which refusals are reported.
class FileUtilsTest : public ::testing::Test {
protected:
    // The root is set in the initialiser list, before its folder exists; the body then creates it.
    FileUtilsTest() : root_(tmp_.path() + "/assets"), scope_(root_) {
        fs::create_directories(root_);
    }
    // Returns the full path of the written file, which tests compare with what a lookup finds.
    std::string put(const std::string& relative, const std::string& bytes = "x") {
        return tmp_.write("assets/" + relative, bytes);
    }
    FileUtils& files() { return FileUtils::instance(); }

    // Order matters: `root_` is built from `tmp_` and `scope_` from `root_`. Destruction runs
    // backwards, so the old root is restored before the directory is deleted.
    TempDir tmp_;
    std::string root_;
    AssetRootScope scope_;
};

struct ReferenceCase {
    const char* referencingFile;
    // A std::string rather than a char pointer, since one case holds a NUL byte and needs its
    // length of 7 given.
    std::string reference;
    const char* expected;  // nullptr: must be refused
};

TEST_F(FileUtilsTest, ResolveReferenceFollowsThePathRules) {
    // A reference starts in the folder of the file that holds it, and `..` may climb to the root
    // but not above it: levels/deep with ../../x.png gives x.png, while levels with
    // ../../outside.tsx is refused. None of these files exist, so resolving does not ask for
    // existence.
    const ReferenceCase cases[] = {
        {"levels/l1.tmx", "tiles.png", "levels/tiles.png"},
        {"levels/l1.tmx", "../tilesets/a.tsx", "tilesets/a.tsx"},
        {"tilesets/a.tsx", "img/./a.png", "tilesets/img/a.png"},
        {"l1.tmx", "tiles.png", "tiles.png"},
        {"levels/deep/l1.tmx", "../../x.png", "x.png"},
        {"levels/l1.tmx", "../../outside.tsx", nullptr},
        {"levels/l1.tmx", "a/../../../x.png", nullptr},
        {"levels/l1.tmx", "/tiles.png", nullptr},
        {"levels/l1.tmx", "//server/share/x.png", nullptr},
        {"sprites/s.plist", "C:\\x.png", nullptr},
        {"sprites/s.plist", "C:x.png", nullptr},
        {"sprites/s.plist", "a\\b.png", nullptr},
        {"sprites/s.plist", "http://host/x.png", nullptr},
        {"sprites/s.plist", "", nullptr},
        {"sprites/s.plist", std::string("a\0b.png", 7), nullptr},
        {"sprites/s.plist", "a\tb.png", nullptr},
        {"levels/l1.tmx", "..", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.referencingFile) + " -> \"" + c.reference + "\"");
        auto r = FileUtils::resolveReference(c.referencingFile, c.reference);
        if (c.expected) {
            ASSERT_TRUE(r.ok()) << r.error();
            EXPECT_EQ(r.value(), c.expected);
        } else {
            // The streamed text is evaluated only when the expectation fails, which is just when
            // `r` holds a value.
            EXPECT_FALSE(r.ok()) << r.value();
            EXPECT_FALSE(r.error().empty());
        }
    }
}

TEST_F(FileUtilsTest, ResolveReferenceRefusesASymlinkLeadingOutOfTheRoot) {
    // "assets2" shares a prefix with "assets": a string comparison would let it in.
    tmp_.write("assets2/x.png", "outside");
    fs::create_directory_symlink(tmp_.path() + "/assets2", root_ + "/link");
    fs::create_directories(root_ + "/inner");
    fs::create_directory_symlink(root_ + "/inner", root_ + "/innerlink");

    auto out = FileUtils::resolveReference("levels/l1.tmx", "../link/x.png");
    EXPECT_FALSE(out.ok());
    EXPECT_NE(out.error().find("outside the asset root"), std::string::npos) << out.error();
    auto in = FileUtils::resolveReference("levels/l1.tmx", "../innerlink/y.png");
    ASSERT_TRUE(in.ok()) << in.error();
    // The answer keeps the link's own name and is not rewritten to inner/y.png; the link's target
    // only decides whether the path is allowed.
    EXPECT_EQ(in.value(), "innerlink/y.png");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderBeforeTheRoot) {
    std::string inRoot = put("Game/a.png");
    std::string inHd = put("hd/Game/a.png");
    std::string onlyLow = put("low/Game/b.png");
    EXPECT_EQ(files().fullPathForFilename("Game/a.png"), fs::path(inRoot).generic_string());

    // The name found in the root a moment ago must now give the hd file, so an earlier answer may
    // not outlive a change of the paths.
    files().setSearchPaths({"hd", "low"});
    EXPECT_EQ(files().fullPathForFilename("Game/a.png"), fs::path(inHd).generic_string());
    EXPECT_EQ(files().fullPathForFilename("Game/b.png"), fs::path(onlyLow).generic_string());

    files().setSearchPaths({"low"});
    files().addSearchPath("hd");
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"low", "hd"}));
    // `low` comes first but has no Game/a.png, so the search goes on to `hd`.
    EXPECT_EQ(files().fullPathForFilename("Game/a.png"), fs::path(inHd).generic_string());
    EXPECT_EQ(files().fullPathForFilename("./Game/a.png"), fs::path(inHd).generic_string());
}

TEST_F(FileUtilsTest, AbsoluteSearchPathMustLieInsideTheRoot) {
    std::string inHd = put("hd/a.png");
    tmp_.write("elsewhere/a.png", "outside");
    LogCapture log;
    files().setSearchPaths({tmp_.path() + "/elsewhere", root_ + "/hd"});
    // One line for the folder outside; the absolute path inside the root is accepted silently.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("elsewhere"), std::string::npos);
    EXPECT_EQ(files().fullPathForFilename("a.png"), fs::path(inHd).generic_string());
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyWithoutALogLine) {
    LogCapture log;
    EXPECT_EQ(files().fullPathForFilename("Game/none.png"), "");
    EXPECT_FALSE(files().isFileExist("Game/none.png"));
    fs::create_directories(root_ + "/Game/dir");
    // A directory does not count as a file.
    EXPECT_FALSE(files().isFileExist("Game/dir"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, RefusedNamesLogOneLineEach) {
    put("a.png");
    put("sub/b.png");
    // Some of these would reach a real file in the root, such as sub/../a.png. A lookup refuses
    // them for their form, whereas resolveReference accepts `..` inside a reference.
    const std::string refused[] = {"",           "/etc/passwd", "../assets/a.png", "sub/../a.png",
                                   "sub\\b.png", "C:a.png",     "a.png\n"};
    for (const auto& name : refused) {
        SCOPED_TRACE("\"" + name + "\"");
        // A fresh capture for each name, so the single line counted belongs to that name.
        LogCapture log;
        EXPECT_EQ(files().fullPathForFilename(name), "");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
    }
}

TEST_F(FileUtilsTest, SymlinkedFileLeadingOutsideIsRefused) {
    tmp_.write("secret.txt", "secret");
    // The name is plain and the link itself lies in the root; only its target is outside.
    fs::create_symlink(tmp_.path() + "/secret.txt", root_ + "/secret.txt");
    LogCapture log;
    EXPECT_EQ(files().fullPathForFilename("secret.txt"), "");
    EXPECT_FALSE(files().getStringFromFile("secret.txt").has_value());
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(FileUtilsTest, ALinkMayLeadOutsideOnlyToAnAllowedFile) {
    // The package's font: a link to the system's file, allowed by name, and no other.
    tmp_.write("fonts/Font.ttf", "font");
    tmp_.write("fonts/Other.ttf", "other");
    fs::create_symlink(tmp_.path() + "/fonts/Font.ttf", root_ + "/Font.ttf");
    fs::create_symlink(tmp_.path() + "/fonts/Other.ttf", root_ + "/Other.ttf");
    fs::create_directory_symlink(tmp_.path() + "/fonts", root_ + "/fonts");
    // The `/./` in the allowed path checks that it is normalised before it is compared with a
    // link's target.
    files().setAllowedLinkTargets({tmp_.path() + "/fonts/./Font.ttf"});
    LogCapture log;
    EXPECT_EQ(files().getStringFromFile("Font.ttf"), std::string("font"));
    // Reached through a linked folder instead of a linked file: the final target decides, not the
    // kind of link.
    EXPECT_EQ(files().getStringFromFile("fonts/Font.ttf"), std::string("font"));
    EXPECT_TRUE(FileUtils::resolveReference("Game/ui.csb", "../Font.ttf"));
    // Checked before the refusals below, since a refused link does log.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(files().getStringFromFile("Other.ttf").has_value());
    EXPECT_FALSE(files().getStringFromFile("fonts/Other.ttf").has_value());
    EXPECT_FALSE(FileUtils::resolveReference("Game/ui.csb", "../Other.ttf"));
    // Setting an empty list withdraws the permission, even for a file that was already read.
    files().setAllowedLinkTargets({});
    EXPECT_FALSE(files().getStringFromFile("Font.ttf").has_value());
}

TEST_F(FileUtilsTest, GetStringFromFileReturnsRawBytes) {
    // The explicit length keeps the bytes after the NUL; CR LF and 0xff must also come back
    // unchanged.
    const std::string bytes("a\0b\r\n\xff", 6);
    put("Game/raw.bin", bytes);
    auto read = files().getStringFromFile("Game/raw.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, bytes);
    put("Game/empty.txt", "");
    // An empty file gives an empty string, which differs from the nullopt of a missing one.
    EXPECT_EQ(files().getStringFromFile("Game/empty.txt"), std::string());
    EXPECT_FALSE(files().getStringFromFile("Game/none.txt").has_value());
}

TEST_F(FileUtilsTest, AssetRootIsMadeAbsoluteAndNormal) {
    // `sub` is never created, so folding `sub/..` must work without it; the trailing slashes go as
    // well.
    files().setAssetRoot(root_ + "/./sub/..//");
    EXPECT_EQ(files().getAssetRoot(), fs::path(root_).lexically_normal().generic_string());
}

}  // namespace
}  // namespace engine
