// UiNode: constructors for the common node kinds.
#include "UiNode.h"

namespace assetgen {

namespace {
// Goes into the XML of each label as it stands; the preview does not read it.
const char* const kFont = "Game/Fornt/NUM.ttf";
}

UiNode UiNode::sprite(const std::string& name, const std::string& image, double x, double y) {
    UiNode n;
    n.kind = "sprite";
    n.name = name;
    n.image = image;
    n.x = x;
    n.y = y;
    return n;
}

// The colour keeps the white of UiNode's defaults; callers change it on the returned node.
UiNode UiNode::label(const std::string& name, const std::string& text, double x, double y,
                     int size) {
    UiNode n;
    n.kind = "text";
    n.name = name;
    n.text = text;
    n.font = kFont;
    n.size = size;
    n.x = x;
    n.y = y;
    n.outline[0] = 43;
    n.outline[1] = 29;
    n.outline[2] = 26;
    // Larger text gets a wider outline: size 30 gives 3, size 28 gives 2. It is worked out only
    // here, so changing size afterwards leaves the width as it was.
    n.outline[3] = size >= 30 ? 3 : 2;
    return n;
}

UiNode UiNode::button(const std::string& name, int tag, const std::string& base, double x,
                      double y) {
    UiNode n;
    n.kind = "button";
    n.name = name;
    n.tag = tag;
    n.normal = base + "Normal.png";
    n.pressed = base + "Pressed.png";
    n.disabled = base + "Disabled.png";
    n.x = x;
    n.y = y;
    return n;
}

// kind keeps its default "node", so the group draws nothing itself and only shifts and hides its
// children.
UiNode UiNode::group(const std::string& name) {
    UiNode n;
    n.name = name;
    return n;
}

}  // namespace assetgen
