// PNG files written beside their target and renamed into place; see PngFileWriter.h.
#include "engine/render/PngFileWriter.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> writePngFile(const std::string& path, int width, int height,
                                        const uint8_t* rgba) {
    std::error_code ec;
    fs::path target = path;
    // NOTE: libpng's own file writer removes the path when a write fails, which deleted a
    // device or a link given as the target. The picture is written to a file of ours.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::canonical(target, ec);
        if (ec) return std::string("it is a link that leads nowhere");
    }
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return std::string("it is not a regular file");

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // NOTE: appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "." + string.
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return std::string("cannot create a file beside it: ") + strerror(errno);
    // mkstemp makes the file private; a screenshot is as readable as any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int err = errno;
        close(fd);
        unlink(temporary.c_str());
        return std::string("cannot write: ") + strerror(err);
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    std::string why;
    if (!png_image_write_to_stdio(&image, file, 0, rgba, width * 4, nullptr))
        why = image.message;
    else if (fflush(file) != 0 || ferror(file))
        why = std::string("cannot write: ") + strerror(errno);
    if (fclose(file) != 0 && why.empty()) why = std::string("cannot write: ") + strerror(errno);
    if (why.empty() && rename(temporary.c_str(), target.c_str()) != 0)
        why = std::string("cannot put it in place: ") + strerror(errno);
    if (!why.empty()) {
        unlink(temporary.c_str());  // ours alone
        return why;
    }
    return std::nullopt;
}

}  // namespace engine
