// A picture loaded from a PNG. Its size is always known; its pixels are kept
// only until a GPU backend uploads them (headless runs never decode them), and
// read from the file again if the backend has to upload it anew. It is decoded on
// a worker thread (PictureDecoder).
#include "engine/render/Texture.h"

#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Result.h"
#include "engine/formats/PngHeader.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {

// The header of the PNG at `path`; a failure ("not a PNG file", ...) when it is none.
Result<formats::PngHeader> pngHeaderOf(const std::string& path) {
    std::string head(33, '\0');  // signature and IHDR chunk
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    return formats::parsePngHeader(head);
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
    auto* t = new Texture();
    t->width_ = int(png->width);
    t->height_ = int(png->height);
    t->file_ = path;
    // NOTE: without a GPU to upload to, only the size matters (layout, frames,
    // hit boxes): headless runs read the header and decode nothing.
    if (keepPixels) {
        // Decoded by libpng into the one buffer kept (through an SDL surface a picture
        // was held three times at once), on a worker thread, multiplied by alpha there:
        // the pixels come premultiplied.
        t->decoding_ = std::make_shared<Decoding>();
        t->decoding_->job = PictureDecoder::instance().submit(path, !premultiplied);
        t->premultipliedAlpha_ = true;
        t->source_ = path;
        t->sourcePremultiplied_ = premultiplied;
    }
    t->autorelease();
    return t;
}

void Texture::prefetchFile(const std::string& path, bool premultiplied) {
    PictureDecoder::instance().prefetch(path, !premultiplied);
}

void Texture::dropPrefetched() {
    PictureDecoder::instance().dropPrefetched();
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
    if (!job.error.empty()) {
        // NOTE: remembered: a button's picture cut short was decoded and said anew on
        // every frame.
        logError("texture", "cannot read picture %s: %s", job.path.c_str(), job.error.c_str());
        failed_ = true;
    }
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
    if (!canReloadPixels()) return false;
    decoding_.reset();
    PictureDecoder::Job job;
    job.path = source_;
    job.premultiply = !sourcePremultiplied_;
    PictureDecoder::decode(job);
    if (!job.error.empty()) {
        logError("texture", "cannot read picture %s: %s", source_.c_str(), job.error.c_str());
        failed_ = true;
        return false;
    }
    pixels_ = std::move(job.pixels);
    const int w = job.width, h = job.height;
    premultipliedAlpha_ = true;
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
