// Mp3Writer: the whole file is built in memory, then the info frame LAME hands
// back after flushing replaces the placeholder it wrote first.
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <fstream>

namespace assetgen {

// Turns mono samples into an MP3 in three steps that must keep their order: encode block by block,
// flush what the encoder still holds, then fetch the info frame, which is complete only after the
// flush. A negative return from LAME while encoding or flushing gives false before the output file
// is opened. The encoder is closed on each path that created it.
bool Mp3Writer::write(const std::vector<float>& samples, const std::string& path, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, 44100);
    lame_set_out_samplerate(gf, 44100);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<unsigned char> out;
    // LAME's worst case is 1.25 bytes per sample plus 7200. Sizing for the full input covers each
    // 8192-sample block, and the fixed part leaves room for the flush when samples is empty.
    std::vector<unsigned char> chunk(samples.size() * 5 / 4 + 7200 + 16384);
    const int n = int(samples.size());
    const int block = 8192;
    bool ok = true;
    for (int at = 0; at < n && ok; at += block) {
        int count = std::min(block, n - at);
        int bytes = lame_encode_buffer_ieee_float(gf, samples.data() + at, nullptr, count,
                                                  chunk.data(), int(chunk.size()));
        if (bytes < 0)
            ok = false;
        else
            out.insert(out.end(), chunk.begin(), chunk.begin() + bytes);
    }
    if (ok) {
        int bytes = lame_encode_flush(gf, chunk.data(), int(chunk.size()));
        if (bytes < 0)
            ok = false;
        else
            out.insert(out.end(), chunk.begin(), chunk.begin() + bytes);
    }
    if (ok) {
        std::size_t tagSize = lame_get_lametag_frame(gf, chunk.data(), chunk.size());
        // The frame is as long as the placeholder, so it overwrites the start in place; 0 means
        // there is nothing to copy.
        if (tagSize > 0 && tagSize <= out.size())
            std::copy(chunk.begin(), chunk.begin() + tagSize, out.begin());
    }
    lame_close(gf);
    if (!ok) {
        std::fprintf(stderr, "assetgen: mp3 encoding failed for %s\n", path.c_str());
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!file) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return bool(file);
}

}  // namespace assetgen
