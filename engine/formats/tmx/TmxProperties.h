// Header used only inside engine/formats/tmx: <properties> of maps, layers and
// objects, typed as Tiled writes them (string, int, float, bool, color, file,
// object, class, list).
#pragma once

#include <string>

#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "engine/formats/tmx/TmxContext.h"

namespace engine::formats {

/// The `<properties>` child of `owner` (none gives an empty map). `ownerWhere` describes
/// the owner for messages. File properties become asset-relative paths.
Result<ValueMap> readProperties(const TmxContext& ctx, const pugi::xml_node& owner,
                                const std::string& ownerWhere);

}  // namespace engine::formats
