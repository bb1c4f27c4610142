// The size of a PNG picture, read from its signature and IHDR chunk alone: the
// readers check atlas and tileset sizes without decoding pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine::formats {

/// The longest side of a picture the game loads: the texture size every phone's GPU takes
/// (our largest atlas is 2048). A larger header is refused before any pixel is decoded.
constexpr uint32_t kMaxPictureSide = 4096;

struct PngHeader {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
};

/// Checks the signature, the IHDR chunk (length, CRC, field values, sides up to
/// kMaxPictureSide) and reads the size.
/// Fails with a message such as "not a PNG file" or "IHDR CRC mismatch".
Result<PngHeader> parsePngHeader(std::string_view bytes);

/// Reads and checks the header of the PNG at asset-relative `path`.
Result<PngHeader> readPngHeader(const std::string& path);

}  // namespace engine::formats
