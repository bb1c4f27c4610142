// An XML file held for a reader: the text, the parsed tree, and line numbers of
// nodes and syntax errors for messages. External entities are never resolved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace engine::formats {

class XmlSource {
public:
    /// Parses `text`. Returns a message such as "line 3, column 7: mismatched end tag"
    /// when it is not well-formed XML, nothing on success.
    std::optional<std::string> parse(std::string text);

    const pugi::xml_document& document() const { return doc_; }
    /// 1-based line of `node` in the text (0 when unknown).
    int lineOf(const pugi::xml_node& node) const;

private:
    int lineAt(std::ptrdiff_t offset) const;

    std::string text_;
    std::vector<std::size_t> lineStarts_;
    pugi::xml_document doc_;
};

/// `<name a="v" ...>` with the given attributes that are present, for messages.
std::string describeElement(const pugi::xml_node& node, std::initializer_list<const char*> attrs);

}  // namespace engine::formats
