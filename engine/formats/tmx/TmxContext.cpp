// Messages and attribute readers of the TMX reader; see TmxContext.h.
#include "engine/formats/tmx/TmxContext.h"

#include <cmath>

#include "engine/formats/Numbers.h"

namespace engine::formats {

std::string TmxContext::where(const pugi::xml_node& node, std::initializer_list<const char*> attrs,
                              const std::string& parent) const {
    std::string w = describeElement(node, attrs);
    if (!parent.empty()) {
        // Drop the parent's "(line N)": the line given is the innermost element's.
        std::string p = parent.substr(0, parent.rfind(" (line "));
        w = p + " " + w;
    }
    return w + " (line " + std::to_string(xml_.lineOf(node)) + ")";
}

// Returns the problem, or nullopt on success, so a set result means failure. An absent optional
// attribute is a success too, and callers must therefore initialise out.
std::optional<std::string> readInt(const pugi::xml_node& node, const char* name, int& out,
                                   bool required) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        if (required) return std::string(name) + " is missing";
        return std::nullopt;
    }
    auto v = parseInt(a.value());
    if (!v) return std::string(name) + "=\"" + a.value() + "\" is not an integer";
    out = *v;
    return std::nullopt;
}

std::optional<std::string> readFloat(const pugi::xml_node& node, const char* name, float& out,
                                     bool required) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        if (required) return std::string(name) + " is missing";
        return std::nullopt;
    }
    auto v = parseDecimal(a.value());
    // Checked after narrowing: 10 to the 39th is finite as a double but beyond float's range.
    if (!v || !std::isfinite(float(*v)))
        return std::string(name) + "=\"" + a.value() + "\" is not a finite number";
    out = float(*v);
    return std::nullopt;
}

// Compares the exact text, so "true" or "01" is a problem. The flag is always optional.
std::optional<std::string> readFlag(const pugi::xml_node& node, const char* name, bool& out) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    std::string v = a.value();
    if (v != "0" && v != "1") return std::string(name) + "=\"" + v + "\" is not 0 or 1";
    out = v == "1";
    return std::nullopt;
}

}  // namespace engine::formats
