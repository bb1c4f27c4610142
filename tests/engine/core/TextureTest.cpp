// Pictures from files: decoded for a GPU, only measured without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/engine/files/TestAssets.h"

using namespace engine;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        AutoreleasePool::instance().drain();
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TextureTest, WithoutAGpuAPictureHasItsSizeAndNoPixels) {
    const std::string file = TEST_FIXTURES_DIR "/level/tilemap/tiles.png";
    Texture* measured = Texture::createFromFile(file, false);
    Texture* decoded = Texture::createFromFile(file, true);
    ASSERT_NE(measured, nullptr);
    ASSERT_NE(decoded, nullptr);
    EXPECT_GT(decoded->width(), 0);
    EXPECT_EQ(measured->width(), decoded->width());
    EXPECT_EQ(measured->height(), decoded->height());
    EXPECT_TRUE(measured->pixels().empty());
    ASSERT_EQ(decoded->pixels().size(), size_t(decoded->width()) * decoded->height() * 4);
    EXPECT_TRUE(std::any_of(decoded->pixels().begin(), decoded->pixels().end(),
                            [](uint8_t b) { return b != 0; }));
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(TextureTest, AFileThatIsNoPictureGivesNullAndOneLineEitherWay) {
    test::TempDir dir;
    const std::string file = dir.write("not.png", "GIF89a and then some bytes that are no picture");
    for (bool keep : {false, true}) {
        log.clear();
        EXPECT_EQ(Texture::createFromFile(file, keep), nullptr) << keep;
        ASSERT_EQ(log.size(), 1u) << keep;
        EXPECT_NE(log[0].find("not.png"), std::string::npos) << log[0];
    }
}
