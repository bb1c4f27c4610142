// One node of an interface file as we write it (see docs/interface-files.md), with
// the little tree-building helpers the screen layouts use.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct UiNode {
    std::string kind = "node";  // node, sprite, text, button
    std::string name;
    int tag = 0;
    double x = 0, y = 0;
    double anchorX = -1, anchorY = -1;  // < 0: the kind's default
    double scaleX = 1, scaleY = 1;
    bool visible = true;
    int opacity = 255;
    int z = 0;
    std::string image;                      // sprite
    std::string normal, pressed, disabled;  // button
    std::string text, font;                 // text
    int size = 20;
    int color[3] = {255, 255, 255};
    int outline[4] = {0, 0, 0, 0};  // r, g, b, width (width 0: none)
    std::vector<UiNode> children;

    /// A sprite showing the picture file `image`.
    static UiNode sprite(const std::string& name, const std::string& image, double x, double y);
    /// A text node in the game font, white with a dark outline unless changed.
    static UiNode label(const std::string& name, const std::string& text, double x, double y,
                        int size);
    /// A button from the three looks `<base>Normal.png`, `...Pressed.png`, `...Disabled.png`.
    static UiNode button(const std::string& name, int tag, const std::string& base, double x,
                         double y);
    /// An empty grouping node.
    static UiNode group(const std::string& name);
};

struct UiKey {
    int frame;
    double a, b;  // x, y for position and scale; value for the others (a)
};

struct UiTrack {
    std::string node, property;
    std::vector<UiKey> keys;
};

struct UiFileDef {
    UiNode root;
    int duration = 0, fps = 60;  // duration 0: no timeline
    std::vector<UiTrack> tracks;
};

}  // namespace assetgen
