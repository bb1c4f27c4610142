// Pictures from files: decoded for a GPU, only measured without one.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/formats/PngHeader.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "tests/engine/files/TestAssets.h"

using namespace engine;

namespace {

// Checks how picture files become textures: measured only or decoded to RGBA bytes, multiplied by
// alpha or not, on the spot or prefetched. Most tests go through Texture::createFromFile; others
// drive PictureDecoder directly, where prefetch() or submit() returns a job whose pixels and error
// are read after wait(). The fixture collects log lines, so a test can demand silence or exactly
// one message. No scene runs frames here, so TearDown drains the release pool itself.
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
    // The second argument asks for the pixels; the third says that the file's colours are already
    // premultiplied, so the bytes stay as they are.
    Texture* decoded = Texture::createFromFile(file, true, true);
    ASSERT_NE(measured, nullptr);
    ASSERT_NE(decoded, nullptr);
    EXPECT_GT(decoded->width(), 0);
    EXPECT_EQ(measured->width(), decoded->width());
    EXPECT_EQ(measured->height(), decoded->height());
    EXPECT_TRUE(measured->pixels().empty());
    // Four bytes a pixel with no padding between rows; the tests below index the buffer on that
    // basis.
    ASSERT_EQ(decoded->pixels().size(), size_t(decoded->width()) * decoded->height() * 4);
    // A buffer of the right size that was never filled would pass the check above.
    EXPECT_TRUE(std::any_of(decoded->pixels().begin(), decoded->pixels().end(),
                            [](uint8_t b) { return b != 0; }));
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(TextureTest, EveryShippedPictureDecodesToTheSamePixelsAsSdlImageReadsThem) {
    // The pictures are decoded straight into their buffer; what they show must be what
    // the general decoder makes of them (no gamma or palette surprises): as they are
    // when the file says they are premultiplied, multiplied by alpha otherwise.
    int checked = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(CITRUS_ASSET_DIR)) {
        if (e.path().extension() != ".png") continue;
        const std::string file = e.path().string();
        SCOPED_TRACE(file);
        Texture* ours = Texture::createFromFile(file, true, true);
        // The same file taken as not premultiplied, so that both paths are compared with one
        // reference.
        Texture* multiplied = Texture::createFromFile(file, true, false);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(multiplied, nullptr);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        // RGBA32 means the bytes R, G, B, A in memory order on any platform, the layout of the
        // texture's buffer.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(ours->width(), rgba->w);
        ASSERT_EQ(ours->height(), rgba->h);
        size_t row = size_t(rgba->w) * 4, differing = 0, wronglyMultiplied = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // SDL may pad its rows, so a row is found by pitch while only width * 4 bytes of it
            // are compared.
            const uint8_t* sdl = static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
            differing += std::memcmp(&ours->pixels()[size_t(y) * row], sdl, row) != 0;
            for (size_t i = 0; i < row; ++i) {
                // Setting the two low bits leads from any byte of a pixel to its alpha: i = 4, 5,
                // 6 and 7 all give 7.
                const unsigned a = sdl[i | 3];
                // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
                // 100. Alpha itself is not scaled.
                const unsigned want = i % 4 == 3 ? a : (sdl[i] * a + 127) / 255;
                wronglyMultiplied += multiplied->pixels()[size_t(y) * row + i] != want;
            }
        }
        SDL_FreeSurface(rgba);
        EXPECT_EQ(differing, 0u) << "rows differ";
        EXPECT_EQ(wronglyMultiplied, 0u);
        EXPECT_TRUE(multiplied->hasPremultipliedAlpha());
        ++checked;
    }
    // Without this, an empty or misplaced asset folder would let the loop pass without checking
    // anything.
    EXPECT_GT(checked, 10);
}

TEST_F(TextureTest, PremultiplyingInPlaceScalesTheColoursByAlphaOnce) {
    // One half-transparent pixel and one fully transparent white one, whose colours must all
    // become 0.
    Texture* t = Texture::createFromPixels(2, 1, {200, 100, 50, 128, 255, 255, 255, 0});
    t->premultiplyPixels();
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
    // Multiplying again would turn the 100 into 50; the premultiplied flag is what prevents it.
    t->premultiplyPixels();  // already done: left alone
    EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
    // Every colour at every alpha: the value is (c * a + 127) / 255.
    std::vector<uint8_t> all(256 * 256 * 4);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            uint8_t* p = &all[size_t(a * 256 + c) * 4];
            // Each colour channel gets a different function of c, so mixed-up channels would show
            // as wrong values.
            p[0] = uint8_t(c), p[1] = uint8_t(255 - c), p[2] = uint8_t(c / 2), p[3] = uint8_t(a);
        }
    Texture* every = Texture::createFromPixels(256, 256, all);
    every->premultiplyPixels();
    size_t wrong = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // Alpha and colour are read from the untouched source; the texture's own colours have been
        // scaled by now.
        const unsigned a = all[i | 3];
        const unsigned want = i % 4 == 3 ? a : (all[i] * a + 127) / 255;
        wrong += every->pixels()[i] != want;
    }
    EXPECT_EQ(wrong, 0u);
    Texture* sheet = Texture::createFromPixels(1, 1, {90, 60, 30, 128});
    // Setting the flag changes no bytes; it only makes the following call leave them alone.
    sheet->setPremultipliedAlpha(true);  // the file says it is premultiplied already
    sheet->premultiplyPixels();
    EXPECT_EQ(sheet->pixels(), (std::vector<uint8_t>{90, 60, 30, 128}));
}

