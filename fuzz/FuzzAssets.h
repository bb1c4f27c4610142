// Fuzzing support: a scratch asset root of this process (in memory where the
// machine has /dev/shm) holding the test fixtures the readers refer to, where
// each input is written as a file for the reader under test. The engine's log is
// silenced: bad inputs are expected to log, and a line per input is only noise.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace fuzz {

class FuzzAssets {
public:
    /// The process's asset root, made on first use with the format fixtures copied in.
    static FuzzAssets& instance() {
        static FuzzAssets assets;
        return assets;
    }
    ~FuzzAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    /// Writes `bytes` to asset-relative `name`, replacing what was there.
    void write(const std::string& name, std::string_view bytes) const {
        std::filesystem::path p = root_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    }
    /// The absolute path of asset-relative `name`.
    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    FuzzAssets() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        root_ = std::filesystem::path(base) / ("citrus-fuzz-" + std::to_string(getpid()));
        std::error_code ec;
        std::filesystem::create_directories(root_, ec);
        std::filesystem::copy(FUZZ_FIXTURES_DIR "/formats", root_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              ec);
        engine::FileUtils::instance().setAssetRoot(root_.string());
        engine::FileUtils::instance().setSearchPaths({});
        engine::setLogSink([](const std::string&) {});
    }
    std::filesystem::path root_;
};

}  // namespace fuzz
