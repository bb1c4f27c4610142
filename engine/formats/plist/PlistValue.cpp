// XML property-list grammar; see PlistValue.h.
#include "engine/formats/plist/PlistValue.h"

#include <charconv>
#include <cstring>
#include <set>

#include "engine/formats/Numbers.h"

namespace engine::formats {
namespace {

// Sheets nest three deep; anything far deeper is not a sheet and could exhaust the stack.
constexpr int kMaxDepth = 16;

using R = Result<PlistValue>;

std::string at(const std::string& place, int line) {
    return (place.empty() ? std::string("plist") : place) + " (line " + std::to_string(line) + ")";
}

// Looks at direct children only and counts CDATA as text too. The loops over containers skip
// whatever is not an element, so without this check text between entries would vanish without an
// error.
bool hasStrayText(const pugi::xml_node& node) {
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return true;
    return false;
}

// Recursive descent over the XML tree: value() handles one element and calls itself for array
// items, while dict() pairs keys with values and calls value() for each. The first failure is
// passed up unchanged, so the message names the innermost place. The source is held by reference
// and must outlive the parser.
class Parser {
public:
    explicit Parser(const XmlSource& source) : source_(source) {}

    R value(const pugi::xml_node& node, const std::string& place, int depth) {
        int line = source_.lineOf(node);
        // The root value has depth 0, so depth 16 still parses and 17 is refused. Checking before
        // any child is visited bounds the recursion.
        if (depth > kMaxDepth)
            return R::failure(at(place, line) + ": nested deeper than " +
                              std::to_string(kMaxDepth) + " levels");
        PlistValue v;
        v.line = line;
        const char* name = node.name();
        std::string text = node.child_value();
        if (!strcmp(name, "dict")) {
            v.type = PlistValue::Type::Dict;
            return dict(node, place, depth, std::move(v));
        }
        if (!strcmp(name, "array")) {
            v.type = PlistValue::Type::Array;
            if (hasStrayText(node)) return R::failure(at(place, line) + ": text inside <array>");
            int index = 0;
            for (pugi::xml_node c : node.children()) {
                // Comments and other non-elements do not advance index, so [0], [1] in messages
                // count the items alone.
                if (c.type() != pugi::node_element) continue;
                auto item = value(c, place + "[" + std::to_string(index++) + "]", depth + 1);
                if (!item) return item;
                v.array.push_back(std::move(item).value());
            }
            return R::success(std::move(v));
        }
        if (!strcmp(name, "string") || !strcmp(name, "data") || !strcmp(name, "date")) {
            v.type = !strcmp(name, "string") ? PlistValue::Type::String
                     : !strcmp(name, "data") ? PlistValue::Type::Data
                                             : PlistValue::Type::Date;
            if (node.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }))
                return R::failure(at(place, line) + ": element inside <" + name + ">");
            // The content is kept as written, not trimmed; for Data and Date it is neither decoded
            // nor checked here.
            v.text = text;
            return R::success(std::move(v));
        }
        if (!strcmp(name, "integer")) {
            v.type = PlistValue::Type::Integer;
            std::string_view t = trimAscii(text);
            // from_chars accepts neither surrounding whitespace nor a leading plus, so both are
            // removed first: " +12 " is parsed as "12".
            std::string_view body = !t.empty() && t[0] == '+' ? t.substr(1) : t;
            auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v.integer);
            // Three cases fail here: nothing left to parse (a lone "+"), a value outside int64_t,
            // and trailing characters. For "12px" from_chars succeeds but stops at "p", which only
            // the comparison with the end reveals.
            if (body.empty() || ec != std::errc() || end != body.data() + body.size())
                return R::failure(at(place, line) + ": <integer> \"" + text +
                                  "\" is not a base-10 integer");
            return R::success(std::move(v));
        }
        if (!strcmp(name, "real")) {
            v.type = PlistValue::Type::Real;
            auto d = parseDecimal(trimAscii(text));
            if (!d)
                return R::failure(at(place, line) + ": <real> \"" + text +
                                  "\" is not a finite decimal number");
            v.real = *d;
            return R::success(std::move(v));
        }
        if (!strcmp(name, "true") || !strcmp(name, "false")) {
            v.type = PlistValue::Type::Bool;
            v.boolean = !strcmp(name, "true");
            if (node.first_child())
                return R::failure(at(place, line) + ": <" + name + "/> must be empty");
            return R::success(std::move(v));
        }
        return R::failure(at(place, line) + ": unknown element <" + name + ">");
    }

