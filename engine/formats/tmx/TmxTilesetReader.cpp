// Tilesets; see TmxTilesetReader.h.
#include "engine/formats/tmx/TmxTilesetReader.h"

#include <algorithm>
#include <cstring>

#include "engine/files/FileUtils.h"
#include "engine/formats/AssetFile.h"
#include "engine/formats/PngHeader.h"

namespace engine::formats {
namespace {

// A tileset file is a few kilobytes; refuse anything absurd before parsing it.
constexpr std::size_t kMaxTsxBytes = 4u << 20;

using RT = Result<TmxTileset>;

// The tileset's own attributes and children; `ctx` is the file that holds them.
RT readBody(const TmxContext& ctx, const pugi::xml_node& node, const std::string& where,
            TmxTileset ts) {
    // firstGid is already set in `ts` by readTileset, since it belongs to the map's element;
    // everything else is filled in from `node` here.
    ts.name = node.attribute("name").value();
    // The pointers lead into `ts`, so the loop below stores each number straight into its field.
    // `columns` must be positive also because the row calculation further down divides by it.
    const std::pair<const char*, int*> positive[] = {{"tilewidth", &ts.tileWidth},
                                                     {"tileheight", &ts.tileHeight},
                                                     {"tilecount", &ts.tileCount},
                                                     {"columns", &ts.columns}};
    for (auto [name, out] : positive) {
        if (auto p = readInt(node, name, *out, true)) return RT::failure(ctx.fail(where, *p));
        if (*out <= 0)
            return RT::failure(ctx.fail(
                where,
                std::string(name) + "=\"" + node.attribute(name).value() + "\" is not positive"));
    }
    // Unlike the four above, these may be absent, which keeps the default 0, and zero is a valid
    // value.
    for (auto [name, out] : {std::pair{"spacing", &ts.spacing}, std::pair{"margin", &ts.margin}}) {
        if (auto p = readInt(node, name, *out, false)) return RT::failure(ctx.fail(where, *p));
        if (*out < 0)
            return RT::failure(ctx.fail(
                where,
                std::string(name) + "=\"" + node.attribute(name).value() + "\" is negative"));
    }
    if (pugi::xml_node off = node.child("tileoffset")) {
        std::string w = ctx.where(off, {}, where);
        if (auto p = readFloat(off, "x", ts.tileOffset.x)) return RT::failure(ctx.fail(w, *p));
        if (auto p = readFloat(off, "y", ts.tileOffset.y)) return RT::failure(ctx.fail(w, *p));
    }

    pugi::xml_node image = node.child("image");
    if (!image)
        return RT::failure(
            ctx.fail(where, "no <image>: image-collection tilesets are not supported"));
    std::string iw = ctx.where(image, {"source"}, where);
    if (image.child("data"))
        return RT::failure(ctx.fail(iw, "embedded image data is not supported"));
    if (!image.attribute("source")) return RT::failure(ctx.fail(iw, "source is missing"));
    // `ctx` decides what the path is relative to: the map for an embedded tileset, the .tsx for an
    // external one.
    auto path = FileUtils::resolveReference(ctx.file(), image.attribute("source").value());
    if (!path) return RT::failure(ctx.fail(iw, path.error()));
    ts.imagePath = path.value();
    auto png = readPngHeader(ts.imagePath);
    if (!png) return RT::failure(ctx.fail(iw, png.error()));
    const PngHeader& h = png.value();
    // Starting from the PNG's own size makes an omitted width or height compare equal below. One
    // that is written must match exactly, so an image resized without updating the tileset is
    // reported.
    int declaredW = int(h.width), declaredH = int(h.height);
    if (auto p = readInt(image, "width", declaredW, false)) return RT::failure(ctx.fail(iw, *p));
    if (auto p = readInt(image, "height", declaredH, false)) return RT::failure(ctx.fail(iw, *p));
    if (int64_t(declaredW) != h.width || int64_t(declaredH) != h.height)
        return RT::failure(ctx.fail(iw, "size " + std::to_string(declaredW) + "x" +
                                            std::to_string(declaredH) + " differs from the PNG (" +
                                            std::to_string(h.width) + "x" +
                                            std::to_string(h.height) + ")"));
    ts.imageSize = Size(float(h.width), float(h.height));

    // The tiles must lie inside the image: the last one, and the last column of the first
    // row (a wrong `columns` can push it out while the last tile still fits). `columns` is
    // trusted, not recomputed.
    int64_t last = ts.tileCount - 1;
    // With 10 tiles in 4 columns, last is 9, lastCol is 3 and lastRow is 9 / 4 = 2. The min covers
    // a single short row: 3 tiles in 8 columns end at column 2.
    int64_t lastCol = std::min<int64_t>(ts.tileCount, ts.columns) - 1, lastRow = last / ts.columns;
    // With 32 px tiles, spacing 2 and margin 1, that example gives right = 1 + 3 * 34 + 32 = 135
    // and bottom = 1 + 2 * 34 + 32 = 101. Spacing counts only between tiles, and no margin is
    // required after the last one. The 64-bit casts keep huge attribute values from overflowing
    // int.
    int64_t right = ts.margin + lastCol * (int64_t(ts.tileWidth) + ts.spacing) + ts.tileWidth;
    int64_t bottom = ts.margin + lastRow * (int64_t(ts.tileHeight) + ts.spacing) + ts.tileHeight;
    if (right > int64_t(h.width) || bottom > int64_t(h.height))
        return RT::failure(ctx.fail(
            where, std::to_string(ts.tileCount) + " tiles in " + std::to_string(ts.columns) +
                       " columns reach (" + std::to_string(right) + "," + std::to_string(bottom) +
                       "), outside the " + std::to_string(h.width) + "x" +
                       std::to_string(h.height) + " image " + ts.imagePath));
    return RT::success(std::move(ts));
}

}  // namespace

// Reads firstgid from the map's element, then takes the rest either from that same element or from
// the .tsx its source names. Both ways end in readBody, so both get the same checks.
RT readTileset(const TmxContext& map, const pugi::xml_node& node) {
    std::string where = map.where(node, {"firstgid", "name", "source"});
    TmxTileset ts;
    if (auto p = readInt(node, "firstgid", ts.firstGid, true))
        return RT::failure(map.fail(where, *p));
    if (ts.firstGid < 1) return RT::failure(map.fail(where, "firstgid is less than 1"));
    pugi::xml_attribute source = node.attribute("source");
    if (!source) return readBody(map, node, where, std::move(ts));

    auto path = FileUtils::resolveReference(map.file(), source.value());
    if (!path) return RT::failure(map.fail(where, path.error()));
    auto bytes = readAssetFile(path.value(), kMaxTsxBytes);
    if (!bytes) return RT::failure(map.fail(where, bytes.error()));
    // `root` is only a handle into this document, so `tsx` has to live until readBody has
    // returned.
    XmlSource tsx;
    if (auto problem = tsx.parse(std::move(bytes).value()))
        return RT::failure(map.fail(where, path.value() + ": " + *problem));
    pugi::xml_node root = tsx.document().document_element();
    // A context of its own makes image paths resolve from the .tsx's folder and messages name that
    // file. For a tileset at tiles/ground.tsx, the source "ground.png" is looked up beside it,
    // wherever the map is.
    TmxContext ctx(path.value(), tsx);
    if (strcmp(root.name(), "tileset") != 0)
        return RT::failure(map.fail(where, path.value() + ": root element is <" +
                                               std::string(root.name()) + ">, expected <tileset>"));
    auto ext = readBody(ctx, root, ctx.where(root, {"name"}), std::move(ts));
    // The inner error places the problem in the .tsx; wrapping it adds which tileset element of
    // the map led there.
    if (!ext) return RT::failure(map.fail(where, ext.error()));
    return ext;
}

}  // namespace engine::formats
