// Builds node trees and timelines from interface files (docs/interface-files.md).
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/UiTimeline.h"

namespace engine::ui {

class UiFileLoader {
public:
    /// The file's root node with its children; null (one log line) when the file is refused.
    static Node* createNode(const std::string& file);
    /// The file's timeline as an action to run on the root node; null when it has none.
    static UiTimeline* createTimeline(const std::string& file);
};

}  // namespace engine::ui
