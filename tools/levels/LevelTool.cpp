// One map examined by the level tool; see LevelTool.h.
#include "LevelTool.h"

#include <filesystem>

#include "LevelMap.h"
#include "MapLint.h"
#include "MapText.h"
#include "ScenePainter.h"
#include "SceneryCheck.h"
#include "SceneryTiles.h"
#include "SolidMask.h"

namespace levels {

// Each of the first steps supplies what the next ones need, so a failure there returns at once
// with one error. From the painting on, findings pile up instead, and one examination reports them
// together.
MapExamination LevelTool::examine(const std::string& path) const {
    MapExamination out;
    auto text = MapText::read(path);
    if (!text) {
        out.errors.push_back(text.error());
        return out;
    }
    // Both texts start out equal, so an early return below leaves upToDate() true: a map that
    // could not be examined shows up through its errors, not as out of date.
    out.original = out.painted = text->text();
    auto map = readLevelMap(path);
    if (!map) {
        out.errors.push_back(map.error());
        return out;
    }
    const int firstGid = SceneryCheck::sceneryFirstGid(map.value());
    if (firstGid == 0) {
        out.errors.push_back(path + ": the map does not use the tileset Scenery.tsx");
        return out;
    }
    const std::string tsx = (std::filesystem::path(path).parent_path() / "Scenery.tsx").string();
    auto tiles = SceneryTiles::load(tsx);
    if (!tiles) {
        out.errors.push_back(tiles.error());
        return out;
    }

    // One mask of the bodies serves the painter, the scenery check and the lint, so the three
    // judge the same shapes.
    const SolidMask solid(map.value());
    const ScenePainter painter(map.value(), solid, tiles.value(), firstGid);
    std::vector<std::string> problems = painter.undrawable();
    const PaintedLayers layers = painter.paint(problems);
    // Hold the new scenery, with whatever else the designer drew, against the bodies.
    std::vector<const GidLayer*> drawn{&layers.scenery};
    // The saved Sky and Scenery are left out because they are about to be replaced, and hidden
    // layers because they do not show. The pointers reach into the map, which must outlive the
    // check.
    for (const auto& l : map->tmx.layers)
        if (l.visible && l.name != "Sky" && l.name != "Scenery") drawn.push_back(&l.gids);
    for (const std::string& p :
         SceneryCheck(map.value(), solid, tiles.value(), firstGid).problems(drawn))
        problems.push_back("drawn scenery and bodies part: " + p);
    for (const std::string& p : problems) out.errors.push_back(path + ": " + p);

    // Edits go to a copy held in memory; nothing here writes the file.
    MapText painted = text.value();
    // Sky comes first because Scenery names it as the layer to follow, and a new map may have
    // neither yet.
    for (auto [name, gids, after] :
         {std::tuple{"Sky", &layers.sky, ""}, std::tuple{"Scenery", &layers.scenery, "Sky"}}) {
        // A layer that already holds these tiles is left as saved, whatever its encoding.
        const auto* saved = map->layer(name);
        if (saved && saved->gids == *gids) continue;
        if (auto e = painted.setLayer(name, *gids, map->tmx.width, map->tmx.height, after))
            out.errors.push_back(path + ": " + *e);
    }
    // The list is empty when the file cannot be read; the lint then warns of each named object,
    // glass shards aside, as unknown to the game.
    const std::vector<std::string> known = readObjectTypeNames(objectTypes_);
    for (const std::string& w : painted.setTypes(known)) out.warnings.push_back(path + ": " + w);
    out.painted = painted.text();

    // The lint looks at the map as it was read, not at the repainted text. The openEdges property
    // excuses sides that are meant to be open.
    const LintReport lint = lintMap(map.value(), solid, known, text->property("openEdges"));
    for (const std::string& e : lint.errors) out.errors.push_back(path + ": " + e);
    for (const std::string& w : lint.warnings) out.warnings.push_back(path + ": " + w);
    return out;
}

std::string LevelTool::blankMap() {
    std::string empty;
    for (int row = 0; row < 20; ++row) {
        // The grid has 36 columns because 1136 / 32 is 35.5: the last column is half off the
        // screen. Commas separate cells across rows too, so only the very last cell goes without
        // one.
        for (int col = 0; col < 36; ++col) empty += (row == 19 && col == 35) ? "0" : "0,";
        if (row < 19) empty += "\n";
    }
    auto layer = [&](int id, const char* name) {
        return std::string(" <layer id=\"") + std::to_string(id) + "\" name=\"" + name +
               "\" width=\"36\" height=\"20\">\n  <data encoding=\"csv\">\n" + empty +
               "\n</data>\n </layer>\n";
    };
    // Places are in Tiled's coordinates, y down. The ground's top is at 576, and the orange rests
    // on it (500 + 76) in the middle of the screen (530 + 38 = 568). The layers and the object
    // group share the ids 1 to 4, and the objects have their own 1 to 4, hence 5 as the next id of
    // both.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"36\" height=\"20\" tilewidth=\"32\" "
           "tileheight=\"32\" infinite=\"0\" nextlayerid=\"5\" nextobjectid=\"5\">\n"
           " <tileset firstgid=\"1\" source=\"Scenery.tsx\"/>\n" +
           layer(1, "Sky") + layer(2, "Scenery") + layer(3, "Decoration") +
           " <objectgroup id=\"4\" name=\"Object\">\n"
           "  <object id=\"1\" name=\"board\" type=\"board\" x=\"0\" y=\"576\" width=\"1152\" "
           "height=\"64\"/>\n"
           "  <object id=\"2\" name=\"board\" type=\"board\" x=\"-32\" y=\"128\" width=\"32\" "
           "height=\"512\"/>\n"
           "  <object id=\"3\" name=\"board\" type=\"board\" x=\"1136\" y=\"128\" width=\"32\" "
           "height=\"512\"/>\n"
           "  <object id=\"4\" name=\"orange\" type=\"orange\" x=\"530\" y=\"500\" width=\"76\" "
           "height=\"76\"/>\n"
           " </objectgroup>\n"
           "</map>\n";
}

}  // namespace levels
