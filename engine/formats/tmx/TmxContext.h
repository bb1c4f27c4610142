// Header used only inside engine/formats/tmx: the file being read (a TMX or TSX)
// and the attribute readers that turn bad values into one-line messages.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/formats/XmlSource.h"

namespace engine::formats {

class TmxContext {
public:
    TmxContext(std::string file, const XmlSource& xml) : file_(std::move(file)), xml_(xml) {}

    const std::string& file() const { return file_; }

    /// `<layer name="ground"> (line 7)`, optionally after a parent's description.
    std::string where(const pugi::xml_node& node, std::initializer_list<const char*> attrs,
                      const std::string& parent = "") const;
    /// "file: where: problem".
    std::string fail(const std::string& where, const std::string& problem) const {
        return file_ + ": " + where + ": " + problem;
    }

private:
    std::string file_;
    const XmlSource& xml_;
};

/// Attribute readers: on a bad value they return the problem ("width=\"x\" is not an
/// integer") and leave `out` alone; an absent optional attribute keeps `out`'s default.
std::optional<std::string> readInt(const pugi::xml_node& node, const char* name, int& out,
                                   bool required);
std::optional<std::string> readFloat(const pugi::xml_node& node, const char* name, float& out,
                                     bool required = false);
/// "0" or "1".
std::optional<std::string> readFlag(const pugi::xml_node& node, const char* name, bool& out);

}  // namespace engine::formats
