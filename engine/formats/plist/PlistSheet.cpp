// Sprite-sheet reader: plist grammar (PlistValue), then the sheet structure of
// formats 0 to 3, the texture reference and the atlas bounds of every frame.
#include "engine/formats/plist/PlistSheet.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/formats/AssetFile.h"
#include "engine/formats/PngHeader.h"
#include "engine/formats/plist/GeometryString.h"
#include "engine/formats/plist/PlistValue.h"

namespace engine::formats {
namespace {

// Real sheets are tens of kilobytes; this bounds what a broken file can make us allocate.
constexpr std::size_t kMaxPlistBytes = 8u << 20;
// How far sourceColorRect may stray from offset/sourceSize before it earns a warning.
constexpr float kColorRectTolerance = 0.5f;

using Type = PlistValue::Type;

// Formats numbers for messages with up to six significant digits and no trailing zeros: 64 prints
// as "64" and 0.5 as "0.5".
std::string fmt(double v) {
    char buf[32];
    snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Reads the fields of one dict, remembering the first problem as a full message.
class Fields {
public:
    // Keeps references to the file name and the dict, so both must outlive this object; only the
    // place is its own.
    Fields(const std::string& file, const PlistValue& dict, std::string place)
        : file_(file), dict_(dict), place_(std::move(place)) {}

    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }
    const std::string& place() const { return place_; }

    /// Records `problem` at `key` (or at the dict itself when `key` is empty).
    void fail(const std::string& key, const std::string& problem) {
        // The first problem wins, so callers can read several fields in a row and test failed()
        // once afterwards.
        if (failed()) return;
        error_ = file_ + ": " + place_ + (key.empty() ? "" : "." + key) + ": " + problem;
    }

    /// The value of type `type` under `key`; null (and an error when `required`) otherwise.
    bool has(const std::string& key) const { return dict_.find(key) != nullptr; }

    // Null can mean an absent optional key, which is no error, or a missing required key or a
    // wrong type, which are. An optional key with the wrong type therefore still fails. Callers
    // test failed() before relying on what they got.
    const PlistValue* get(const std::string& key, Type type, bool required) {
        const PlistValue* v = dict_.find(key);
        if (!v) {
            if (required) fail(key, "missing");
            return nullptr;
        }
        // Integer and real elements are interchangeable when a number is wanted, so
        // <integer>12</integer> serves a field asked for as Real.
        bool numberWanted = type == Type::Integer || type == Type::Real;
        if (numberWanted ? !v->isNumber() : v->type != type) {
            fail(key, std::string("expected ") +
                          (numberWanted ? "a number" : PlistValue::elementName(type)) + ", found " +
                          PlistValue::elementName(v->type) + " (line " + std::to_string(v->line) +
                          ")");
            return nullptr;
        }
        return v;
    }

    std::optional<double> number(const std::string& key, bool required = true) {
        const PlistValue* v = get(key, Type::Real, required);
        return v ? std::optional<double>(v->number()) : std::nullopt;
    }

    std::optional<bool> boolean(const std::string& key) {
        const PlistValue* v = get(key, Type::Bool, false);
        return v ? std::optional<bool>(v->boolean) : std::nullopt;
    }

    std::optional<Rect> rect(const std::string& key, bool required = true) {
        const PlistValue* v = get(key, Type::String, required);
        if (!v) return std::nullopt;
        auto r = parseRectString(v->text);
        if (!r) fail(key, "\"" + v->text + "\" is not {{x,y},{w,h}}");
        return r;
    }

    // `shape` only words the message: the same two numbers are a point in one field and a size in
    // another.
    std::optional<Vec2> pair(const std::string& key, const char* shape, bool required = true) {
        const PlistValue* v = get(key, Type::String, required);
        if (!v) return std::nullopt;
        auto p = parsePairString(v->text);
        if (!p) fail(key, "\"" + v->text + "\" is not " + shape);
        return p;
    }

private:
    const std::string& file_;
    const PlistValue& dict_;
    std::string place_;
    std::string error_;
};

// Everything a frame dict says, in one shape for all formats.
struct RawFrame {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    std::optional<Rect> colorRect;
    // Formats name these fields differently, so checkFrame takes the key from here and its
    // messages point at what the file really contains.
    const char* rectKey = "frame";  // where the rect and the source size came from
    const char* sourceKey = "sourceSize";
};

// Brings the fields of one frame into the common shape. False means that `f` holds the message.
// `aliases` is filled only for format 3.
bool readFrame(Fields& f, int format, RawFrame& out, std::vector<std::string>& aliases) {
    // Polygon-packed frames may overlap as rectangles; drawn as quads they would show
    // their neighbours.
    for (const char* mesh : {"triangles", "vertices", "verticesUV"}) {
        if (f.has(mesh)) {
            f.fail(mesh, "polygon-packed frames are not supported; pack as rectangles");
            return false;
        }
    }
    if (format == 0) {
        auto x = f.number("x"), y = f.number("y"), w = f.number("width"), h = f.number("height"),
             ox = f.number("offsetX"), oy = f.number("offsetY"), sw = f.number("originalWidth"),
             sh = f.number("originalHeight");
        // One test covers all eight reads. Each field was required, so when nothing failed every
        // optional holds a value and can be dereferenced.
        if (f.failed()) return false;
        out.rect = Rect(float(*x), float(*y), float(*w), float(*h));
        out.offset = Vec2(float(*ox), float(*oy));
        out.sourceSize = Size(float(*sw), float(*sh));
        // This format has no rectangle string, so messages about the rectangle are placed at the
        // width.
        out.rectKey = "width";
        out.sourceKey = "originalWidth";
    } else if (format == 1 || format == 2) {
        auto r = f.rect("frame");
        auto o = f.pair("offset", "{x,y}");
        auto s = f.pair("sourceSize", "{w,h}");
        out.colorRect = f.rect("sourceColorRect", false);
        // Format 1 does not look at this key, so its frames are never rotated even when the key is
        // present.
        std::optional<bool> rotated = format == 2 ? f.boolean("rotated") : std::nullopt;
        if (f.failed()) return false;
        out.rect = *r;
        out.offset = *o;
        out.sourceSize = Size(s->x, s->y);
        out.rotated = rotated.value_or(false);
    } else {
        auto r = f.rect("textureRect");
        auto size = f.pair("spriteSize", "{w,h}");
        auto o = f.pair("spriteOffset", "{x,y}");
        auto s = f.pair("spriteSourceSize", "{w,h}");
        auto rotated = f.boolean("textureRotated");
        const PlistValue* list = f.get("aliases", Type::Array, false);
        if (f.failed()) return false;
        // The size is stated twice in this format and both must match exactly: a spriteSize of
        // {10,20} with a textureRect of {{0,0},{10,21}} is refused.
        if (size->x != r->size.width || size->y != r->size.height) {
            // Built step by step: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
            std::string why = "{";
            why += fmt(size->x) + "," + fmt(size->y);
            why += "} differs from the size in textureRect {";
            why += fmt(r->size.width) + "," + fmt(r->size.height) + "}";
            f.fail("spriteSize", why);
            return false;
        }
        if (list) {
            for (std::size_t i = 0; i < list->array.size(); ++i) {
                // Each entry's type is checked here because get() only checked that the list
                // itself is an array. The index goes into the message, as in aliases[2].
                const PlistValue& a = list->array[i];
                if (a.type != Type::String) {
                    f.fail(
                        "aliases[" + std::to_string(i) + "]",
                        std::string("expected <string>, found ") + PlistValue::elementName(a.type));
                    return false;
                }
                aliases.push_back(a.text);
            }
        }
        out.rect = *r;
        out.offset = *o;
        out.sourceSize = Size(s->x, s->y);
        out.rotated = rotated.value_or(false);
        out.rectKey = "textureRect";
        out.sourceKey = "spriteSourceSize";
    }
    return true;
}

// Sizes, source-size and atlas-bounds checks of one frame; warns about sourceColorRect.
bool checkFrame(Fields& f, const std::string& file, const std::string& name, const RawFrame& r,
                Size atlas) {
    const char* rectKey = r.rectKey;
    // Comes first, so the later checks can count on a positive size. A zero width or height is
    // refused as well.
    if (r.rect.size.width <= 0 || r.rect.size.height <= 0) {
        f.fail(rectKey, "size " + fmt(r.rect.size.width) + "x" + fmt(r.rect.size.height) +
                            " is not positive");
        return false;
    }
    if (r.rect.origin.x < 0 || r.rect.origin.y < 0) {
        f.fail(rectKey,
               "position (" + fmt(r.rect.origin.x) + "," + fmt(r.rect.origin.y) + ") is negative");
        return false;
    }
    // The source size is the picture before trimming, so it may equal the trimmed size but not be
    // smaller on either side.
    if (r.sourceSize.width < r.rect.size.width || r.sourceSize.height < r.rect.size.height) {
        f.fail(r.sourceKey, "source size " + fmt(r.sourceSize.width) + "x" +
                                fmt(r.sourceSize.height) + " is smaller than the trimmed size " +
                                fmt(r.rect.size.width) + "x" + fmt(r.rect.size.height));
        return false;
    }
    // A rotated frame occupies h x w px in the atlas.
    double regionW = r.rotated ? r.rect.size.height : r.rect.size.width;
    double regionH = r.rotated ? r.rect.size.width : r.rect.size.height;
    // Touching the atlas edge is allowed. An unrotated 30x10 frame at x 2018 ends at 2048 and fits
    // a 2048 wide atlas; at x 2019 it does not. Rotated, the same frame is 10 wide and fits at x
    // 2038.
    double right = double(r.rect.origin.x) + regionW, bottom = double(r.rect.origin.y) + regionH;
    if (right > atlas.width || bottom > atlas.height) {
        f.fail(rectKey, std::string(r.rotated ? "rotated " : "") + "atlas region (" +
                            fmt(r.rect.origin.x) + "," + fmt(r.rect.origin.y) + "," + fmt(regionW) +
                            "," + fmt(regionH) + ") ends at (" + fmt(right) + "," + fmt(bottom) +
                            "), outside the " + fmt(atlas.width) + "x" + fmt(atlas.height) +
                            " atlas");
        return false;
    }
    if (r.colorRect) {
        // Works out where the trimmed rectangle should start in the source picture: centred, then
        // moved by the offset. The y offset is subtracted because it counts upwards while the
        // rectangle's y counts downwards. A 100x80 source trimmed to 60x40 with offset (5,10)
        // gives x 20 + 5 = 25 and y 20 - 10 = 10.
        float ex = (r.sourceSize.width - r.rect.size.width) / 2 + r.offset.x;
        float ey = (r.sourceSize.height - r.rect.size.height) / 2 - r.offset.y;
        const Rect& c = *r.colorRect;
        // Half a pixel is tolerated because an odd trim centres on a half: 101 trimmed to 60
        // leaves 20.5. A larger difference is only logged, since the frame is placed by its offset
        // and this rectangle is not passed on.
        if (std::fabs(c.origin.x - ex) > kColorRectTolerance ||
            std::fabs(c.origin.y - ey) > kColorRectTolerance ||
            std::fabs(c.size.width - r.rect.size.width) > kColorRectTolerance ||
            std::fabs(c.size.height - r.rect.size.height) > kColorRectTolerance)
            logWarning("plist",
                       "%s: frames[\"%s\"].sourceColorRect disagrees with offset and sourceSize "
                       "(expected origin (%g,%g)); using offset",
                       file.c_str(), name.c_str(), ex, ey);
    }
    return true;
}

// Texture named by the metadata (or the override), resolved to an asset-relative path.
Result<std::string> texturePathOf(const std::string& file, const PlistValue* metadata,
                                  const std::string& override) {
    using RS = Result<std::string>;
    // An override wins outright: the metadata names are not read, so even two that contradict each
    // other cause no failure. It is returned as given, not resolved against the plist's folder.
    if (!override.empty()) {
        if (auto problem = FileUtils::nameProblem(override))
            return RS::failure(file + ": texture \"" + override + "\": " + *problem);
        return RS::success(override);
    }
    const PlistValue* name = nullptr;
    const char* key = "textureFileName";
    if (metadata) {
        Fields m(file, *metadata, "metadata");
        const PlistValue* a = m.get("textureFileName", Type::String, false);
        const PlistValue* b = m.get("realTextureFileName", Type::String, false);
        if (m.failed()) return RS::failure(m.error());
        // Both keys may be present as long as they agree; otherwise there would be no telling
        // which picture the frames were measured on.
        if (a && b && a->text != b->text)
            return RS::failure(file + ": metadata.realTextureFileName: \"" + b->text +
                               "\" differs from textureFileName \"" + a->text + "\"");
        name = a ? a : b;
        // `key` follows the name in use, so that a resolving error points at the right entry.
        if (!a && b) key = "realTextureFileName";
    }
    // Without a name in the metadata the picture is expected beside the sheet: "ui/menu.plist"
    // gives "ui/menu.png".
    if (!name)
        return RS::success(std::filesystem::path(file).replace_extension(".png").generic_string());
    // Resolved with the plist's own path as the base, unlike the override above.
    auto resolved = FileUtils::resolveReference(file, name->text);
    if (!resolved) return RS::failure(file + ": metadata." + key + ": " + resolved.error());
    return resolved;
}

}  // namespace

// Works through the file in stages: plist tree, metadata, texture and its real size, then the
// frames. The atlas size has to be known before any frame is checked against it. The first problem
// ends the reading with one message, so a partly read sheet is never returned.
Result<Sheet> readPlistSheet(const std::string& plistPath, const std::string& texturePath) {
    using R = Result<Sheet>;
    const std::string& file = plistPath;
    auto bytes = readAssetFile(plistPath, kMaxPlistBytes);
    if (!bytes) return R::failure(bytes.error());
    // Tested before the XML parse, which would fail on such a file with a syntax error that says
    // nothing about the cause.
    if (bytes.value().rfind("bplist", 0) == 0)
        return R::failure(file + ": binary plist not supported, export as XML");
    XmlSource xml;
    if (auto problem = xml.parse(std::move(bytes).value()))
        return R::failure(file + ": " + *problem);
    auto parsed = parsePlist(xml);
    if (!parsed) return R::failure(file + ": " + parsed.error());
    // `frames`, `metadata` and `legacy` below point into this tree, so `parsed` must stay alive
    // and unmoved until the end.
    const PlistValue& root = parsed.value();
    if (root.type != Type::Dict)
        return R::failure(file + ": the plist holds " + PlistValue::elementName(root.type) +
                          ", expected <dict>");

    Fields top(file, root, "root");
    const PlistValue* frames = top.get("frames", Type::Dict, true);
    const PlistValue* metadata = top.get("metadata", Type::Dict, false);
    if (top.failed()) return R::failure(top.error());
    if (frames->dict.empty()) return R::failure(file + ": frames: the dict is empty");

    Sheet sheet;
    // Stays 0 when there is no metadata or no format key, so the oldest layout is the default.
    int format = 0;
    std::optional<Vec2> declaredSize;
    if (metadata) {
        Fields m(file, *metadata, "metadata");
        auto f = m.number("format", false);
        declaredSize = m.pair("size", "{w,h}", false);
        auto premultiplied = m.boolean("premultiplyAlpha");
        if (m.failed()) return R::failure(m.error());
        if (f) {
            // The value may be written as a real, so 2.0 passes and 2.5 is refused. The range is
            // checked before the conversion to int.
            if (*f != std::floor(*f) || *f < 0 || *f > 3) {
                m.fail("format", fmt(*f) + " is not an integer in 0..3");
                return R::failure(m.error());
            }
            format = int(*f);
        }
        sheet.premultipliedAlpha = premultiplied.value_or(false);
    }
    // Only format 0 sheets are read for this dict. When it gives both sides, they replace a size
    // declared in the metadata.
    if (const PlistValue* legacy = root.find("texture"); legacy && format == 0) {
        Fields t(file, *legacy, "texture");
        if (legacy->type != Type::Dict) return R::failure(file + ": texture: expected <dict>");
        auto w = t.number("width", false), h = t.number("height", false);
        if (t.failed()) return R::failure(t.error());
        if (w && h) declaredSize = Vec2(float(*w), float(*h));
    }

    auto texture = texturePathOf(file, metadata, texturePath);
    if (!texture) return R::failure(texture.error());
    sheet.texturePath = texture.value();
    // Reads only the header, so bounds can be checked without decoding the picture. An error here
    // gets the plist's name in front, to show which sheet asked for the texture.
    auto png = readPngHeader(sheet.texturePath);
    if (!png) return R::failure(file + ": texture: " + png.error());
    sheet.atlasSize = Size(float(png.value().width), float(png.value().height));
    // The comparison can be exact: the header reader limits sides to 4096, and a float holds such
    // whole numbers without rounding. A sheet that declares no size skips this check.
    if (declaredSize &&
        (declaredSize->x != sheet.atlasSize.width || declaredSize->y != sheet.atlasSize.height))
        return R::failure(file + ": metadata.size: {" + fmt(declaredSize->x) + "," +
                          fmt(declaredSize->y) + "} differs from the PNG size " +
                          fmt(sheet.atlasSize.width) + "x" + fmt(sheet.atlasSize.height) + " of " +
                          sheet.texturePath);

    // All names are collected before the first frame is read, so an alias that equals the name of
    // a later frame is caught too.
    std::set<std::string> names;
    for (const auto& [name, value] : frames->dict) names.insert(name);
    // Shared by all frames, so an alias repeated in another frame, or twice in the same one, is
    // refused.
    std::set<std::string> aliasesSeen;
    for (const auto& [name, value] : frames->dict) {
        std::string place = "frames[\"" + name + "\"]";
        if (value.type != Type::Dict)
            return R::failure(file + ": " + place + ": expected <dict>, found " +
                              PlistValue::elementName(value.type));
        Fields f(file, value, place);
        RawFrame raw;
        std::vector<std::string> aliases;
        // The order matters: checkFrame runs only on a frame that was read completely. Whichever
        // returns false has left its message in `f`.
        if (!readFrame(f, format, raw, aliases) || !checkFrame(f, file, name, raw, sheet.atlasSize))
            return R::failure(f.error());
        for (const auto& alias : aliases) {
            // The insert both tests and records the alias: its second value is false when the
            // alias was already there.
            if (names.count(alias) || !aliasesSeen.insert(alias).second)
                return R::failure(file + ": " + place + ".aliases: \"" + alias +
                                  "\" is already the name of another frame or alias");
        }
        SheetFrame frame;
        frame.name = name;
        frame.atlasRect = raw.rect;
        frame.rotated = raw.rotated;
        frame.offset = raw.offset;
        frame.sourceSize = raw.sourceSize;
        frame.aliases = std::move(aliases);
        sheet.frames.push_back(std::move(frame));
    }
    return R::success(std::move(sheet));
}

}  // namespace engine::formats
