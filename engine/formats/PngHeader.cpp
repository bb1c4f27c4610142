// PNG IHDR parsing; see PngHeader.h.
#include "engine/formats/PngHeader.h"

#include <zlib.h>

#include "engine/formats/AssetFile.h"

namespace engine::formats {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Adds up to 33 bytes, which is all parsePngHeader looks at.
constexpr std::size_t kHeadBytes = 8 + 4 + 4 + 13 + 4;  // signature, IHDR length+type+data+CRC

uint32_t be32(std::string_view b, std::size_t at) {
    // Without the cast to unsigned char, a byte such as 0x89 could be sign-extended and spoil the
    // higher bits. The caller must ensure that four bytes exist from at on; 00 00 01 00 gives 256.
    auto u = [&](std::size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

bool validDepth(int colorType, int depth) {
    switch (colorType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

Result<PngHeader> parsePngHeader(std::string_view b) {
    using R = Result<PngHeader>;
    if (b.size() < 8 ||
        b.substr(0, 8) != std::string_view(reinterpret_cast<const char*>(kSignature), 8))
        return R::failure("not a PNG file");
    // Comes after the signature test, so a short file of another kind is reported as not being a
    // PNG. All fixed offsets below rely on this length.
    if (b.size() < kHeadBytes) return R::failure("PNG file truncated before the end of IHDR");
    if (be32(b, 8) != 13 || b.substr(12, 4) != "IHDR")
        return R::failure("PNG file does not start with a 13-byte IHDR chunk");
    // The checksum covers the chunk type and its data, bytes 12 to 28, but not the length field.
    // The stored value follows at byte 29.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(b.data() + 12), 4 + 13);
    if (uint32_t(crc) != be32(b, 29)) return R::failure("PNG IHDR CRC mismatch");
    PngHeader h;
    // The chunk data starts at byte 16: two four-byte sizes, then five single-byte fields at 24 to
    // 28.
    h.width = be32(b, 16);
    h.height = be32(b, 20);
    h.bitDepth = static_cast<unsigned char>(b[24]);
    h.colorType = static_cast<unsigned char>(b[25]);
    // A matching checksum only shows that the bytes are intact, so the values still need their own
    // checks.
    if (h.width == 0 || h.height == 0)
        return R::failure("PNG size " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                          " is invalid");
    if (h.width > kMaxPictureSide || h.height > kMaxPictureSide)
        return R::failure("PNG size " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                          " is larger than the " + std::to_string(kMaxPictureSide) +
                          " px a texture may have");
    if (!validDepth(h.colorType, h.bitDepth))
        return R::failure("PNG colour type " + std::to_string(h.colorType) + " with bit depth " +
                          std::to_string(h.bitDepth) + " is invalid");
    // Compression and filter must be 0; interlace may be 0 or 1.
    if (b[26] != 0 || b[27] != 0 || (b[28] != 0 && b[28] != 1))
        return R::failure("PNG compression, filter or interlace method is invalid");
    return R::success(h);
}

Result<PngHeader> readPngHeader(const std::string& path) {
    // Reads only the head, so the cost does not grow with the picture. A shorter file arrives as
    // fewer bytes and is reported by the parser.
    auto head = readAssetHead(path, kHeadBytes);
    // Messages from the read already name the path; the parser knows no path, so its messages get
    // the prefix below.
    if (!head) return Result<PngHeader>::failure(head.error());
    auto h = parsePngHeader(head.value());
    if (!h) return Result<PngHeader>::failure(path + ": " + h.error());
    return h;
}

}  // namespace engine::formats
