// PNG files written beside their target and renamed into place: a target that is
// no regular file is refused and left as it was, a link is followed and kept, and a
// failed write leaves no file of its own behind.
#include "engine/render/PngFileWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> PIXELS = {255, 0, 0, 255, 0, 255, 0, 255};  // 2 x 1

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The size of the PNG at `path`, or 0 x 0 when it is none.
std::pair<int, int> pngSize(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {0, 0};
    std::pair<int, int> size{int(image.width), int(image.height)};
    png_image_free(&image);
    return size;
}

TEST(PngFileWriter, WritesANewFileOrReplacesAnOldOneLeavingNothingElse) {
    testing_support::ScratchDir dir("citrus-png");
    const std::string shot = dir.path("shot.png");
    for (int round = 0; round < 2; ++round) {  // a new file, then over it
        EXPECT_EQ(engine::writePngFile(shot, 2, 1, PIXELS.data()), std::nullopt);
        EXPECT_EQ(pngSize(shot), (std::pair<int, int>{2, 1}));
        EXPECT_EQ(entries(dir.path("")), std::vector<std::string>{"shot.png"});
    }
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(shot).permissions(), fs::perms(0666 & ~mask));
}

TEST(PngFileWriter, ALinkIsFollowedAndStays) {
    testing_support::ScratchDir dir("citrus-png");
    fs::create_directories(dir.path("real"));
    fs::create_symlink(dir.path("real/shot.png"), dir.path("link.png"));
    std::ofstream(dir.path("real/shot.png")) << "old";
    EXPECT_EQ(engine::writePngFile(dir.path("link.png"), 2, 1, PIXELS.data()), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir.path("link.png")));
    EXPECT_EQ(pngSize(dir.path("real/shot.png")), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(entries(dir.path("real")), std::vector<std::string>{"shot.png"});
}

TEST(PngFileWriter, ATargetThatCannotTakeThePictureIsLeftAsItWas) {
    testing_support::ScratchDir dir("citrus-png");
    fs::create_symlink("/dev/full", dir.path("full.png"));  // once deleted by a failed write
    fs::create_symlink(dir.path("none/x.png"), dir.path("dangling.png"));
    fs::create_directories(dir.path("folder.png"));
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {dir.path("full.png"), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {"/dev/full", "not a regular file"},
        {dir.path("dangling.png"), "leads nowhere"},
        {dir.path("folder.png"), "not a regular file"},
        {dir.path("missing/shot.png"), "cannot create a file beside it"},
    };
    const auto before = entries(dir.path(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto why = engine::writePngFile(c.path, 2, 1, PIXELS.data());
        ASSERT_TRUE(why);
        EXPECT_NE(why->find(c.why), std::string::npos) << *why;
    }
    EXPECT_EQ(entries(dir.path("")), before) << "nothing removed, nothing left behind";
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(dir.path("full.png")));
}

}  // namespace
