// Reads an asset text file and hands it out as lines (split at LF, CRs kept).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class FileLoadUtil : public engine::Ref {
public:
    /// The one instance, created on first use and kept for the whole run.
    static FileLoadUtil* sharedFileLoadUtil();

    /// The file's lines in order; none when the file is missing or unreadable.
    std::vector<std::string> getDataLines(const char* file);

    /// The instance; null until first use (public so tests can start from a fresh one).
    static FileLoadUtil* mFileLoadUtil;

private:
    FileLoadUtil() = default;
};
