// Header used only inside engine/formats/tmx: decoding a layer's <data> (CSV,
// base64, base64 + zlib, gzip or zstd) into exactly width*height raw gids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace engine::formats {

/// Decodes `text` for the given attributes (empty when absent). Failure messages have no
/// file or element prefix, e.g. "11 tile ids, expected 12 (4x3)".
Result<std::vector<uint32_t>> decodeTileData(const std::string& encoding,
                                             const std::string& compression, std::string_view text,
                                             int width, int height);

/// Standard base64 with '=' padding, ASCII whitespace ignored; failure names the problem.
Result<std::string> decodeBase64(std::string_view text);

}  // namespace engine::formats
