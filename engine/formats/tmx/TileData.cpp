// Layer data decoding; see TileData.h. Every decompressor writes into a buffer of
// exactly width*height*4 bytes, so a corrupt or hostile stream cannot make us
// allocate more than the map's own size.
#include "engine/formats/tmx/TileData.h"

#include <zlib.h>

#include "engine/formats/Numbers.h"

#ifdef CITRUS_HAVE_ZSTD
#include <zstd.h>
#include <zstd_errors.h>
#endif

namespace engine::formats {
namespace {

using Gids = Result<std::vector<uint32_t>>;

// Widened before multiplying so that the product cannot overflow int. A 4 by 3 layer gives "12
// (4x3)".
std::string cellsText(int width, int height) {
    return std::to_string(uint64_t(width) * uint64_t(height)) + " (" + std::to_string(width) + "x" +
           std::to_string(height) + ")";
}

// Counts the fields before parsing any, so a wrong size is reported as such and the loop can rely
// on exactly one field per cell. A trailing comma counts as one more, empty field: "1,2,3,4," has
// five and fails for a 2 by 2 layer.
Gids decodeCsv(std::string_view text, int width, int height) {
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    std::size_t fields = 1;
    for (char c : text) fields += c == ',';
    if (fields != cells)
        return Gids::failure(std::to_string(fields) + " tile ids, expected " +
                             cellsText(width, height));
    std::vector<uint32_t> gids;
    gids.reserve(cells);
    std::size_t start = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view field = trimAscii(text.substr(start, end - start));
        // The field number counts from 1, column and row from 0: with width 4, index 5 is field 6
        // at col 1, row 1.
        std::string cell = "field " + std::to_string(i + 1) + " (col " +
                           std::to_string(i % std::size_t(width)) + ", row " +
                           std::to_string(i / std::size_t(width)) + ")";
        if (field.empty()) return Gids::failure(cell + " is empty");
        auto v = parseUint32(field);
        if (!v)
            return Gids::failure(cell + " \"" + std::string(field.substr(0, 20)) +
                                 "\" is not a number from 0 to 4294967295");
        gids.push_back(*v);
        // After the last field start lies past the end of text, where substr would throw. The
        // count check above ends the loop before that can happen.
        start = end + 1;
    }
    return Gids::success(std::move(gids));
}

// Builds each gid from its bytes, so the result does not depend on the host's byte order: 05 00 00
// 80 becomes 0x80000005. A remainder of fewer than four bytes would be dropped, so decodeTileData
// checks the size first.
std::vector<uint32_t> littleEndianGids(const std::string& bytes) {
    std::vector<uint32_t> gids(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        auto b = [&](std::size_t k) {
            // Through unsigned char because plain char may be signed, and a byte such as 0x80
            // would then fill the upper bits with ones.
            return uint32_t(static_cast<unsigned char>(bytes[i * 4 + k]));
        };
        gids[i] = b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
    }
    return gids;
}

// Inflates a zlib (windowBits 15 + 32 also takes gzip) or gzip (15 + 16) stream into
// exactly `size` bytes.
Result<std::string> inflateExactly(const std::string& in, std::size_t size, int windowBits,
                                   const char* what) {
    using RS = Result<std::string>;
    std::string out(size, '\0');
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return RS::failure(std::string(what) + ": init failed");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(size);
    // Z_FINISH asks for the whole stream in one call, as all the input and all the room for output
    // are already there.
    int rc = inflate(&zs, Z_FINISH);
    // A full buffer alone does not tell whether the stream is over, so one spare byte is offered.
    // If it gets filled the data is too long; if not, the new rc decides below. Data errors and a
    // dictionary request are final and skip this step.
    if (rc != Z_STREAM_END && zs.avail_out == 0 && rc != Z_DATA_ERROR && rc != Z_NEED_DICT) {
        // The buffer is full: the stream must end without one more byte.
        unsigned char extra;
        zs.next_out = &extra;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_FINISH);
        if (zs.avail_out == 0) {
            inflateEnd(&zs);
            return RS::failure(std::string(what) + " data decompresses to more than " +
                               std::to_string(size) + " bytes");
        }
    }
    // What the checks below need is read from zs before inflateEnd, so they can return without any
    // cleanup.
    std::string msg = zs.msg ? zs.msg : "";
    std::size_t produced = zs.total_out;
    std::size_t leftover = zs.avail_in;
    inflateEnd(&zs);
    if (rc == Z_STREAM_END) {
        if (produced != size)
            return RS::failure(std::string(what) + " data decompresses to " +
                               std::to_string(produced) + " bytes, expected " +
                               std::to_string(size));
        // Input left after a complete stream is refused, which includes a second gzip member
        // appended to the first.
        if (leftover != 0)
            return RS::failure(std::string(what) + " data has bytes after the end of the stream");
        return RS::success(std::move(out));
    }
    // With Z_FINISH this code means no further progress was possible. Lack of output room was
    // dealt with above, so what ran out is the input.
    if (rc == Z_BUF_ERROR)
        return RS::failure(std::string(what) + " stream is truncated after " +
                           std::to_string(produced) + " bytes");
    return RS::failure(std::string(what) + " data is corrupt" + (msg.empty() ? "" : ": " + msg));
}

