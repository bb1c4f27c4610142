// One tile layer of a TMX map as a node: its filled cells cut from their
// tilesets' pictures, with the cells' flip flags applied, built once into vertex
// data and drawn as one batch per run of cells sharing a texture (one per layer
// and tileset in practice), not as a node per tile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/formats/tmx/TmxMap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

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

    /// One filled cell.
    struct Tile {
        Texture* texture;  ///< the tileset's picture; null when it could not be read
        Rect rect;         ///< the tile's rectangle in that picture (pixels, y down)
        /// From the tile picture (origin at its lower-left corner) to the layer's space.
        AffineTransform transform;
        /// Its four vertices in the layer's space, in drawQuad's order; null without a picture.
        const QuadVertex* quad;
    };

    /// A node for `layer` of `map`; `mapFile` names the map in log lines.
    static TMXLayer* create(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                            const std::string& mapFile);

    const std::string& getLayerName() const { return layerName_; }
    /// Layer size in tiles.
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    /// The raw gid of a cell (flags included), 0 for empty or outside cells. Row 0 is the top row.
    uint32_t getTileGIDAt(int col, int row) const;
    /// The tile of a cell, or null when the cell is empty or outside the layer.
    const Tile* getTileAt(int col, int row) const;
    /// How many cells hold a tile.
    size_t getTileCount() const { return tiles_.size(); }
    /// How many batches a drawing of the layer hands the renderer.
    size_t getBatchCount() const { return batches_.size(); }

    /// The transform that shows a picture of `tileSize`, whose lower-left corner is
    /// `lowerLeft` in the layer, with the flips in `gid`.
    static AffineTransform tileTransform(uint32_t gid, Vec2 lowerLeft, Size tileSize);

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    // Consecutive tiles (in cell order) of one texture.
    struct Batch {
        RefPtr<Texture> texture;
        std::vector<QuadVertex> local;  // in the layer's space, as built
        std::vector<QuadVertex> drawn;  // as last handed to the renderer
    };

    TMXLayer() = default;
    bool initWithLayer(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                       const std::string& mapFile);
    /// Adds the quad of a tile to the last batch, or to a new one when the texture changes.
    void addQuad(Texture* texture, const QuadVertex quad[4]);

    std::string layerName_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> gids_;
    std::vector<Tile> tiles_;        // filled cells, in cell order
    std::vector<int32_t> cellTile_;  // index into tiles_ per cell, -1 where empty
    std::vector<Batch> batches_;
    // Names this layer's quads for good to a renderer that keeps them (drawStaticQuads).
    uint64_t key_ = 0;
    unsigned version_ = 0;
    // What the drawn vertices were made with; a change makes them again.
    AffineTransform drawnWorld_;
    uint8_t drawnAlpha_ = 0;
    bool drawnValid_ = false;
};

}  // namespace engine
