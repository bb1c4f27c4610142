// Interface files (".csb", our XML layout format, see docs/interface-files.md):
// a node tree of plain nodes, sprites, texts and buttons, and an optional timeline.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/Types.h"

namespace engine::formats {

struct UiNodeDef {
    std::string kind;  // node | sprite | text | button
    std::string name;
    int tag = 0;
    Vec2 position;
    std::optional<Vec2> anchor;                  // absent: the node kind's own default
    std::optional<Size> size;                    // absent: the picture's or text's own size
    float scaleX = 1, scaleY = 1, rotation = 0;  // rotation: degrees clockwise
    bool visible = true;
    int opacity = 255;
    Color3B color;
    int z = 0;
    std::string image, frame;  // sprite: a picture file, or a frame name
    std::string text, font;    // text (and, for buttons, the caption's font)
    float fontSize = 20;
    std::optional<Color4B> outline;  // text outline colour (alpha 255)
    float outlineWidth = 0;
    std::string normal, pressed, disabled;  // button pictures; empty ones fall back to normal
    std::string title, titleFont;           // button caption
    float titleSize = 20;
    Color3B titleColor;
    std::vector<UiNodeDef> children;  // file order
    int line = 0;                     // of the <node> element, for messages
};

struct UiKey {
    int frame = 0;
    float x = 0, y = 0, value = 0;  // position/scale use x, y; rotation/opacity use value
    bool flag = true;               // visible
};

struct UiTrack {
    std::string node, property;  // property: position | scale | rotation | opacity | visible
    std::vector<UiKey> keys;     // ascending frames
};

struct UiTimeline {
    int duration = 0;  // frames
    float fps = 60;
    std::vector<UiTrack> tracks;
};

struct UiFile {
    UiNodeDef root;
    std::optional<UiTimeline> timeline;
};

/// Reads and checks the interface file at asset-relative `path`. Picture and font paths in
/// it are asset-relative and may not leave the asset root. Failures are returned, not
/// logged: "Game/x.csb: <node kind="text" name="Score"> (line 4): size="big" is not a number".
Result<UiFile> readUiFile(const std::string& path);

}  // namespace engine::formats
