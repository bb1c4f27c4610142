// Encodes mono 44.1 kHz samples to MP3 with libmp3lame (constant bit rate, with
// the LAME info frame so decoders can trim the encoder's delay and padding).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class Mp3Writer {
public:
    /// Encodes `samples` (-1..1) into `path`; false when encoding or writing fails.
    static bool write(const std::vector<float>& samples, const std::string& path, int kbps = 96);
};

}  // namespace assetgen
