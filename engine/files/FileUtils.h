// Asset file access: the asset root, search paths, and the path rules that keep
// every file the game loads (and every file an asset names) inside the root.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    /// The asset root (absolute dir). Everything the game loads must resolve inside it.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return root_; }

    /// Search paths: relative ones are looked up under the asset root, in order; then the
    /// asset root itself. Absolute ones are kept only when they lie inside the root.
    void addSearchPath(const std::string& path);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    /// Files outside the asset root that a link inside it may lead to: these very files and
    /// nothing beside them (the package links the game's font to the system's copy).
    /// Replaces the previous list; an empty one allows none.
    void setAllowedLinkTargets(const std::vector<std::string>& files);

    /// Absolute path of an existing asset, or "" (a refused name logs one line: absolute
    /// path, "..", backslash, ':' etc.; a missing one logs nothing here).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    /// The raw bytes of an asset, or nothing when it is missing, refused or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    /// Why `name` is not acceptable as an asset-relative file name, or nothing when it is.
    /// Does not log: readers use it to fold the problem into their own message.
    static std::optional<std::string> nameProblem(const std::string& name);

    /// Resolves a reference written inside an asset file (tileset source, image, texture
    /// name): relative to the referencing file's directory, it must stay inside the asset
    /// root. Returns the asset-root-relative path or a failure message (not logged).
    static Result<std::string> resolveReference(const std::string& referencingFile,
                                                const std::string& reference);

private:
    FileUtils() = default;
    /// Root-relative directory of a search path ("" for the root), or nothing if outside.
    std::optional<std::string> searchDirUnderRoot(const std::string& path) const;
    bool insideRoot(const std::string& absolute) const;

    std::string root_;           // as set, made absolute and lexically normal
    std::string canonicalRoot_;  // weakly_canonical form, for the symlink check
    std::vector<std::string> searchPaths_;
    std::vector<std::string> searchDirs_;   // root-relative forms of searchPaths_
    std::vector<std::string> linkTargets_;  // weakly_canonical forms
};

}  // namespace engine
