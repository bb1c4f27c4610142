// A picture loaded from a PNG. Its size is always known; its pixels are kept
// only until a GPU backend uploads them (headless runs never decode them), and
// read from the file again if the backend has to upload it anew. A PNG is decoded
// on a worker thread (PictureDecoder), other pictures here through SDL_image.
#include "engine/render/Texture.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Result.h"
#include "engine/formats/PngHeader.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {

// The header of the PNG at `path`: none when the file does not start as a PNG (the
// full decoder then says what it is), a failure when it does and the header is refused.
Result<std::optional<formats::PngHeader>> pngHeaderOf(const std::string& path) {
    using R = Result<std::optional<formats::PngHeader>>;
    std::string head(33, '\0');  // signature and IHDR chunk
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    if (head.rfind("\x89PNG", 0) != 0) return R::success(std::nullopt);
    auto header = formats::parsePngHeader(head);
    if (!header) return R::failure(header.error());
    return R::success(header.value());
}

// Decodes the PNG at `path` into RGBA rows, top first (into `pixels` when given);
// false, logged, when it cannot be read.
bool decode(const std::string& path, int& width, int& height, std::vector<uint8_t>* pixels) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logError("texture", "cannot read picture %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logError("texture", "cannot convert picture %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    if (pixels) {
        pixels->resize(size_t(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&(*pixels)[size_t(y) * rgba->w * 4],
                        static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                        size_t(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

struct Texture::Decoding {
    std::shared_ptr<PictureDecoder::Job> job;
};

void (*Texture::onDestroy)(Texture*) = nullptr;
void (*Texture::onLoaded)(Texture*) = nullptr;

Texture::~Texture() {
    if (handle && onDestroy) onDestroy(this);
}

Texture* Texture::createFromFile(const std::string& path, bool keepPixels, bool premultiplied) {
    // A 69-byte file may claim 30000 x 30000 pixels: the header is checked before decoding.
    auto png = pngHeaderOf(path);
    if (!png) {
        logError("texture", "cannot read picture %s: %s", path.c_str(), png.error().c_str());
        return nullptr;
    }
    // NOTE: without a GPU to upload to, only the size matters (layout, frames,
    // hit boxes): headless runs read the header and decode nothing.
    if (!keepPixels && png.value()) {
        auto* t = new Texture();
        t->width_ = int(png.value()->width);
        t->height_ = int(png.value()->height);
        t->autorelease();
        return t;
    }
    auto* t = new Texture();
    if (png.value()) {
        // NOTE: decoded by libpng into the one buffer kept (through an SDL surface a
        // picture was held three times at once), on a worker thread, multiplied by alpha
        // there: the pixels come premultiplied.
        t->width_ = int(png.value()->width);
        t->height_ = int(png.value()->height);
        t->decoding_ = std::make_shared<Decoding>();
        t->decoding_->job = PictureDecoder::instance().submit(path, !premultiplied);
        t->premultipliedAlpha_ = true;
        t->sourceIsPng_ = true;
    } else if (!decode(path, t->width_, t->height_, keepPixels ? &t->pixels_ : nullptr)) {
        delete t;
        return nullptr;
    } else {
        t->premultipliedAlpha_ = premultiplied;
    }
    if (keepPixels) t->source_ = path;
    t->sourcePremultiplied_ = premultiplied;
    t->autorelease();
    return t;
}

bool Texture::pixelsReady() const {
    return !decoding_ || PictureDecoder::instance().isDone(*decoding_->job);
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (decoding_) takeDecoded();
    return pixels_;
}

void Texture::takeDecoded() const {
    PictureDecoder::Job& job = *decoding_->job;
    PictureDecoder::instance().wait(job);
    if (!job.error.empty())
        logError("texture", "cannot read picture %s: %s", job.path.c_str(), job.error.c_str());
    pixels_ = std::move(job.pixels);
    decoding_.reset();
}

void Texture::premultiplyPixels() {
    if (decoding_) takeDecoded();
    if (premultipliedAlpha_) return;
    PictureDecoder::premultiply(pixels_);
    premultipliedAlpha_ = true;
}

bool Texture::reloadPixels() {
    int w = 0, h = 0;
    if (source_.empty()) return false;
    decoding_.reset();
    if (sourceIsPng_) {
        PictureDecoder::Job job;
        job.path = source_;
        job.premultiply = !sourcePremultiplied_;
        PictureDecoder::decode(job);
        if (!job.error.empty()) {
            logError("texture", "cannot read picture %s: %s", source_.c_str(), job.error.c_str());
            return false;
        }
        pixels_ = std::move(job.pixels);
        w = job.width, h = job.height;
        premultipliedAlpha_ = true;
    } else {
        if (!decode(source_, w, h, &pixels_)) return false;
        premultipliedAlpha_ = sourcePremultiplied_;
    }
    if (w == width_ && h == height_) return true;
    // The file changed under the running game: its old size still lays the sprites out.
    logError("texture", "%s is now %d x %d, not %d x %d; it is not drawn", source_.c_str(), w, h,
             width_, height_);
    dropPixels();
    return false;
}

Texture* Texture::createFromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->autorelease();
    return t;
}

}  // namespace engine
