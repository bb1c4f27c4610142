// Reading asset files for the format readers: size-capped, with failure messages
// that name the asset-relative path (readers fold them into their own message).
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Result.h"

namespace engine::formats {

/// The whole file at asset-relative `path`; fails when it is missing, refused, unreadable
/// or larger than `maxBytes`.
Result<std::string> readAssetFile(const std::string& path, std::size_t maxBytes);

/// The first `count` bytes of the file at `path` (fewer if the file is shorter).
Result<std::string> readAssetHead(const std::string& path, std::size_t count);

}  // namespace engine::formats
