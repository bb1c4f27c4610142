// A picture loaded from a PNG. Its size is always known; its pixels are kept
// only until a GPU backend uploads them (headless runs never decode them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    /// A PNG file (absolute path): decoded when `keepPixels`, else only its size is
    /// read; null when it cannot be read.
    static Texture* createFromFile(const std::string& absolutePath, bool keepPixels);
    /// A texture from RGBA pixels (rows top first), e.g. rendered text.
    static Texture* createFromPixels(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Frees the pixels once uploaded.
    void dropPixels() { std::vector<uint8_t>().swap(pixels_); }
    /// True for a picture decoded from its file, whose pixels can be read again.
    bool canReloadPixels() const { return !source_.empty(); }
    /// Decodes the file again (a GPU backend lost its copy); false, logged, when it fails.
    bool reloadPixels();

    /// Whether the colour channels are already multiplied by alpha (a sheet says so);
    /// straight pixels are premultiplied on upload, premultiplied ones go up as they are.
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    /// Set before the first upload; a texture already on the GPU keeps its pixels as sent.
    void setPremultipliedAlpha(bool premultiplied) { premultipliedAlpha_ = premultiplied; }

    /// Backend handle (a GL texture name), 0 until uploaded.
    uint32_t handle = 0;
    /// Called by the backend when the texture dies, to free the handle.
    static void (*onDestroy)(Texture*);

    ~Texture() override;

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string source_;  // the file of a decoded picture
    bool premultipliedAlpha_ = false;
};

}  // namespace engine