Result<std::string> unzstdExactly(const std::string& in, std::size_t size) {
    using RS = Result<std::string>;
#ifdef CITRUS_HAVE_ZSTD
    // One spare byte tells an over-long stream from an exact one.
    std::string out(size + 1, '\0');
    // Returns either a byte count or an error code in the same size_t, so ZSTD_isError has to come
    // before any use of n as a size.
    std::size_t n = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
    if (ZSTD_isError(n)) {
        if (ZSTD_getErrorCode(n) == ZSTD_error_dstSize_tooSmall)
            return RS::failure("zstd data decompresses to more than " + std::to_string(size) +
                               " bytes");
        return RS::failure(std::string("zstd data is corrupt: ") + ZSTD_getErrorName(n));
    }
    // The spare byte lets a stream of size + 1 bytes decompress without an error, and it is caught
    // here; longer ones fail above as dstSize_tooSmall.
    if (n != size)
        return RS::failure("zstd data decompresses to " + std::to_string(n) + " bytes, expected " +
                           std::to_string(size));
    out.resize(size);
    return RS::success(std::move(out));
#else
    (void)in;
    (void)size;
    return RS::failure("zstd compression is not supported by this build; re-save as zlib or CSV");
#endif
}

// Maps a base64 digit to its six bits, or -1 for anything else. '=' gives -1 too, so padding is
// accepted only where decodeBase64 has already set it aside.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Result<std::string> decodeBase64(std::string_view text) {
    using RS = Result<std::string>;
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v') s += c;
    // Measured after whitespace is removed, so line breaks in the file do not matter. Positions in
    // later messages also count without whitespace.
    if (s.size() % 4 != 0)
        return RS::failure("invalid base64: " + std::to_string(s.size()) +
                           " characters is not a multiple of 4");
    // At most two '=' are taken as padding; a third is looked up as a digit and refused. The test
    // against s.size() covers empty text, which decodes to an empty string.
    std::size_t pad = 0;
    while (pad < 2 && pad < s.size() && s[s.size() - 1 - pad] == '=') ++pad;
    std::string out;
    out.reserve(s.size() / 4 * 3);
    for (std::size_t i = 0; i < s.size(); i += 4) {
        uint32_t acc = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::size_t at = i + k;
            // Padding contributes zero bits, and the bytes it produces are cut off after the loop.
            // "QQ==" gives 0x410000, so bytes 41 00 00, and removing two leaves "A".
            int v = (at >= s.size() - pad) ? 0 : base64Value(s[at]);
            if (v < 0)
                return RS::failure("invalid base64: character '" + std::string(1, s[at]) +
                                   "' at position " + std::to_string(at));
            acc = (acc << 6) | uint32_t(v);
        }
        out += char(acc >> 16);
        out += char(acc >> 8);
        out += char(acc);
    }
    out.resize(out.size() - pad);
    return RS::success(std::move(out));
}

// Picks the decoder from the two attributes and yields one raw gid per cell in row order. Unknown
// combinations are refused before any decoding, and both paths compare the amount of data with
// width times height.
Gids decodeTileData(const std::string& encoding, const std::string& compression,
                    std::string_view text, int width, int height) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (encoding == "csv") {
        if (!compression.empty())
            return Gids::failure("compression=\"" + compression + "\" needs encoding=\"base64\"");
        return decodeCsv(text, width, height);
    }
    if (encoding.empty())
        return Gids::failure("the XML <tile> form of layer data is not supported; re-save as CSV");
    if (encoding != "base64") return Gids::failure("unknown encoding=\"" + encoding + "\"");
    if (!compression.empty() && compression != "zlib" && compression != "gzip" &&
        compression != "zstd")
        return Gids::failure("unknown compression=\"" + compression + "\"");
    auto raw = decodeBase64(text);
    if (!raw) return Gids::failure(raw.error());
    // Starts as the undecoded base64 bytes. At most one of the three steps below matches and
    // replaces them; with no compression they go straight to the size check.
    Result<std::string> plain = Result<std::string>::success(std::move(raw).value());
    if (compression == "zlib") plain = inflateExactly(plain.value(), bytes, 15 + 32, "zlib");
    if (compression == "gzip") plain = inflateExactly(plain.value(), bytes, 15 + 16, "gzip");
    if (compression == "zstd") plain = unzstdExactly(plain.value(), bytes);
    if (!plain) return Gids::failure(plain.error());
    // The decompressors already guarantee this size, so it is uncompressed base64 that can fail
    // here.
    if (plain.value().size() != bytes)
        return Gids::failure(std::to_string(plain.value().size()) +
                             " bytes of tile data, expected " + std::to_string(bytes) + " for " +
                             cellsText(width, height) + " cells");
    return Gids::success(littleEndianGids(plain.value()));
}

}  // namespace engine::formats
