// Test helpers for the file layer, the readers and the store: a temporary
// directory removed at the end of the test, an asset root that is restored, and
// a capture of the engine's log lines.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "citrus-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    /// Writes `bytes` to `relative` under the directory, creating parent folders.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

private:
    std::string path_;
};

/// Sets the asset root (and no search paths) for the scope of a test.
class AssetRootScope {
public:
    explicit AssetRootScope(const std::string& root)
        : oldRoot_(FileUtils::instance().getAssetRoot()),
          oldPaths_(FileUtils::instance().getSearchPaths()) {
        FileUtils::instance().setSearchPaths({});
        FileUtils::instance().setAssetRoot(root);
    }
    ~AssetRootScope() {
        FileUtils::instance().setSearchPaths({});
        FileUtils::instance().setAssetRoot(oldRoot_);
        FileUtils::instance().setSearchPaths(oldPaths_);
    }

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

/// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink({}); }
    std::vector<std::string> lines;
};

/// Reads a whole file (for building mutated copies of fixtures).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine::test
