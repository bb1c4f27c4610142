// Changing a map's tile data in place; see MapText.h.
#include "MapText.h"

#include <zlib.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace levels {

namespace {

// Parsed with offsets into `text`: pugixml keeps them while the tree is not changed.
bool parse(const std::string& text, pugi::xml_document& doc) {
    // Naming UTF-8 outright keeps pugixml from guessing the encoding and converting the buffer, so
    // node offsets count bytes of `text`. load_buffer parses its own copy, so `text` is left alone
    // and the tree still answers for names and attributes after the caller has edited the string.
    return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

// Where the element `node` starts: its '<'.
std::size_t startOf(const pugi::xml_node& node) {
    // For an element, offset_debug() points at its name, one past the '<'. The offset belongs to
    // the text as it was parsed, so it must be used before an edit shifts that part of the string.
    return std::size_t(node.offset_debug() - 1);
}

// Where the element starting at `start` ends, just after its end tag.
std::size_t endOf(const std::string& text, std::size_t start, const char* name) {
    const std::size_t gt = text.find('>', start);
    if (gt == std::string::npos) return std::string::npos;
    // A self-closing element has no end tag to look for, so it ends with its own '>'.
    if (text[gt - 1] == '/') return gt + 1;
    const std::string close = std::string("</") + name + ">";
    // The first matching end tag is taken, which holds only for elements that never nest one of
    // their own name; the callers pass "data" and "layer".
    const std::size_t at = text.find(close, gt);
    return at == std::string::npos ? at : at + close.size();
}

// The start of the line that holds `at`, so an inserted element keeps the indentation.
std::size_t lineStart(const std::string& text, std::size_t at) {
    const std::size_t nl = text.rfind('\n', at);
    return nl == std::string::npos ? 0 : nl + 1;
}

// Deflates `in` with zlib's header (windowBits 15) or gzip's (15 + 16).
bool deflateAll(const std::string& in, int windowBits, std::string& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the worst-case size for this stream, so the single deflate call below can
    // finish without a loop that grows the buffer.
    out.resize(deflateBound(&z, uLong(in.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = deflate(&z, Z_FINISH);
    // total_out has to be read before deflateEnd releases the stream; it trims the buffer to the
    // bytes really written.
    out.resize(z.total_out);
    deflateEnd(&z);
    return r == Z_STREAM_END;
}

}  // namespace

std::string MapText::base64(const std::vector<uint32_t>& gids, const std::string& compression) {
    std::string bytes;
    for (uint32_t g : gids)
        for (int shift = 0; shift < 32; shift += 8) bytes += char((g >> shift) & 0xff);
    if (!compression.empty()) {
        std::string packed;
        if (!deflateAll(bytes, compression == "gzip" ? 15 + 16 : 15, packed)) return "";
        bytes.swap(packed);
    }
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        // A short last group is filled up with zero bits, so the digits are always cut from a full
        // 24-bit value.
        for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? uint8_t(bytes[i + k]) : 0u);
        // n input bytes give n + 1 digits, and '=' fills the group to four. A last group of the
        // single byte 1 makes v = 65536, whose digits are 0 and 16, hence "AQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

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

std::string MapText::csv(const std::vector<uint32_t>& gids, int width) {
    std::string out;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        out += std::to_string(gids[i]);
        // The row break follows the comma, and the last gid gets neither: six gids at width 3 come
        // out as "1,2,3,", a new line, then "4,5,6". `width` must not be zero once there are two
        // gids or more.
        if (i + 1 < gids.size()) out += (i + 1) % std::size_t(width) == 0 ? ",\n" : ",";
    }
    return out;
}

std::optional<std::string> MapText::setLayer(const std::string& name,
                                             const std::vector<uint32_t>& gids, int width,
                                             int height, const std::string& after) {
    pugi::xml_document doc;
    // Parsed afresh on every call, so the offsets fit the text as earlier calls left it. Every
    // failure returns before text_ is touched.
    if (!parse(text_, doc)) return "the map is not well-formed XML";
    pugi::xml_node map = doc.child("map");
    // CSV is the form for a new layer and for any existing encoding or compression not handled
    // below.
    std::string data = "<data encoding=\"csv\">\n" + csv(gids, width) + "\n</data>";
    if (pugi::xml_node layer = map.find_child_by_attribute("layer", "name", name.c_str())) {
        pugi::xml_node d = layer.child("data");
        if (!d) return "layer \"" + name + "\" has no <data>";
        // Kept as the designer's Tiled saves it, laid out as Tiled writes it.
        const std::string compression = d.attribute("compression").value();
        if (!strcmp(d.attribute("encoding").value(), "base64") &&
            (compression.empty() || compression == "zlib" || compression == "gzip")) {
            const std::string encoded = base64(gids, compression);
            if (encoded.empty()) return "cannot compress layer \"" + name + "\"";
            data = "<data encoding=\"base64\"" +
                   (compression.empty() ? "" : " compression=\"" + compression + "\"") + ">\n   " +
                   encoded + "\n  </data>";
        }
        const std::size_t start = startOf(d);
        const std::size_t end = endOf(text_, start, "data");
        // Checks that the offset really lands on the tag before anything is overwritten.
        if (text_.compare(start, 5, "<data") != 0 || end == std::string::npos)
            return "cannot find the <data> of layer \"" + name + "\" in the text";
        // Only the <data> element is swapped. The layer's own width and height attributes stay, so
        // `gids` must already match them; `height` is not used on this path.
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
        // All kinds of layer draw their ids from one counter, so each kind counts towards the
        // highest id.
        maxId = std::max(maxId, c.attribute("id").as_int());
        if (after.empty() && at == std::string::npos) at = lineStart(text_, startOf(c));
        // Only a tile layer can serve as `after`; if several share the name, the last one wins.
        if (!after.empty() && !strcmp(n, "layer") && after == c.attribute("name").value()) {
            at = endOf(text_, startOf(c), "layer");
            const std::size_t nl = text_.find('\n', at);
            // Steps past the line break so that the new element starts on a line of its own.
            if (at != std::string::npos && nl != std::string::npos) at = nl + 1;
        }
    }
    // Reached when `after` names no top-level tile layer, or when it is empty and the map has no
    // layers at all.
    if (at == std::string::npos) return "the map has no layer to place \"" + name + "\" by";
    // A missing nextlayerid reads as 0, and a stale one is overruled: counter 5 with highest id 7
    // gives 8, counter 9 with highest id 7 gives 9.
    const int id = std::max(map.attribute("nextlayerid").as_int(), maxId + 1);
    const std::string element = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name +
                                "\" width=\"" + std::to_string(width) + "\" height=\"" +
                                std::to_string(height) + "\">\n  " + data + "\n </layer>\n";
    text_.insert(at, element);
    // The editor's counter of layer ids moves past the new one.
    if (pugi::xml_attribute next = map.attribute("nextlayerid")) {
        // The tree still holds the old value although text_ has changed, so the attribute is
        // searched for again by its text instead of by an offset from before the insertion.
        const std::string old = "nextlayerid=\"" + std::string(next.value()) + "\"";
        const std::size_t pos = text_.find(old);
        if (pos != std::string::npos)
            text_.replace(pos, old.size(), "nextlayerid=\"" + std::to_string(id + 1) + "\"");
    }
    return std::nullopt;
}

std::vector<std::string> MapText::setTypes(const std::vector<std::string>& known) {
    pugi::xml_document doc;
    if (!parse(text_, doc)) return {"the map is not well-formed XML"};
    const std::set<std::string> names(known.begin(), known.end());
    struct Edit {
        std::size_t at, length;
        std::string with;
    };
    std::vector<Edit> edits;
    std::vector<std::string> changed;
    // The path matches at any depth, so objects in object layers inside groups are covered too.
    for (const pugi::xpath_node& x : doc.select_nodes("//objectgroup/object")) {
        const pugi::xml_node o = x.node();
        const std::string name = o.attribute("name").value();
        if (name.empty() || !names.count(name)) continue;
        // Tiled 1.9 wrote the class as "class", the others as "type".
        const char* key = o.attribute("type") || !o.attribute("class") ? "type" : "class";
        const pugi::xml_attribute type = o.attribute(key);
        // Objects already in order produce no edit, so a second run changes nothing.
        if (type && name == type.value()) continue;
        const std::size_t start = startOf(o), tagEnd = text_.find('>', start);
        if (tagEnd == std::string::npos) continue;
        // The search is confined to the start tag, so a like-named attribute of a child element or
        // a later object cannot match.
        const std::string tag = text_.substr(start, tagEnd - start);
        if (type) {
            // The leading space keeps the key from matching the tail of a longer attribute name.
            const std::string old = std::string(" ") + key + "=\"" + type.value() + "\"";
            const std::size_t at = tag.find(old);
            if (at == std::string::npos) continue;
            edits.push_back({start + at, old.size(), std::string(" ") + key + "=\"" + name + "\""});
            changed.push_back("object id " + std::string(o.attribute("id").value()) + " \"" + name +
                              "\": its " + key + " was \"" + type.value() +
                              "\"; set to its name, which the game reads");
        } else {
            const std::string named = " name=\"" + name + "\"";
            const std::size_t at = tag.find(named);
            if (at == std::string::npos) continue;
            // Length 0 makes this a pure insertion. It is not added to `changed`, since no value
            // of the designer's is replaced.
            edits.push_back({start + at + named.size(), 0, " type=\"" + name + "\""});
        }
    }
    // From the end, so that the offsets of the edits still to come hold.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    // Each object yields at most one edit, inside its own start tag, so the edits never overlap.
    for (const Edit& e : edits) text_.replace(e.at, e.length, e.with);
    return changed;
}

std::string MapText::property(const std::string& name) const {
    pugi::xml_document doc;
    if (!parse(text_, doc)) return "";
    // pugixml's null nodes pass through the chain, so a map without <properties> simply ends in a
    // null `p`. A text that does not parse also gives "", which callers cannot tell from a missing
    // property.
    pugi::xml_node p = doc.child("map")
                           .child("properties")
                           .find_child_by_attribute("property", "name", name.c_str());
    return p ? p.attribute("value").value() : "";
}

}  // namespace levels
