// PNG header checks: the size comes from IHDR, and anything that is not a sound
// PNG start is refused without reading past the bytes given.
#include "engine/formats/PngHeader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "tests/engine/files/TestAssets.h"

namespace engine::formats {
namespace {

// Builds PNG starts in memory with be32() and header(), so that a case can spoil one property
// while the rest stays valid, and passes them to parsePngHeader(). Fixture files cover the two
// routes from disk: readPngHeader(), which finds names under the asset root, and
// Texture::createFromFile(), which must give up on an oversized picture. PNG stores integers with
// the high byte first, hence the shifts from 24 down to 0.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Signature and IHDR with a correct CRC (unless `breakCrc`).
std::string header(uint32_t w, uint32_t h, int depth = 8, int colorType = 6,
                   bool breakCrc = false) {
    std::string body =
        "IHDR" + be32(w) + be32(h) + char(depth) + char(colorType) + std::string(3, '\0');
    // A PNG chunk's CRC covers its type and data but not its length, which is why body starts with
    // "IHDR" while the length is added afterwards.
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    // The length 13 counts the data alone: 4 + 4 for the size, then five single bytes. Flipping
    // one CRC bit guarantees a mismatch.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + body + be32(breakCrc ? crc ^ 1 : crc);
}

TEST(PngHeaderTest, ReadsTheSizeOfAFixturePicture) {
    test::AssetRootScope root(TEST_FIXTURES_DIR "/formats");
    auto h = readPngHeader("tilesets/props.png");
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(h.value().width, 96u);
    EXPECT_EQ(h.value().height, 32u);
}

TEST(PngHeaderTest, ParsesAValidHeader) {
    auto h = parsePngHeader(header(640, 480, 16, 2));
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(h.value().width, 640u);
    EXPECT_EQ(h.value().height, 480u);
    EXPECT_EQ(h.value().bitDepth, 16);
}

TEST(PngHeaderTest, RefusesBrokenHeaders) {
    std::string good = header(64, 64);
    std::string wrongChunk = good;
    // Offset 12 skips the 8-byte signature and the 4-byte length, landing on the chunk type.
    wrongChunk.replace(12, 4, "IDAT");
    // A cut at 20 bytes keeps the width but loses the height. The size, depth and colour cases
    // carry a correct CRC, so the checksum cannot be what refuses them.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"JPEG start", "\xff\xd8\xff\xe0 JFIF"},
        {"signature only", good.substr(0, 8)},
        {"truncated IHDR", good.substr(0, 20)},
        {"CRC mismatch", header(64, 64, 8, 6, true)},
        {"zero width", header(0, 64)},
        {"height above the PNG limit", header(64, 0x80000000u)},
        {"30000 x 30000, far past any texture", header(30000, 30000)},
        {"one pixel wider than a texture", header(kMaxPictureSide + 1, 64)},
        {"bit depth 3", header(64, 64, 3, 6)},
        {"colour type 5", header(64, 64, 8, 5)},
        {"first chunk not IHDR", wrongChunk},
    };
    for (const auto& [what, bytes] : cases) {
        auto h = parsePngHeader(bytes);
        EXPECT_FALSE(h.ok()) << what;
        EXPECT_FALSE(h.error().empty()) << what;
    }
}

TEST(PngHeaderTest, TheLargestTextureIsAccepted) {
    // Together with the refused kMaxPictureSide + 1 above, this fixes the limit as inclusive.
    EXPECT_TRUE(parsePngHeader(header(kMaxPictureSide, kMaxPictureSide)).ok());
}

TEST(PngHeaderTest, APictureClaimingTooManyPixelsIsNeverDecoded) {
    // 69 bytes that claim 30000 x 30000: decoding would take 3.5 GB.
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    Texture* t = Texture::createFromFile(TEST_FIXTURES_DIR "/formats/huge-claim.png", false);
    // The sink refers to the local vector, so it is removed before the test can return.
    setLogSink({});
    EXPECT_EQ(t, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("huge-claim.png"), std::string::npos) << lines[0];
    // The claimed size in the message shows that the header was read before the picture was
    // refused.
    EXPECT_NE(lines[0].find("30000x30000"), std::string::npos) << lines[0];
}

TEST(PngHeaderTest, MissingFileNamesThePath) {
    test::AssetRootScope root(TEST_FIXTURES_DIR "/formats");
    auto h = readPngHeader("tilesets/none.png");
    ASSERT_FALSE(h.ok());
    EXPECT_NE(h.error().find("tilesets/none.png"), std::string::npos) << h.error();
}

}  // namespace
}  // namespace engine::formats
