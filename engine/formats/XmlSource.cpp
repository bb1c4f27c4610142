// XML parsing with positions for messages; see XmlSource.h.
#include "engine/formats/XmlSource.h"

#include <algorithm>

namespace engine::formats {

// Keeps the text, notes the offset where each line starts, then builds the tree from it. Those
// starts turn pugixml's byte offsets into line numbers, for syntax errors here and for nodes
// through lineOf. They must be filled before the parse, because a syntax error is located through
// them at once.
std::optional<std::string> XmlSource::parse(std::string text) {
    text_ = std::move(text);
    lineStarts_.assign(1, 0);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    // Default options: no DOCTYPE node, no entity expansion beyond the five predefined ones.
    pugi::xml_parse_result r =
        doc_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (r) return std::nullopt;
    int line = lineAt(r.offset);
    std::size_t column = std::size_t(r.offset) - lineStarts_[std::size_t(line - 1)] + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": XML error: " + r.description();
}

int XmlSource::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), std::size_t(offset));
    return int(it - lineStarts_.begin());
}

int XmlSource::lineOf(const pugi::xml_node& node) const {
    return node ? lineAt(node.offset_debug()) : 0;
}

std::string describeElement(const pugi::xml_node& node, std::initializer_list<const char*> attrs) {
    std::string out = "<";
    out += node.name();
    for (const char* a : attrs) {
        pugi::xml_attribute attr = node.attribute(a);
        if (!attr) continue;
        out += " ";
        out += a;
        out += "=\"";
        out += attr.value();
        out += "\"";
    }
    return out + ">";
}

}  // namespace engine::formats
