// Changing a map's tile data in place; see MapText.h.
#include "MapText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace levels {

namespace {

// Parsed with offsets into `text`: pugixml keeps them while the tree is not changed.
bool parse(const std::string& text, pugi::xml_document& doc) {
    // The bytes are declared as UTF-8 so that no conversion takes place and the offsets pugixml
    // reports are byte positions in `text`. load_buffer parses a copy of its own, so the tree
    // stays usable after the string has been edited.
    return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

// Where the element `node` starts: its '<'.
std::size_t startOf(const pugi::xml_node& node) {
    // pugixml reports where the element's name begins, one byte after the bracket.
    return std::size_t(node.offset_debug() - 1);
}

// Where the element starting at `start` ends, just after its end tag.
std::size_t endOf(const std::string& text, std::size_t start, const char* name) {
    // The first '>' closes the start tag; a '/' just before it means a self-closing element such
    // as `<data/>`, which ends right there. Otherwise the first matching end tag counts, so the
    // element must not hold another of the same name. npos means that no end was found.
    const std::size_t gt = text.find('>', start);
    if (gt == std::string::npos) return std::string::npos;
    if (text[gt - 1] == '/') return gt + 1;
    const std::string close = std::string("</") + name + ">";
    const std::size_t at = text.find(close, gt);
    return at == std::string::npos ? at : at + close.size();
}

// The start of the line that holds `at`, so an inserted element keeps the indentation.
std::size_t lineStart(const std::string& text, std::size_t at) {
    // An element on the text's first line has no newline before it, which gives 0.
    const std::size_t nl = text.rfind('\n', at);
    return nl == std::string::npos ? 0 : nl + 1;
}

}  // namespace

engine::Result<MapText> MapText::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<MapText>::failure(path + ": cannot read the map");
    std::stringstream ss;
    ss << in.rdbuf();
    return engine::Result<MapText>::success(MapText(ss.str()));
}

bool MapText::write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text_;
    return bool(out);
}

// The break comes after each `width` values: six gids at width 3 give "1,2,3,\n4,5,6". `width`
// must not be 0 once there are two gids or more, as it is the divisor.
std::string MapText::csv(const std::vector<uint32_t>& gids, int width) {
    std::string out;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        out += std::to_string(gids[i]);
        if (i + 1 < gids.size()) out += (i + 1) % std::size_t(width) == 0 ? ",\n" : ",";
    }
    return out;
}

// Works in two ways: an existing layer gets only its `<data>` element swapped, keeping its id and
// other attributes, while a missing one is inserted whole. The tree serves for finding positions
// only, and the edits go into `text_`. Each return with a problem comes before the first edit, so
// a failed call leaves the text as it was.
std::optional<std::string> MapText::setLayer(const std::string& name,
                                             const std::vector<uint32_t>& gids, int width,
                                             int height, const std::string& after) {
    pugi::xml_document doc;
    if (!parse(text_, doc)) return "the map is not well-formed XML";
    pugi::xml_node map = doc.child("map");
    const std::string data = "<data encoding=\"csv\">\n" + csv(gids, width) + "\n</data>";
    if (pugi::xml_node layer = map.find_child_by_attribute("layer", "name", name.c_str())) {
        pugi::xml_node d = layer.child("data");
        if (!d) return "layer \"" + name + "\" has no <data>";
        const std::size_t start = startOf(d);
        const std::size_t end = endOf(text_, start, "data");
        // Makes sure the offset really points at the tag before anything is overwritten.
        if (text_.compare(start, 5, "<data") != 0 || end == std::string::npos)
            return "cannot find the <data> of layer \"" + name + "\" in the text";
        text_.replace(start, end - start, data);
        return std::nullopt;
    }

    // A new layer: after `after`, or before the first layer of any kind.
    std::size_t at = std::string::npos;
    int maxId = 0;
    for (pugi::xml_node c : map.children()) {
        const char* n = c.name();
        const bool isLayer = !strcmp(n, "layer") || !strcmp(n, "objectgroup") ||
                             !strcmp(n, "group") || !strcmp(n, "imagelayer");
        if (!isLayer) continue;
        maxId = std::max(maxId, c.attribute("id").as_int());
        // With `after` empty, only the first layer met sets the position; later ones still count
        // towards maxId.
        if (after.empty() && at == std::string::npos) at = lineStart(text_, startOf(c));
        if (!after.empty() && !strcmp(n, "layer") && after == c.attribute("name").value()) {
            at = endOf(text_, startOf(c), "layer");
            // Moves on to the start of the next line, so the new element does not land on the line
            // of the end tag before it.
            const std::size_t nl = text_.find('\n', at);
            if (at != std::string::npos && nl != std::string::npos) at = nl + 1;
        }
    }
    if (at == std::string::npos) return "the map has no layer to place \"" + name + "\" by";
    // Takes whichever is higher, the map's counter or one past the highest id seen. With a counter
    // of 5 and a layer of id 7, the new layer gets 8 and the counter becomes 9.
    const int id = std::max(map.attribute("nextlayerid").as_int(), maxId + 1);
    const std::string element = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name +
                                "\" width=\"" + std::to_string(width) + "\" height=\"" +
                                std::to_string(height) + "\">\n  " + data + "\n </layer>\n";
    text_.insert(at, element);
    // The editor's counter of layer ids moves past the new one.
    if (pugi::xml_attribute next = map.attribute("nextlayerid")) {
        const std::string old = "nextlayerid=\"" + std::string(next.value()) + "\"";
        // Searched for afresh rather than by offset; the old value comes from the tree, which the
        // insertion above did not touch.
        const std::size_t pos = text_.find(old);
        if (pos != std::string::npos)
            text_.replace(pos, old.size(), "nextlayerid=\"" + std::to_string(id + 1) + "\"");
    }
    return std::nullopt;
}

std::string MapText::property(const std::string& name) const {
    pugi::xml_document doc;
    if (!parse(text_, doc)) return "";
    pugi::xml_node p = doc.child("map")
                           .child("properties")
                           .find_child_by_attribute("property", "name", name.c_str());
    return p ? p.attribute("value").value() : "";
}

}  // namespace levels
