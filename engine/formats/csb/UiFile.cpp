// Interface-file reader; see UiFile.h and docs/interface-files.md.
#include "engine/formats/csb/UiFile.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/files/FileUtils.h"
#include "engine/formats/AssetFile.h"
#include "engine/formats/Numbers.h"
#include "engine/formats/XmlSource.h"

namespace engine::formats {
namespace {

// Text is set in whole pixels: sizes far past a screen would overflow that conversion.
constexpr double kMaxFontSize = 640;
constexpr double kMaxOutlineWidth = 64;

// Screens are a few kilobytes and a few levels deep; these bound a broken file.
constexpr std::size_t kMaxUiBytes = 4u << 20;
// The root is depth 0, so depths 0 to 64 pass. The limit also bounds the recursion of
// UiReader::node.
constexpr int kMaxDepth = 64;

using Problem = std::optional<std::string>;

std::string quote(const pugi::xml_attribute& a) {
    return std::string(a.name()) + "=\"" + a.value() + "\"";
}

// An absent attribute is no problem and leaves `out` untouched, so the default in the definition
// stays. A bad value leaves it untouched too. The integer, bool, colour and path readers below
// keep the same rule.
Problem readNumber(const pugi::xml_node& n, const char* name, float& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return std::nullopt;
    auto v = parseDecimal(a.value());
    // Tested after narrowing: a value such as 1e39 is finite as a double but infinite as a float.
    if (!v || !std::isfinite(float(*v))) return quote(a) + " is not a number";
    out = float(*v);
    return std::nullopt;
}

Problem readInteger(const pugi::xml_node& n, const char* name, int& out, int lo, int hi) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return std::nullopt;
    auto v = parseInt(a.value());
    if (!v) return quote(a) + " is not an integer";
    // Both bounds are allowed values: with 0 and 255, opacity 255 passes and 256 is refused.
    if (*v < lo || *v > hi)
        return quote(a) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
    out = *v;
    return std::nullopt;
}

Problem readBool(const pugi::xml_node& n, const char* name, bool& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return std::nullopt;
    std::string v = a.value();
    // The comparison is exact, so "1", "True" or an empty value is refused instead of being read
    // as false.
    if (v != "true" && v != "false") return quote(a) + " is not true or false";
    out = v == "true";
    return std::nullopt;
}

// "r,g,b" (count 3) or "r,g,b,width" (count 4): channels 0..255, width a number >= 0.
Problem readColorList(const pugi::xml_node& n, const char* name, std::size_t count, int rgb[3],
                      float* width) {
    pugi::xml_attribute a = n.attribute(name);
    std::string_view s = a.value();
    std::vector<std::string_view> parts;
    // Splits at every comma and keeps empty parts. "1,,3" gives three parts and fails later on the
    // empty channel, while "1,2,3," gives four and fails the count. The last part has no comma
    // after it, so the loop ends only after storing it.
    for (std::size_t start = 0;;) {
        std::size_t comma = s.find(',', start);
        parts.push_back(
            trimAscii(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::string shape = count == 3 ? "r,g,b" : "r,g,b,width";
    if (parts.size() != count) return quote(a) + " is not " + shape;
    for (int i = 0; i < 3; ++i) {
        auto v = parseInt(parts[std::size_t(i)]);
        if (!v || *v < 0 || *v > 255)
            return quote(a) + " is not " + shape + " with channels 0..255";
        // Channels are stored as they are read, so after a failure `rgb` may be partly filled and
        // callers must not use it.
        rgb[i] = *v;
    }
    // parts[3] exists only when `count` is 4, so a caller must pass `width` with count 4 and null
    // with count 3.
    if (width) {
        auto w = parseDecimal(parts[3]);
        if (!w || *w < 0) return quote(a) + " has a width that is not a number >= 0";
        if (*w > kMaxOutlineWidth)
            return quote(a) + " has a width above " + std::to_string(int(kMaxOutlineWidth));
        *width = float(*w);
    }
    return std::nullopt;
}

// Parses into a local array first, so a bad list such as "10,20,300" leaves the colour in `out` as
// it was.
Problem readColor(const pugi::xml_node& n, const char* name, Color3B& out) {
    if (!n.attribute(name)) return std::nullopt;
    int rgb[3];
    if (auto p = readColorList(n, name, 3, rgb, nullptr)) return p;
    out = Color3B(uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
    return std::nullopt;
}

// An asset-relative file named by the interface: it must stay inside the asset root.
Problem readPath(const pugi::xml_node& n, const char* name, std::string& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return std::nullopt;
    if (auto p = FileUtils::nameProblem(a.value())) return quote(a) + ": " + *p;
    auto resolved = FileUtils::resolveReference("", a.value());
    if (!resolved) return quote(a) + ": " + resolved.error();
    // The definition gets the resolved path, not the attribute's own text; messages quote the text
    // as written.
    out = resolved.value();
    return std::nullopt;
}

// Turns the checked XML into definitions. node() must run over the whole tree before timeline(),
// because it gathers the names that tracks are checked against. The reader keeps references to the
// path and the XmlSource, so both must outlive it.
class UiReader {
public:
    UiReader(const std::string& file, const XmlSource& xml) : file_(file), xml_(xml) {}

    std::string where(const pugi::xml_node& n, std::initializer_list<const char*> attrs,
                      const std::string& parent = "") const {
        return (parent.empty() ? "" : parent + " ") + describeElement(n, attrs) + " (line " +
               std::to_string(xml_.lineOf(n)) + ")";
    }
    std::string fail(const std::string& where, const std::string& problem) const {
        return file_ + ": " + where + ": " + problem;
    }

    // Reads one <node> and, by recursion, its <node> children. Attributes are checked first, and
    // the first problem found, in reading order, becomes the failure of the whole file.
    Result<UiNodeDef> node(const pugi::xml_node& n, int depth) {
        using R = Result<UiNodeDef>;
        std::string w = where(n, {"kind", "name"});
        if (depth > kMaxDepth)
            return R::failure(fail(w, "nodes nested deeper than " + std::to_string(kMaxDepth)));
        UiNodeDef d;
        d.line = xml_.lineOf(n);
        d.kind = n.attribute("kind").value();
        // An absent kind reads as an empty string, which would otherwise be reported as an unknown
        // kind.
        if (!n.attribute("kind")) return R::failure(fail(w, "kind is missing"));
        if (d.kind != "node" && d.kind != "sprite" && d.kind != "text" && d.kind != "button")
            return R::failure(fail(w, "unknown kind \"" + d.kind + "\""));
        d.name = n.attribute("name").value();
        // Kept for the track checks. Unnamed nodes add an empty string, which track() refuses
        // separately, and repeated names collapse into one entry without an error.
        names_.insert(d.name);

        Problem p;
        // Keeps the first problem and drops later ones. Reading goes on after a problem, which is
        // harmless because the definition is discarded at the end.
        auto check = [&](Problem q) {
            if (q && !p) p = q;
        };
        check(readInteger(n, "tag", d.tag, INT_MIN, INT_MAX));
        check(readNumber(n, "x", d.position.x));
        check(readNumber(n, "y", d.position.y));
        // One anchor attribute is enough to set both axes; the other takes the kind's default. A
        // sprite with only anchorX="0" gets (0, 0.5), and a plain node with only anchorX="1" gets
        // (1, 0). With neither, the anchor stays absent.
        if (n.attribute("anchorX") || n.attribute("anchorY")) {
            float def = d.kind == "node" ? 0.0f : 0.5f;
            Vec2 anchor(def, def);
            check(readNumber(n, "anchorX", anchor.x));
            check(readNumber(n, "anchorY", anchor.y));
            d.anchor = anchor;
        }
        if (n.attribute("width") || n.attribute("height")) {
            // Recorded before the numbers are read, so a lone width is reported as a missing
            // partner even when its value is bad as well.
            if (!n.attribute("width") || !n.attribute("height"))
                check(std::string("width and height must be given together"));
            Size size;
            check(readNumber(n, "width", size.width));
            check(readNumber(n, "height", size.height));
            if (size.width < 0 || size.height < 0) check(std::string("negative width or height"));
            d.size = size;
        }
        check(readNumber(n, "scaleX", d.scaleX));
        check(readNumber(n, "scaleY", d.scaleY));
        check(readNumber(n, "rotation", d.rotation));
        check(readBool(n, "visible", d.visible));
        check(readInteger(n, "opacity", d.opacity, 0, 255));
        check(readColor(n, "color", d.color));
        check(readInteger(n, "z", d.z, INT_MIN, INT_MAX));

        if (d.kind == "sprite") {
            check(readPath(n, "image", d.image));
            d.frame = n.attribute("frame").value();
            // Only the pair is refused; a sprite with neither image nor frame is accepted.
            if (!d.image.empty() && !d.frame.empty())
                check(std::string("a sprite takes image or frame, not both"));
        } else if (d.kind == "text") {
            d.text = n.attribute("text").value();
            if (!n.attribute("font")) check(std::string("font is missing"));
            check(readPath(n, "font", d.font));
            check(readNumber(n, "size", d.fontSize));
            // Without a size attribute the default of 20 is tested and passes, so only a written
            // size can fail here. Exactly 640 is still allowed.
            if (d.fontSize <= 0) check(std::string("size is not positive"));
            if (d.fontSize > kMaxFontSize)
                check(std::string("size is larger than a screen's text"));
            if (n.attribute("outline")) {
                int rgb[3];
                Problem q = readColorList(n, "outline", 4, rgb, &d.outlineWidth);
                check(q);
                // The colour is set only when the whole list was good, since `rgb` may otherwise
                // be unfilled. "255,0,0,2" gives opaque red here and an outlineWidth of 2.
                if (!q) d.outline = Color4B(uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]), 255);
            }
        } else if (d.kind == "button") {
            check(readPath(n, "normal", d.normal));
            check(readPath(n, "pressed", d.pressed));
            check(readPath(n, "disabled", d.disabled));
            d.title = n.attribute("title").value();
            check(readPath(n, "font", d.titleFont));
            // The caption font is kept in both fields, so code that reads `font` finds it for
            // texts and buttons alike.
            d.font = d.titleFont;
            check(readNumber(n, "size", d.titleSize));
            if (d.titleSize <= 0) check(std::string("size is not positive"));
            if (d.titleSize > kMaxFontSize)
                check(std::string("size is larger than a screen's text"));
            check(readColor(n, "titleColor", d.titleColor));
        }
        // Returns before the children are read, so a parent's problem is reported ahead of any
        // problem below it.
        if (p) return R::failure(fail(w, *p));

        for (pugi::xml_node c : n.children("node")) {
            auto child = node(c, depth + 1);
            // The child's message already names the file and its own element, so it goes up
            // unchanged through every level.
            if (!child) return child;
            d.children.push_back(std::move(child).value());
        }
        return R::success(std::move(d));
    }

    Result<UiTimeline> timeline(const pugi::xml_node& n) {
        using R = Result<UiTimeline>;
        std::string w = where(n, {});
        UiTimeline t;
        if (auto p = readInteger(n, "duration", t.duration, 0, INT_MAX))
            return R::failure(fail(w, *p));
        if (auto p = readNumber(n, "fps", t.fps)) return R::failure(fail(w, *p));
        // Zero is refused too, so a frame count can be divided by fps to get seconds. Without the
        // attribute, the default of 60 applies.
        if (t.fps <= 0) return R::failure(fail(w, "fps is not positive"));
        for (pugi::xml_node tn : n.children("track")) {
            auto track = this->track(tn, w);
            // The error is already a full message; it is only wrapped again because the result
            // type differs.
            if (!track) return R::failure(track.error());
            t.tracks.push_back(std::move(track).value());
        }
        return R::success(std::move(t));
    }

private:
    Result<UiTrack> track(const pugi::xml_node& n, const std::string& parent) {
        using R = Result<UiTrack>;
        std::string w = where(n, {"node", "property"}, parent.substr(0, parent.rfind(" (line")));
        UiTrack t;
        t.node = n.attribute("node").value();
        t.property = n.attribute("property").value();
        // This is why the node tree has to be read first: a track may only name a node already in
        // names_.
        if (!names_.count(t.node) || t.node.empty())
            return R::failure(fail(w, "no node called \"" + t.node + "\" in the file"));
        const std::string& prop = t.property;
        bool xy = prop == "position" || prop == "scale";
        if (!xy && prop != "rotation" && prop != "opacity" && prop != "visible")
            return R::failure(fail(w, "unknown property \"" + prop + "\""));
        for (pugi::xml_node k : n.children("key")) {
            std::string kw = where(k, {"frame"}, w.substr(0, w.rfind(" (line")));
            UiKey key;
            Problem p = readInteger(k, "frame", key.frame, 0, INT_MAX);
            if (!p && !k.attribute("frame")) p = "frame is missing";
            // The second entry is null for properties with a single value. Presence is checked
            // here because the read functions treat an absent attribute as fine, and a key without
            // its value would silently get the default.
            const char* needed[2] = {xy ? "x" : "value", xy ? "y" : nullptr};
            for (const char* a : needed)
                if (a && !k.attribute(a) && !p) p = std::string(a) + " is missing";
            if (!p && xy) p = readNumber(k, "x", key.x);
            if (!p && xy) p = readNumber(k, "y", key.y);
            if (!p && (prop == "rotation" || prop == "opacity"))
                p = readNumber(k, "value", key.value);
            // The value is a float, so 127.5 is accepted as an opacity.
            if (!p && prop == "opacity" && (key.value < 0 || key.value > 255))
                p = "value is outside 0..255";
            if (!p && prop == "visible") p = readBool(k, "value", key.flag);
            // Keeps the keys in ascending order. Equal frames are allowed: 10, 10, 20 passes,
            // while 10, 5 is refused.
            if (!p && !t.keys.empty() && key.frame < t.keys.back().frame)
                p = "frame " + std::to_string(key.frame) + " is before the previous key's frame " +
                    std::to_string(t.keys.back().frame);
            if (p) return R::failure(fail(kw, *p));
            t.keys.push_back(key);
        }
        // Ensures that a returned track has at least one key, so its first and last key can be
        // read without a test.
        if (t.keys.empty()) return R::failure(fail(w, "no <key>"));
        return R::success(std::move(t));
    }

    const std::string& file_;
    const XmlSource& xml_;
    std::set<std::string> names_;
};

}  // namespace

// Checks from the outside in: file, XML, root element, version, element counts, then the contents.
// The first failure ends the reading, so a caller gets either a complete UiFile or one message.
Result<UiFile> readUiFile(const std::string& path) {
    using R = Result<UiFile>;
    auto bytes = readAssetFile(path, kMaxUiBytes);
    if (!bytes) return R::failure(bytes.error());
    XmlSource xml;
    if (auto problem = xml.parse(std::move(bytes).value()))
        return R::failure(path + ": " + *problem);
    pugi::xml_node root = xml.document().document_element();
    UiReader reader(path, xml);
    std::string w = reader.where(root, {"version"});
    if (strcmp(root.name(), "interface") != 0)
        return R::failure(path + ": root element is <" + std::string(root.name()) +
                          ">, expected <interface>");
    if (strcmp(root.attribute("version").value(), "1") != 0)
        return R::failure(reader.fail(w, "version must be \"1\""));
    // Collected before anything is read, so that a wrong number of elements is reported with its
    // count rather than the extra ones being ignored.
    std::vector<pugi::xml_node> nodes, timelines;
    for (pugi::xml_node c : root.children("node")) nodes.push_back(c);
    for (pugi::xml_node c : root.children("timeline")) timelines.push_back(c);
    if (nodes.size() != 1)
        return R::failure(reader.fail(
            w, std::to_string(nodes.size()) + " root <node> elements, expected exactly one"));
    if (timelines.size() > 1)
        return R::failure(reader.fail(
            w, std::to_string(timelines.size()) + " <timeline> elements, expected at most one"));
    UiFile file;
    // Must come before the timeline, whose tracks refer to the names gathered here.
    auto rootNode = reader.node(nodes[0], 0);
    if (!rootNode) return R::failure(rootNode.error());
    file.root = std::move(rootNode).value();
    if (!timelines.empty()) {
        auto t = reader.timeline(timelines[0]);
        if (!t) return R::failure(t.error());
        file.timeline = std::move(t).value();
    }
    return R::success(std::move(file));
}

}  // namespace engine::formats
