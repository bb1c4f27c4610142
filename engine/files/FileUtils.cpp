// Asset lookup and the path rules; see FileUtils.h.
#include "engine/files/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Larger assets would be a mistake; refuse them rather than allocate without bound.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// True when `inner` equals `outer` or lies below it, comparing whole components
// ("assets2/x" is not inside "assets").
bool isWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator of "dir/"
        // An inner path that runs out first is a parent of the outer one, so it is refused as well
        // as one that differs in some component.
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Resolves symlinks and dot parts. The path need not exist in full: what is missing is only
// normalized as text. An error does not throw but falls back to the purely textual form.
fs::path canonicalOf(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// Rules that apply to any name written by the game or inside an asset.
std::optional<std::string> characterProblem(const std::string& name) {
    // Must come first, because the check for a leading slash reads name[0].
    if (name.empty()) return "empty file name";
    bool control = false, backslash = false, colon = false;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : name) {
        control |= c < 0x20 || c == 0x7f;
        backslash |= c == '\\';
        colon |= c == ':';
    }
    // Collects every problem in one message: "a:b\c" gives "contains ':' and a backslash".
    std::string problems;
    auto add = [&](const char* p) {
        problems += (problems.empty() ? "contains " : " and ") + std::string(p);
    };
    if (control) add("a control character");
    if (colon) add("':'");
    if (backslash) add("a backslash");
    if (!problems.empty()) return problems;
    if (name[0] == '/') return "is an absolute path";
    return std::nullopt;
}

// Writes control characters as hex, so a newline in a refused name appears as \x0a and cannot
// split the log line.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    if (dir.empty()) {
        root_.clear();
        canonicalRoot_.clear();
    } else {
        std::error_code ec;
        fs::path abs = fs::absolute(dir, ec);
        if (ec) abs = dir;
        root_ = abs.lexically_normal().generic_string();
        while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
        // Kept beside root_ because the root may itself be reached through a link; canonical paths
        // can only be compared with a canonical root.
        canonicalRoot_ = canonicalOf(root_).generic_string();
    }
    // The stored search directories are relative to the root, so a new root means working them out
    // again from the paths as given.
    setSearchPaths(searchPaths_);
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    setSearchPaths(searchPaths_);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    searchDirs_.clear();
    for (const auto& p : searchPaths_) {
        auto dir = searchDirUnderRoot(p);
        if (!dir) {
            // Without a root every path comes back empty-handed, so nothing is logged; the path
            // stays in searchPaths_ and is tried again once a root is set.
            if (!root_.empty())
                logWarning("files", "search path %s is outside the asset root %s; ignored",
                           quoted(p).c_str(), root_.c_str());
            continue;
        }
        searchDirs_.push_back(*dir);
    }
}

std::optional<std::string> FileUtils::searchDirUnderRoot(const std::string& path) const {
    if (root_.empty()) return std::nullopt;
    fs::path p(path);
    if (p.is_absolute()) {
        // With root /data/game, the search path /data/game/hd becomes "hd".
        fs::path c = canonicalOf(p);
        if (!isWithin(c, canonicalRoot_)) return std::nullopt;
        return c.lexically_relative(canonicalRoot_).generic_string();
    }
    // Both mean the root itself; tested before nameProblem, which refuses an empty name.
    if (path.empty() || path == ".") return std::string();
    if (nameProblem(path)) return std::nullopt;
    std::string dir = p.lexically_normal().generic_string();
    if (dir == ".") dir.clear();
    return dir;
}

std::optional<std::string> FileUtils::nameProblem(const std::string& name) {
    if (auto problem = characterProblem(name)) return problem;
    // Compares whole components: "a..b" is accepted, while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : fs::path(name))
        if (part == "..") return "contains \"..\"";
    return std::nullopt;
}

void FileUtils::setAllowedLinkTargets(const std::vector<std::string>& files) {
    linkTargets_.clear();
    for (const std::string& f : files) linkTargets_.push_back(canonicalOf(f).generic_string());
}

// Follows links before comparing, so a link under the root counts by where it leads. Link targets
// must match exactly; a file next to one does not pass.
bool FileUtils::insideRoot(const std::string& absolute) const {
    const fs::path canonical = canonicalOf(absolute);
    if (isWithin(canonical, canonicalRoot_)) return true;
    const std::string c = canonical.generic_string();
    for (const std::string& t : linkTargets_)
        if (c == t) return true;
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (auto problem = nameProblem(name)) {
        logError("files", "refused file name %s: %s", quoted(name).c_str(), problem->c_str());
        return {};
    }
    if (root_.empty()) {
        logError("files", "no asset root set; cannot look up %s", quoted(name).c_str());
        return {};
    }
    // The root goes last, so a file in a search directory hides one of the same name there. With
    // "hd" as search path, "ui/a.png" is tried as hd/ui/a.png, then ui/a.png.
    std::vector<std::string> dirs = searchDirs_;
    dirs.push_back("");
    for (const auto& dir : dirs) {
        fs::path candidate = (fs::path(root_) / dir / name).lexically_normal();
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // Ends the lookup with an error instead of trying the remaining directories.
        if (!insideRoot(candidate.string())) {
            logError("files", "refused file name %s: it resolves outside the asset root",
                     quoted(name).c_str());
            return {};
        }
        return candidate.generic_string();
    }
    return {};
}

// Does the full lookup, so a refused name logs an error here too.
bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        logError("files", "%s: %s", name.c_str(),
                 ec ? "cannot read the file size" : "file too large");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken fails here, as a short read sets the stream's
    // fail state. An empty file reads zero bytes and yields an empty string, not nothing.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        logError("files", "%s: read failed", name.c_str());
        return std::nullopt;
    }
    return bytes;
}

Result<std::string> FileUtils::resolveReference(const std::string& referencingFile,
                                                const std::string& reference) {
    // Uses characterProblem, not nameProblem, because ".." is allowed in a reference as long as
    // the combined path stays inside.
    if (auto problem = characterProblem(reference))
        return Result<std::string>::failure(quoted(reference) + " " + *problem);
    // From "maps/one.tmx", "../tiles/a.png" becomes "tiles/a.png", but "../../a.png" becomes
    // "../a.png" and is refused below: after normalizing, any ".." left over stands at the front.
    fs::path combined = (fs::path(referencingFile).parent_path() / reference).lexically_normal();
    std::string rel = combined.generic_string();
    if (rel.empty() || rel == "." || *combined.begin() == "..")
        return Result<std::string>::failure(quoted(reference) + " leaves the asset root");
    const FileUtils& self = instance();
    // The textual check cannot see links, so the real location is checked too, once a root is set.
    // Whether the file exists is not tested here.
    if (!self.root_.empty() && !self.insideRoot((fs::path(self.root_) / combined).string()))
        return Result<std::string>::failure(quoted(reference) +
                                            " leads outside the asset root through a link");
    return Result<std::string>::success(rel);
}

}  // namespace engine
