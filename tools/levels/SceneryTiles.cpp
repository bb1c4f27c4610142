// The scenery tileset's names and covered pixels; see SceneryTiles.h.
#include "SceneryTiles.h"

#include <png.h>

#include <filesystem>
#include <pugixml.hpp>

namespace levels {

using R = engine::Result<SceneryTiles>;

// Names come from the tileset's XML and covered pixels from the picture it refers to, both indexed
// by the tile's local id. Each failure returns a message that begins with the file concerned.
R SceneryTiles::load(const std::string& tsxPath) {
    pugi::xml_document doc;
    if (!doc.load_file(tsxPath.c_str())) return R::failure(tsxPath + ": cannot read the tileset");
    pugi::xml_node ts = doc.child("tileset");
    SceneryTiles out;
    out.tile_ = ts.attribute("tilewidth").as_int();
    const int count = ts.attribute("tilecount").as_int();
    const int columns = ts.attribute("columns").as_int();
    if (out.tile_ <= 0 || ts.attribute("tileheight").as_int() != out.tile_ || count <= 0 ||
        columns <= 0)
        return R::failure(tsxPath + ": not a tileset of square tiles");
    out.names_.resize(std::size_t(count));
    for (pugi::xml_node t : ts.children("tile")) {
        // A tile without an id reads as -1 and is passed over, as is one beyond tilecount. Tiles
        // with no "name" property keep an empty name.
        const int id = t.attribute("id").as_int(-1);
        pugi::xml_node p =
            t.child("properties").find_child_by_attribute("property", "name", "name");
        if (id >= 0 && id < count && p) out.names_[std::size_t(id)] = p.attribute("value").value();
    }

    // The picture's path is written relative to the tileset file, so it is joined to that file's
    // folder.
    const std::string image = (std::filesystem::path(tsxPath).parent_path() /
                               ts.child("image").attribute("source").value())
                                  .string();
    // libpng's simple reader: RGBA rows, top first.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, image.c_str()))
        return R::failure(image + ": cannot read the tileset picture");
    // Must be set before the buffer is sized, as PNG_IMAGE_SIZE depends on the format; libpng then
    // converts whatever the file holds to four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return R::failure(image + ": cannot decode the tileset picture");
    }
    const int width = int(png.width), height = int(png.height);
    const std::size_t pitch = std::size_t(width) * 4;
    const int t = out.tile_;
    out.cover_.assign(std::size_t(count) * std::size_t(t * t), 0);
    bool fits = true;
    for (int id = 0; id < count; ++id) {
        // Tiles are taken as packed without margin or spacing: with 8 columns of 32 px, id 10 is
        // column 2, row 1, at (64, 32).
        const int x0 = (id % columns) * t, y0 = (id / columns) * t;
        // Keeps the loops below from reading past the pixels when the tileset claims more tiles
        // than the picture holds.
        if (x0 + t > width || y0 + t > height) {
            fits = false;
            break;
        }
        for (int v = 0; v < t; ++v)
            for (int u = 0; u < t; ++u) {
                // Image rows run down; v runs up from the tile's bottom row.
                const uint8_t* row = pixels.data() + std::size_t(y0 + t - 1 - v) * pitch;
                const uint8_t alpha = row[std::size_t(x0 + u) * 4 + 3];
                out.cover_[std::size_t(id) * std::size_t(t * t) + std::size_t(v * t + u)] =
                    alpha >= 128;
            }
    }
    if (!fits) return R::failure(image + ": smaller than the tileset's tiles");
    return R::success(std::move(out));
}

// When two tiles share a name, the lower id is found.
int SceneryTiles::idOf(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return -1;
}

// "sky" counts only at the start of the name, the two bracketed words anywhere in it, so "dark
// stone (background)" is not solid. The id must be in range, as nameOf does not check it.
bool SceneryTiles::solid(int id) const {
    const std::string& n = nameOf(id);
    return n.rfind("sky", 0) != 0 && n.find("(decoration)") == std::string::npos &&
           n.find("(background)") == std::string::npos;
}

}  // namespace levels
