// Typed custom properties; see TmxProperties.h.
#include "engine/formats/tmx/TmxProperties.h"

#include <cctype>

#include "engine/files/FileUtils.h"
#include "engine/formats/Numbers.h"

namespace engine::formats {
namespace {

// Class properties nest; a file nesting deeper than this is broken or hostile.
constexpr int kMaxDepth = 8;

using RV = Result<Value>;
using RM = Result<ValueMap>;

// Checks digits only, so the caller tests the length and the leading '#' itself. The cast matters
// because isxdigit is undefined for a negative char, which a non-ASCII byte can be.
bool isHex(const std::string& s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Declared ahead because readTyped and readPropertiesAt call each other: a class value holds a
// property list of its own.
RM readPropertiesAt(const TmxContext& ctx, const pugi::xml_node& owner,
                    const std::string& ownerWhere, int depth);

// One typed value: a <property> or a list <item>.
RV readTyped(const TmxContext& ctx, const pugi::xml_node& node, const std::string& where,
             int depth) {
    // A missing type means string, the one type Tiled leaves unwritten.
    std::string type = node.attribute("type") ? node.attribute("type").value() : "string";
    pugi::xml_attribute valueAttr = node.attribute("value");
    // Tiled puts a multi-line string in the element's text instead of the value attribute. An
    // attribute that is present wins, even when empty.
    std::string value = valueAttr ? valueAttr.value() : node.child_value();
    auto bad = [&](const char* what) {
        return RV::failure(ctx.fail(where, "value \"" + value + "\" is not " + what));
    };
    if (type == "string") return RV::success(Value(value));
    if (type == "int") {
        auto v = parseInt(value);
        return v ? RV::success(Value(*v)) : bad("an int");
    }
    if (type == "float") {
        auto v = parseDecimal(value);
        return v ? RV::success(Value(*v)) : bad("a finite float");
    }
    if (type == "bool") {
        if (value == "true" || value == "false") return RV::success(Value(value == "true"));
        return bad("true or false");
    }
    if (type == "color") {
        // An unset colour is empty and passes. Otherwise 9 characters carry alpha (#AARRGGBB) and
        // 7 do not (#RRGGBB). The text is kept as written, so a consumer has to handle all three
        // forms.
        if (value.empty() ||
            ((value.size() == 9 || value.size() == 7) && value[0] == '#' && isHex(value.substr(1))))
            return RV::success(Value(value));
        return bad("a colour #AARRGGBB");
    }
    if (type == "file") {
        // The reference is resolved against the file that holds the property, not the asset root.
        auto path = FileUtils::resolveReference(ctx.file(), value);
        if (!path) return RV::failure(ctx.fail(where, path.error()));
        return RV::success(Value(path.value()));
    }
    if (type == "object") {
        // Zero passes, as Tiled writes it for a reference to no object. Whether the id exists is
        // not checked here.
        auto v = parseInt(value);
        if (!v || *v < 0) return bad("an object id");
        return RV::success(Value(*v));
    }
    // Placed after the scalar types, so only nesting is limited: a class at depth 7 may still have
    // plain members at depth 8, but a class or list at depth 8 fails.
    if (depth >= kMaxDepth)
        return RV::failure(ctx.fail(
            where, "properties nested deeper than " + std::to_string(kMaxDepth) + " levels"));
    if (type == "class") {
        auto members = readPropertiesAt(ctx, node, where, depth + 1);
        if (!members) return RV::failure(members.error());
        return RV::success(Value(std::move(members).value()));
    }
    if (type == "list") {
        ValueVector items;
        for (pugi::xml_node item : node.children("item")) {
            auto v = readTyped(ctx, item, ctx.where(item, {"type", "value"}, where), depth + 1);
            // The error already names the item's place, so it goes up without another prefix.
            if (!v) return v;
            items.push_back(std::move(v).value());
        }
        return RV::success(Value(std::move(items)));
    }
    return RV::failure(ctx.fail(where, "unknown property type \"" + type + "\""));
}

RM readPropertiesAt(const TmxContext& ctx, const pugi::xml_node& owner,
                    const std::string& ownerWhere, int depth) {
    ValueMap out;
    for (pugi::xml_node props : owner.children("properties")) {
        for (pugi::xml_node p : props.children("property")) {
            std::string where = ctx.where(p, {"name"}, ownerWhere);
            if (!p.attribute("name")) return RM::failure(ctx.fail(where, "name is missing"));
            auto v = readTyped(ctx, p, where, depth);
            if (!v) return RM::failure(v.error());
            // A repeated name replaces the earlier value.
            out[p.attribute("name").value()] = std::move(v).value();
        }
    }
    return RM::success(std::move(out));
}

}  // namespace

// Starts the depth count at 0; each enclosing class or list adds one.
RM readProperties(const TmxContext& ctx, const pugi::xml_node& owner,
                  const std::string& ownerWhere) {
    return readPropertiesAt(ctx, owner, ownerWhere, 0);
}

}  // namespace engine::formats