TEST_F(TextureTest, AFileThatIsNoPictureGivesNullAndOneLineEitherWay) {
    test::TempDir dir;
    // The name ends in .png but the bytes open like a GIF, so the content has to decide and not
    // the extension.
    const std::string file = dir.write("not.png", "GIF89a and then some bytes that are no picture");
    // Measuring and decoding are separate paths, and both must fail in the same way.
    for (bool keep : {false, true}) {
        log.clear();
        EXPECT_EQ(Texture::createFromFile(file, keep), nullptr) << keep;
        // An ASSERT, because log[0] is read next.
        ASSERT_EQ(log.size(), 1u) << keep;
        EXPECT_NE(log[0].find("not.png"), std::string::npos) << log[0];
    }
}

TEST_F(TextureTest, TheDecoderItselfRefusesAPictureWiderThanTheCap) {
    // A real, decodable picture one pixel too wide: a prefetch, which no header check
    // comes before, must not decode it.
    test::TempDir dir;
    const std::string file = dir.path() + "/wide.png";
    // One pixel past the limit, and a single row high, so the file stays small while the width
    // alone is at fault.
    const uint32_t width = formats::kMaxPictureSide + 1;
    std::vector<uint8_t> row(size_t(width) * 4, 200);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    // A stride of 0 tells libpng that the row is tightly packed, as the vector is.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, row.data(), 0, nullptr));
    auto& decoder = PictureDecoder::instance();
    auto job = decoder.prefetch(file, false);
    decoder.wait(*job);
    // The handle held here keeps the job readable after the decoder forgets it; dropping it leaves
    // nothing prefetched in the singleton for later tests.
    decoder.dropPrefetched();
    EXPECT_TRUE(job->pixels.empty());
    EXPECT_NE(job->error.find("larger than"), std::string::npos) << job->error;
}

TEST_F(TextureTest, APrefetchedDecodingIsTakenOverOnceAndOnlyForTheSameFileAndForm) {
    const std::string file = CITRUS_ASSET_DIR "/Game/GameScene/GameImage_3.png";
    const std::string other = CITRUS_ASSET_DIR "/Game/GameScene/Scenery.png";
    auto& decoder = PictureDecoder::instance();
    auto early = decoder.prefetch(file, true);
    // A request for another file must neither receive the prefetched job nor use it up; the next
    // submit still gets it.
    EXPECT_NE(decoder.submit(other, true), early);
    auto taken = decoder.submit(file, true);
    // Same file and same form: submit() hands over the very job already begun instead of starting
    // a second decoding.
    EXPECT_EQ(taken, early);
    auto again = decoder.submit(file, true);  // taken once: a second asks anew
    EXPECT_NE(again, early);
    decoder.wait(*taken);
    decoder.wait(*again);
    EXPECT_FALSE(taken->pixels.empty());
    // The second job decoded the file afresh, so equal pixels mean that taking over an early
    // result changes nothing.
    EXPECT_EQ(taken->pixels, again->pixels);

    // Straight pixels are not what a premultiplied texture wants, nor the reverse.
    auto straight = decoder.prefetch(file, false);
    auto multiplied = decoder.submit(file, true);
    EXPECT_NE(multiplied, straight);
    decoder.dropPrefetched();
    // This request matches the prefetched job in file and form, so only the drop explains why it
    // gets a new one.
    auto afterDrop = decoder.submit(file, false);
    EXPECT_NE(afterDrop, straight);
    decoder.wait(*multiplied);
    decoder.wait(*afterDrop);
    // A dropped job still runs to its end for whoever holds it, so its pixels can be compared.
    decoder.wait(*straight);
    EXPECT_EQ(afterDrop->pixels, straight->pixels);
    // Relies on the picture having coloured, partly transparent pixels; for a fully opaque one
    // both forms would be the same bytes.
    EXPECT_NE(afterDrop->pixels, multiplied->pixels);
}

TEST_F(TextureTest, APrefetchedPictureGivesItsTextureTheSamePixels) {
    const std::string file = CITRUS_ASSET_DIR "/Game/GameScene/GameImage_3.png";
    for (bool premultiplied : {false, true}) {
        SCOPED_TRACE(premultiplied);
        // Decoded before anything is prefetched in this round, so it is an independent reference.
        Texture* plain = Texture::createFromFile(file, true, premultiplied);
        // The flag has to match the one given to createFromFile below, since an early decoding is
        // taken over only for the same form.
        Texture::prefetchFile(file, premultiplied);
        Texture* early = Texture::createFromFile(file, true, premultiplied);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(early, nullptr);
        EXPECT_EQ(early->pixels(), plain->pixels());
        EXPECT_EQ(early->hasPremultipliedAlpha(), plain->hasPremultipliedAlpha());
    }
    Texture::dropPrefetched();
    EXPECT_TRUE(log.empty()) << log.front();
}
