// A map file's text, changed in place: the level tool rewrites only the tile data of
// the layers it paints, so every other byte, the objects above all, stays exactly as
// Tiled saved it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace levels {

class MapText {
public:
    /// Reads the file at `path`.
    static engine::Result<MapText> read(const std::string& path);
    explicit MapText(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    /// Writes the text to `path`; false when it cannot be written.
    bool write(const std::string& path) const;

    /// Sets the tile data of the top-level layer `name` to `gids` (width x height, row by
    /// row, top first), in the layer's own encoding (CSV, or base64 plain, with zlib or
    /// with gzip; a zstd layer is written as CSV). A missing layer is added after the layer
    /// `after` (or before every other layer when `after` is empty), with a new id.
    /// Returns the problem when the text cannot be changed.
    std::optional<std::string> setLayer(const std::string& name, const std::vector<uint32_t>& gids,
                                        int width, int height, const std::string& after = "");
    /// Gives every object whose name is in `known` the same type (Tiled's class), written
    /// beside its name, so that the editor colours it by objecttypes.xml. A type that
    /// differs from a known name is set to the name, which is what the game reads; each
    /// such change is described in the returned lines.
    std::vector<std::string> setTypes(const std::vector<std::string>& known);
    /// The map's custom property `name`, or "" when it has none.
    std::string property(const std::string& name) const;

    /// Tiled's CSV layout of `gids`: one map row a line, a comma after all but the last.
    static std::string csv(const std::vector<uint32_t>& gids, int width);
    /// The gids as little-endian 32-bit words, compressed by `compression` ("", "zlib" or
    /// "gzip") and in base64; empty when the compressor fails.
    static std::string base64(const std::vector<uint32_t>& gids, const std::string& compression);

private:
    std::string text_;
};

}  // namespace levels