private:
    // Walks the children as alternating keys and values. pendingKey holds a key whose value has
    // not come yet; a key is legal only while it is empty, a value only while it is set. Takes v
    // by value, with type and line already filled in, and returns it with the pairs in file order.
    R dict(const pugi::xml_node& node, const std::string& place, int depth, PlistValue v) {
        if (hasStrayText(node)) return R::failure(at(place, v.line) + ": text inside <dict>");
        std::set<std::string> seen;
        std::optional<std::string> pendingKey;
        int pendingLine = 0;
        for (pugi::xml_node c : node.children()) {
            if (c.type() != pugi::node_element) continue;
            if (!strcmp(c.name(), "key")) {
                // Two keys in a row: the message points at the first one, which is the key lacking
                // a value.
                if (pendingKey)
                    return R::failure(at(place, pendingLine) + ": key \"" + *pendingKey +
                                      "\" has no value");
                if (c.find_child([](pugi::xml_node k) { return k.type() == pugi::node_element; }))
                    return R::failure(at(place, source_.lineOf(c)) + ": element inside <key>");
                pendingKey = c.child_value();
                pendingLine = source_.lineOf(c);
                // insert reports false when the key was already there. Refusing duplicates means
                // find() has at most one match in a parsed dict.
                if (!seen.insert(*pendingKey).second)
                    return R::failure(at(place, pendingLine) + ": duplicate key \"" + *pendingKey +
                                      "\"");
                continue;
            }
            if (!pendingKey)
                return R::failure(at(place, source_.lineOf(c)) + ": <" + c.name() +
                                  "> value without a key");
            // Frame names are lookup keys that may hold dots: bracket them.
            std::string childPlace = place.empty()       ? *pendingKey
                                     : place == "frames" ? place + "[\"" + *pendingKey + "\"]"
                                                         : place + "." + *pendingKey;
            // childPlace is a copy of the key, so it stays valid when the key itself is moved into
            // the pair below.
            auto item = value(c, childPlace, depth + 1);
            if (!item) return item;
            v.dict.push_back(PlistPair{std::move(*pendingKey), std::move(item).value()});
            // A moved-from string still leaves the optional engaged; without the reset the next
            // key would be reported as following one with no value.
            pendingKey.reset();
        }
        // The check in the loop needs a following key to fire, so a dict that ends on a key is
        // caught here.
        if (pendingKey)
            return R::failure(at(place, pendingLine) + ": key \"" + *pendingKey +
                              "\" has no value");
        return R::success(std::move(v));
    }

    const XmlSource& source_;
};

}  // namespace

// Linear search in file order. The pointer refers into dict, so it lasts only as long as this
// value and its dict stay unchanged.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

const char* PlistValue::elementName(Type type) {
    switch (type) {
        case Type::Dict:
            return "<dict>";
        case Type::Array:
            return "<array>";
        case Type::String:
            return "<string>";
        case Type::Integer:
            return "<integer>";
        case Type::Real:
            return "<real>";
        case Type::Bool:
            return "<true/> or <false/>";
        case Type::Data:
            return "<data>";
        case Type::Date:
            return "<date>";
    }
    return "?";
}

// Checks the wrapper around the data, then parses the one value inside it. The result copies its
// strings out of the XML, so it does not depend on source afterwards.
Result<PlistValue> parsePlist(const XmlSource& source) {
    pugi::xml_node root = source.document().document_element();
    if (strcmp(root.name(), "plist") != 0)
        return R::failure(std::string("root element is <") + root.name() + ">, expected <plist>");
    if (hasStrayText(root)) return R::failure("text directly inside <plist>");
    pugi::xml_node only;
    int count = 0;
    // count goes up for elements only, since the type test short-circuits, and the first element
    // is kept. Counting on past it lets the message give the real number.
    for (pugi::xml_node c : root.children())
        if (c.type() == pugi::node_element && count++ == 0) only = c;
    if (count != 1)
        return R::failure("<plist> holds " + std::to_string(count) + " values, expected one");
    return Parser(source).value(only, "", 0);
}

}  // namespace engine::formats
