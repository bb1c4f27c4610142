// Size-capped asset reads; see AssetFile.h.
#include "engine/formats/AssetFile.h"

#include <filesystem>
#include <fstream>

#include "engine/files/FileUtils.h"

namespace engine::formats {
namespace {

Result<std::string> locate(const std::string& path) {
    // Checked here first so that the reason lands in the returned message; fullPathForFilename
    // would log it and return only an empty string.
    if (auto problem = FileUtils::nameProblem(path))
        return Result<std::string>::failure(path + ": refused file name: " + *problem);
    std::string full = FileUtils::instance().fullPathForFilename(path);
    // Also reached when no root is set or a link leads outside it; those cases have been logged by
    // the lookup.
    if (full.empty()) return Result<std::string>::failure(path + ": file not found");
    return Result<std::string>::success(full);
}

Result<std::string> readPrefix(const std::string& path, std::size_t limit, bool failWhenLarger) {
    auto full = locate(path);
    if (!full) return full;
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(full.value(), ec);
    if (ec) return Result<std::string>::failure(path + ": cannot read the file size");
    // With a limit of 33, a 100-byte file fails here when the whole file is wanted, but yields its
    // first 33 bytes when only the head is.
    if (failWhenLarger && size > limit)
        return Result<std::string>::failure(path + ": file is " + std::to_string(size) +
                                            " bytes, more than the limit of " +
                                            std::to_string(limit));
    // The minimum is taken in the wider type, so the cast cannot cut off a large size.
    std::size_t count = static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit));
    std::string bytes(count, '\0');
    std::ifstream in(full.value(), std::ios::binary);
    // Fewer bytes than counted is a failure, so a successful result holds exactly count bytes.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(count)))
        return Result<std::string>::failure(path + ": read failed");
    return Result<std::string>::success(std::move(bytes));
}

}  // namespace

Result<std::string> readAssetFile(const std::string& path, std::size_t maxBytes) {
    return readPrefix(path, maxBytes, true);
}

Result<std::string> readAssetHead(const std::string& path, std::size_t count) {
    // A shorter file is no error here, so callers must check the length they get.
    return readPrefix(path, count, false);
}

}  // namespace engine::formats
