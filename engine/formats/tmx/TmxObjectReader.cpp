// Objects; see TmxObjectReader.h. Tiled writes positions y down from the map's
// top-left; the game wants its own y-up scene convention, and point lists as written.
#include "engine/formats/tmx/TmxObjectReader.h"

#include <cstring>

#include "engine/formats/Numbers.h"
#include "engine/formats/tmx/TmxProperties.h"

namespace engine::formats {
namespace {

using RM = Result<ValueMap>;

// Keys the reader sets itself; a custom property may not hide one of them.
const char* const kBuiltInKeys[] = {
    "name",     "type",           "id",     "x",  "y", "width", "height",
    "rotation", "polylinePoints", "points", "gid"};

// "x,y x,y ..." as a ValueVector of {"x","y"}; the problem text on failure.
Result<ValueVector> readPoints(const char* text) {
    using RP = Result<ValueVector>;
    ValueVector points;
    std::string_view s(text);
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(' ', start);
        if (end == std::string_view::npos) end = s.size();
        std::string_view pair = s.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        std::size_t comma = pair.find(',');
        if (comma == std::string_view::npos || pair.find(',', comma + 1) != std::string_view::npos)
            return RP::failure("point \"" + std::string(pair) + "\" is not x,y");
        auto x = parseDecimal(pair.substr(0, comma));
        auto y = parseDecimal(pair.substr(comma + 1));
        if (!x || !y)
            return RP::failure("point \"" + std::string(pair) + "\" has a non-finite number");
        points.push_back(Value(ValueMap{{"x", Value(*x)}, {"y", Value(*y)}}));
    }
    return RP::success(std::move(points));
}

}  // namespace

RM readObject(const TmxContext& ctx, const pugi::xml_node& node, const std::string& groupWhere,
              ObjectReadState& state) {
    std::string where = ctx.where(node, {"id", "name"}, groupWhere);
    auto fail = [&](const std::string& problem) { return RM::failure(ctx.fail(where, problem)); };
    // A designer's note or a template stands in the editor only; the map still loads.
    auto skip = [&](const std::string& why) {
        state.skipped.push_back(where + " (" + why + ")");
        return RM::success(ValueMap{});
    };

    int id = 0;
    if (auto p = readInt(node, "id", id, false)) return fail(*p);
    if (node.attribute("id")) {
        if (id <= 0) return fail("id is not positive");
        if (!state.ids.insert(id).second) return fail("duplicate id " + std::to_string(id));
    }
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    for (auto [name, out] : {std::pair{"x", &x}, std::pair{"y", &y}, std::pair{"width", &width},
                             std::pair{"height", &height}, std::pair{"rotation", &rotation}})
        if (auto p = readFloat(node, name, *out)) return fail(*p);
    if (width < 0 || height < 0) return fail("negative width or height");

    // The class: "type", or "class" as Tiled 1.9 wrote it.
    pugi::xml_attribute type = node.attribute("type"), cls = node.attribute("class");
    if (type && cls && strcmp(type.value(), cls.value()) != 0)
        return fail("type=\"" + std::string(type.value()) + "\" and class=\"" + cls.value() +
                    "\" differ");
    std::string typeName = type ? type.value() : cls.value();

    pugi::xml_node shape;
    int shapes = 0;
    for (pugi::xml_node c : node.children()) {
        const char* n = c.name();
        if (!strcmp(n, "ellipse") || !strcmp(n, "point") || !strcmp(n, "polyline") ||
            !strcmp(n, "polygon") || !strcmp(n, "text") || !strcmp(n, "capsule")) {
            if (shapes++ == 0) shape = c;
        }
    }
    if (shapes > 1) return fail(std::to_string(shapes) + " shape elements, expected at most one");
    std::string shapeName = shape ? shape.name() : "";
    if (node.attribute("template")) return skip("a template, which the game does not read");
    if (shapeName == "text") return skip("a <text> note");
    if (shapeName == "capsule") return skip("a <capsule>, which the game does not use");

    ValueMap out;
    pugi::xml_attribute gidAttr = node.attribute("gid");
    if (gidAttr) {
        auto gid = parseUint32(gidAttr.value());
        if (!gid) return fail("gid=\"" + std::string(gidAttr.value()) + "\" is not a tile id");
        state.tileGids.emplace_back(*gid, where);
        out["gid"] = Value(double(*gid));
    }
    if (shapeName == "polyline" || shapeName == "polygon") {
        std::string sw = ctx.where(shape, {}, where);
        auto points = readPoints(shape.attribute("points").value());
        if (!points) return RM::failure(ctx.fail(sw, points.error()));
        // NOTE: a polygon of fewer than three points is handed on as it stands: the game
        // leaves out just that object, where a map refused whole would lose its level.
        std::size_t need = shapeName == "polyline" ? 2 : 0;
        if (points.value().size() < need)
            return RM::failure(ctx.fail(sw, std::to_string(points.value().size()) + " points, a " +
                                                shapeName + " needs at least " +
                                                std::to_string(need)));
        out[shapeName == "polyline" ? "polylinePoints" : "points"] =
            Value(std::move(points).value());
    }

    auto props = readProperties(ctx, node, where);
    if (!props) return RM::failure(props.error());
    for (auto& [key, value] : props.value()) {
        for (const char* builtIn : kBuiltInKeys)
            if (key == builtIn)
                return fail("custom property \"" + key + "\" hides the object's own key");
        out[key] = std::move(value);
    }

    // Scene coordinates: boxes give their lower-left corner; points, chains and tile
    // objects (anchored bottom-left in the file) give their own point with y flipped.
    x += state.layerOffset.x;
    y += state.layerOffset.y;
    bool box = !gidAttr && (shapeName.empty() || shapeName == "ellipse");
    float sceneY = box ? state.mapHeightPx - y - height : state.mapHeightPx - y;

    // NOTE: a designer picks the kind from Tiled's list of object types; it fills in the
    // class, so an object without a name is known by its class.
    std::string name = node.attribute("name").value();
    out["name"] = Value(name.empty() ? typeName : name);
    out["type"] = Value(typeName);
    out["id"] = Value(id);
    out["x"] = Value(x);
    out["y"] = Value(sceneY);
    out["width"] = Value(width);
    out["height"] = Value(height);
    out["rotation"] = Value(rotation);
    return RM::success(std::move(out));
}

}  // namespace engine::formats
