// One tile layer of a TMX map as a node: its filled cells cut from their
// tilesets' pictures, with the cells' flip flags applied, built once into vertex
// data and drawn as one batch per run of cells sharing a texture.
#include "engine/tilemap/TMXLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Each layer's batches are keys (layer << 8) + batch; a layer has far fewer than 256.
constexpr uint64_t BATCH_KEYS = 256;
uint64_t nextLayerKey = 1;

}  // namespace

TMXLayer* TMXLayer::create(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                           const std::string& mapFile) {
    return createWith(new (std::nothrow) TMXLayer(),
                      [&](TMXLayer* l) { return l->initWithLayer(map, layer, mapFile); });
}

bool TMXLayer::initWithLayer(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                             const std::string& mapFile) {
    if (!Node::init()) return false;
    layerName_ = layer.name;
    key_ = BATCH_KEYS * nextLayerKey++;
    width_ = layer.width;
    height_ = layer.height;
    gids_ = layer.gids;
    if (gids_.size() != size_t(width_) * size_t(height_)) {
        // The reader checks this; a short list would make every lookup below unsafe.
        logError("tilemap", "%s: <layer name=\"%s\">: %zu tile ids, expected %dx%d",
                 mapFile.c_str(), layerName_.c_str(), gids_.size(), width_, height_);
        gids_.assign(size_t(width_) * size_t(height_), 0);
    }
    setContentSize({float(width_ * map.tileWidth), float(height_ * map.tileHeight)});
    // Tiled's offsets are y down.
    setPosition(layer.offset.x, -layer.offset.y);
    setVisible(layer.visible);
    setOpacity(uint8_t(std::clamp(layer.opacity, 0.0f, 1.0f) * 255.0f + 0.5f));

    cellTile_.assign(gids_.size(), -1);
    std::vector<std::pair<size_t, size_t>> quadOf;  // batch and quad of each tile with a picture
    for (int row = 0; row < height_; ++row) {
        for (int col = 0; col < width_; ++col) {
            const size_t cell = size_t(row) * width_ + col;
            uint32_t raw = gids_[cell];
            uint32_t gid = raw & GID_MASK;
            if (gid == 0) continue;
            const formats::TmxTileset* ts = map.tilesetForGid(gid);
            if (!ts || gid - uint32_t(ts->firstGid) >= uint32_t(ts->tileCount)) {
                logError("tilemap", "%s: <layer name=\"%s\">: gid %u at (%d,%d) is in no tileset",
                         mapFile.c_str(), layerName_.c_str(), gid, col, row);
                gids_[cell] = 0;
                continue;
            }
            const Rect src = ts->tileRect(int(gid - uint32_t(ts->firstGid)));
            const Vec2 lowerLeft{float(col * map.tileWidth) + ts->tileOffset.x,
                                 float((height_ - 1 - row) * map.tileHeight) - ts->tileOffset.y};
            // A missing picture leaves the cell empty on screen (the cache has logged it).
            Texture* tex = TextureCache::instance().addImage(ts->imagePath);
            Tile tile{tex, src, tileTransform(raw, lowerLeft, src.size), nullptr};
            cellTile_[cell] = int32_t(tiles_.size());
            tiles_.push_back(tile);
            if (!tex) {
                quadOf.emplace_back(SIZE_MAX, 0);
                continue;
            }
            // The picture's corners and texture coordinates, as a sprite of this frame draws them.
            const float w = src.size.width, h = src.size.height, in = TILE_TEXEL_INSET;
            const float tw = float(tex->width()), th = float(tex->height());
            const float u0 = (src.origin.x + in) / tw, u1 = (src.origin.x + w - in) / tw;
            const float v0 = (src.origin.y + h - in) / th;  // v grows downwards
            const float v1 = (src.origin.y + in) / th;
            const Color4B white{255, 255, 255, 255};
            const QuadVertex quad[4] = {{tile.transform.apply(Vec2{0, 0}), white, {u0, v0}},
                                        {tile.transform.apply(Vec2{w, 0}), white, {u1, v0}},
                                        {tile.transform.apply(Vec2{0, h}), white, {u0, v1}},
                                        {tile.transform.apply(Vec2{w, h}), white, {u1, v1}}};
            addQuad(tex, quad);
            quadOf.emplace_back(batches_.size() - 1, batches_.back().local.size() / 4 - 1);
        }
    }
    // The vertex lists are complete: point each tile at its quad.
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (quadOf[i].first != SIZE_MAX)
            tiles_[i].quad = &batches_[quadOf[i].first].local[4 * quadOf[i].second];
    for (Batch& b : batches_) b.drawn = b.local;
    return true;
}

void TMXLayer::addQuad(Texture* texture, const QuadVertex quad[4]) {
    if (batches_.empty() || batches_.back().texture.get() != texture)
        batches_.push_back({texture, {}, {}});
    batches_.back().local.insert(batches_.back().local.end(), quad, quad + 4);
}

AffineTransform TMXLayer::tileTransform(uint32_t gid, Vec2 lowerLeft, Size tileSize) {
    // Diagonal first, then horizontal and vertical. In y-up terms the diagonal flip
    // maps (x, y) to (-y, -x): a mirror in x followed by a quarter turn counter-clockwise.
    bool d = gid & FLIPPED_DIAGONALLY, h = gid & FLIPPED_HORIZONTALLY, v = gid & FLIPPED_VERTICALLY;
    float sx = 1, sy = 1, rotation = 0;
    if (!d) {
        sx = h ? -1.0f : 1.0f;
        sy = v ? -1.0f : 1.0f;
    } else if (h && v) {
        sx = -1, rotation = 90;  // the main diagonal
    } else if (h) {
        rotation = 90;  // a quarter turn clockwise
    } else if (v) {
        rotation = -90;  // a quarter turn counter-clockwise
    } else {
        sx = -1, rotation = -90;  // the anti-diagonal
    }
    // Turned about the picture's centre, which stays at the cell's centre.
    const Vec2 centre{lowerLeft.x + tileSize.width * 0.5f, lowerLeft.y + tileSize.height * 0.5f};
    return nodeToParentTransform(centre, {0.5f, 0.5f}, tileSize, sx, sy, rotation, false);
}

uint32_t TMXLayer::getTileGIDAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
    return gids_[size_t(row) * width_ + col];
}

const TMXLayer::Tile* TMXLayer::getTileAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return nullptr;
    int32_t i = cellTile_[size_t(row) * width_ + col];
    return i < 0 ? nullptr : &tiles_[size_t(i)];
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    // NOTE: the vertices are placed on screen again only when the layer's place on
    // screen or its opacity changed, which for a level's scenery is never.
    const auto alpha = uint8_t(opacity * 255.0f + 0.5f);
    if (!drawnValid_ || alpha != drawnAlpha_ || !sameTransform(world, drawnWorld_)) {
        for (Batch& b : batches_) {
            for (size_t i = 0; i < b.local.size(); ++i) {
                b.drawn[i].pos = world.apply(b.local[i].pos);
                b.drawn[i].color.a = alpha;
            }
        }
        drawnWorld_ = world;
        drawnAlpha_ = alpha;
        drawnValid_ = true;
        ++version_;
    }
    // A layer of more batches than it has keys (never made by a map) is drawn as it is.
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        if (i < BATCH_KEYS)
            renderer.drawStaticQuads(key_ + i, version_, b.texture.get(), b.drawn.data(),
                                     b.drawn.size() / 4);
        else
            renderer.drawQuads(b.texture.get(), b.drawn.data(), b.drawn.size() / 4);
    }
}

}  // namespace engine
