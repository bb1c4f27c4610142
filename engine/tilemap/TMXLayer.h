// One tile layer of a TMX map as a node: a sprite per filled cell, cut from its
// tileset's picture, with the cell's flip flags applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/tmx/TmxMap.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class TMXLayer : public Node {
public:
    /// Flag bits of a gid (the fourth, hexagonal one is cleared and ignored).
    static constexpr uint32_t FLIPPED_HORIZONTALLY = formats::kGidFlipHorizontal;
    static constexpr uint32_t FLIPPED_VERTICALLY = formats::kGidFlipVertical;
    static constexpr uint32_t FLIPPED_DIAGONALLY = formats::kGidFlipDiagonal;
    static constexpr uint32_t GID_MASK = formats::kGidMask;
    /// How far inside its tileset rectangle a tile's texture coordinates stay, in texels.
    /// NOTE: half a texel keeps linear filtering on the tile's own pixels when the map is
    /// drawn scaled (any window but 1136 x 640); at full scale it shifts nothing visible.
    static constexpr float TILE_TEXEL_INSET = 0.5f;

    /// A node for `layer` of `map`; `mapFile` names the map in log lines.
    static TMXLayer* create(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                            const std::string& mapFile);

    const std::string& getLayerName() const { return layerName_; }
    /// Layer size in tiles.
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    /// The raw gid of a cell (flags included), 0 for empty or outside cells. Row 0 is the top row.
    uint32_t getTileGIDAt(int col, int row) const;
    /// The sprite of a cell, or null when the cell is empty or outside the layer.
    Sprite* getTileAt(int col, int row) const;

    /// Places `sprite` (anchor at its centre) so that a picture of `tileSize` whose
    /// lower-left corner is `lowerLeft` shows with the flips in `gid`.
    static void applyFlips(Sprite* sprite, uint32_t gid, Vec2 lowerLeft, Size tileSize);

private:
    TMXLayer() = default;
    bool initWithLayer(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                       const std::string& mapFile);

    std::string layerName_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> gids_;
    std::vector<Sprite*> tiles_;  // one per cell, null where empty; children of this node
};

}  // namespace engine
