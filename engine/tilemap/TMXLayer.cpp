// One tile layer of a TMX map as a node: a sprite per filled cell, cut from its
// tileset's picture, with the cell's flip flags applied.
#include "engine/tilemap/TMXLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace engine {

TMXLayer* TMXLayer::create(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                           const std::string& mapFile) {
    return createWith(new (std::nothrow) TMXLayer(),
                      [&](TMXLayer* l) { return l->initWithLayer(map, layer, mapFile); });
}

bool TMXLayer::initWithLayer(const formats::TmxMap& map, const formats::TmxTileLayer& layer,
                             const std::string& mapFile) {
    if (!Node::init()) return false;
    layerName_ = layer.name;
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

    tiles_.assign(gids_.size(), nullptr);
    for (int row = 0; row < height_; ++row) {
        for (int col = 0; col < width_; ++col) {
            uint32_t raw = gids_[size_t(row) * width_ + col];
            uint32_t gid = raw & GID_MASK;
            if (gid == 0) continue;
            const formats::TmxTileset* ts = map.tilesetForGid(gid);
            if (!ts || gid - uint32_t(ts->firstGid) >= uint32_t(ts->tileCount)) {
                logError("tilemap", "%s: <layer name=\"%s\">: gid %u at (%d,%d) is in no tileset",
                         mapFile.c_str(), layerName_.c_str(), gid, col, row);
                gids_[size_t(row) * width_ + col] = 0;
                continue;
            }
            const Rect src = ts->tileRect(int(gid - uint32_t(ts->firstGid)));
            Sprite* s = nullptr;
            if (Texture* tex = TextureCache::instance().addImage(ts->imagePath)) {
                SpriteFrame* frame = SpriteFrame::create(tex, src);
                frame->setTexelInset(TILE_TEXEL_INSET);
                s = Sprite::createWithSpriteFrame(frame);
            } else {
                s = Sprite::create();  // the cache has logged the missing picture
            }
            if (!s) continue;
            s->setContentSize({src.size.width, src.size.height});
            Vec2 lowerLeft{float(col * map.tileWidth) + ts->tileOffset.x,
                           float((height_ - 1 - row) * map.tileHeight) - ts->tileOffset.y};
            applyFlips(s, raw, lowerLeft, src.size);
            addChild(s, 0);
            tiles_[size_t(row) * width_ + col] = s;
        }
    }
    return true;
}

void TMXLayer::applyFlips(Sprite* sprite, uint32_t gid, Vec2 lowerLeft, Size tileSize) {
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
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setScale(sx, sy);
    sprite->setRotation(rotation);
    sprite->setPosition(lowerLeft.x + tileSize.width * 0.5f, lowerLeft.y + tileSize.height * 0.5f);
}

uint32_t TMXLayer::getTileGIDAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
    return gids_[size_t(row) * width_ + col];
}

Sprite* TMXLayer::getTileAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return nullptr;
    return tiles_[size_t(row) * width_ + col];
}

}  // namespace engine
