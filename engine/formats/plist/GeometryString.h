// Header used only inside engine/formats/plist: the "{x,y}" and "{{x,y},{w,h}}"
// strings of sprite sheets (spaces and tabs allowed around the parts).
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Types.h"

namespace engine::formats {

/// `{a,b}` as a point; nothing when malformed or followed by anything.
std::optional<Vec2> parsePairString(std::string_view text);

/// `{{x,y},{w,h}}`; nothing when malformed or followed by anything.
std::optional<Rect> parseRectString(std::string_view text);

}  // namespace engine::formats
