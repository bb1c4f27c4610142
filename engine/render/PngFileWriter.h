// Writes a picture as a PNG file without ever harming what stood at the path:
// the picture goes into a new file beside the target, which is renamed into place
// only once complete. A failed write leaves the target as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// Writes `width` x `height` RGBA pixels (rows top first) to `path`; a link is followed
/// and kept. Refuses a target that exists and is no regular file (a device, a folder).
/// Empty on success, else why not; on failure nothing the call did not create is removed.
std::optional<std::string> writePngFile(const std::string& path, int width, int height,
                                        const uint8_t* rgba);

}  // namespace engine
