// A picture loaded from a PNG. Its size is always known; its pixels are kept
// only until a GPU backend uploads them (headless runs never decode them); a PNG
// is decoded on a worker thread while the scene that asked for it is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    /// A PNG file (absolute path): decoded when `keepPixels`, else only its size is
    /// read; null when it cannot be read. `premultiplied` says the file's colours are
    /// multiplied by alpha already; straight ones are multiplied as they are decoded.
    /// NOTE: a PNG is decoded on a worker thread: its size is known at once, its pixels
    /// when first asked for (pixels() waits) or, without waiting, once pixelsReady().
    static Texture* createFromFile(const std::string& absolutePath, bool keepPixels,
                                   bool premultiplied = false);
    /// Starts decoding the PNG file (absolute path) that a createFromFile() keeping its
    /// pixels will ask for soon, e.g. while the window and GL driver come up.
    static void prefetchFile(const std::string& absolutePath, bool premultiplied = false);
    /// Forgets prefetched pictures no texture took.
    static void dropPrefetched();
    /// A texture from RGBA pixels (rows top first), e.g. rendered text.
    static Texture* createFromPixels(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    /// The pixels, waiting for their decoding if it is still going on.
    const std::vector<uint8_t>& pixels() const;
    /// True unless the pixels are still being decoded.
    bool pixelsReady() const;
    /// Frees the pixels once uploaded.
    void dropPixels() {
        decoding_.reset();
        std::vector<uint8_t>().swap(pixels_);
    }
    /// True for a picture decoded from its file, whose pixels can be read again (not
    /// once its file failed to decode).
    bool canReloadPixels() const { return !source_.empty() && !failed_; }
    /// True once the picture's file failed to decode: said once, never decoded again;
    /// a GPU backend draws a placeholder for it.
    bool failed() const { return failed_; }
    /// The file of a picture read from one, else "".
    const std::string& sourcePath() const { return file_; }
    /// Decodes the file again (a GPU backend lost its copy); false, logged, when it fails.
    bool reloadPixels();

    /// Whether the colour channels are already multiplied by alpha (a sheet says so);
    /// straight pixels are premultiplied on upload, premultiplied ones go up as they are.
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    /// Set before the first upload; a texture already on the GPU keeps its pixels as sent.
    void setPremultipliedAlpha(bool premultiplied) { premultipliedAlpha_ = premultiplied; }
    /// Multiplies straight pixels by their alpha in place (for the upload), and marks
    /// them premultiplied.
    void premultiplyPixels();

    /// Backend handle (a GL texture name), 0 until uploaded.
    uint32_t handle = 0;
    /// Called by the backend when the texture dies, to free the handle.
    static void (*onDestroy)(Texture*);
    /// Called by the texture cache once a picture is loaded (a GPU backend uploads it
    /// as soon as it is decoded, so that no two decoded pictures wait side by side).
    static void (*onLoaded)(Texture*);

    ~Texture() override;

private:
    struct Decoding;
    Texture() = default;
    /// Takes the pixels of a decoding (waits for it first).
    void takeDecoded() const;

    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    std::string source_;                // the file of a decoded picture
    std::string file_;                  // the file it was read from, decoded or not
    bool sourcePremultiplied_ = false;  // that file's colours are multiplied by alpha
    mutable bool premultipliedAlpha_ = false;
    mutable bool failed_ = false;
    mutable std::shared_ptr<Decoding> decoding_;
};

}  // namespace engine
