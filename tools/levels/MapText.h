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
    /// row, top first) in Tiled's CSV form. A missing layer is added after the layer
    /// `after` (or before every other layer when `after` is empty), with a new id.
    /// Returns the problem when the text cannot be changed.
    std::optional<std::string> setLayer(const std::string& name, const std::vector<uint32_t>& gids,
                                        int width, int height, const std::string& after = "");
    /// The map's custom property `name`, or "" when it has none.
    std::string property(const std::string& name) const;

    /// Tiled's CSV layout of `gids`: one map row a line, a comma after all but the last.
    static std::string csv(const std::vector<uint32_t>& gids, int width);

private:
    std::string text_;
};

}  // namespace levels
