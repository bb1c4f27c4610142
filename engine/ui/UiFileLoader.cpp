// Builds node trees and timelines from interface files (docs/interface-files.md).
#include "engine/ui/UiFileLoader.h"

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/formats/csb/UiFile.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// Parsed files are kept: screens are rebuilt often, their files never change.
std::shared_ptr<const formats::UiFile> load(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const formats::UiFile>> cache;
    // Keyed by where the file really is: another asset root may hold another file of that name.
    std::string key = FileUtils::instance().getAssetRoot() + "|" + file;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto parsed = formats::readUiFile(file);
    if (!parsed) {
        // A failure is not cached, so the next request reads the file again and logs again.
        logError("ui", "%s", parsed.error().c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const formats::UiFile>(std::move(parsed).value());
    cache[key] = shared;
    return shared;
}

// Makes the node its kind calls for, applies the properties common to all kinds, then recurses
// into the children. A kind not matched here becomes a plain node that still carries its children.
Node* build(const formats::UiNodeDef& def) {
    Node* node = nullptr;
    if (def.kind == "sprite") {
        // A frame name wins over an image file; with neither, the sprite is created empty.
        node = !def.frame.empty()   ? Sprite::createWithSpriteFrameName(def.frame)
               : !def.image.empty() ? Sprite::create(def.image)
                                    : Sprite::create();
    } else if (def.kind == "text") {
        auto* text = Text::create(def.text, def.font, def.fontSize);
        if (text && def.outline) text->enableOutline(*def.outline, int(def.outlineWidth));
        node = text;
    } else if (def.kind == "button") {
        auto* button = Button::create(def.normal, def.pressed, def.disabled);
        if (button && !def.title.empty())
            button->setTitle(def.title, def.titleFont.empty() ? def.font : def.titleFont,
                             def.titleSize, def.titleColor);
        node = button;
    } else {
        node = Node::create();
    }
    // A node that cannot be made takes its whole subtree with it; the parent skips it and goes on
    // with its siblings.
    if (!node) return nullptr;
    node->setName(def.name);
    node->setTag(def.tag);
    node->setPosition(def.position);
    // Anchor and size are applied only when the file gives them. Otherwise the node keeps what its
    // factory set, such as a button's centred anchor and the size of its normal picture.
    if (def.anchor) node->setAnchorPoint(*def.anchor);
    if (def.size) node->setContentSize(*def.size);
    node->setScale(def.scaleX, def.scaleY);
    node->setRotation(def.rotation);
    node->setVisible(def.visible);
    node->setOpacity(uint8_t(def.opacity));
    node->setColor(def.color);
    for (const auto& child : def.children)
        if (Node* c = build(child)) node->addChild(c, child.z);
    return node;
}

}  // namespace

Node* UiFileLoader::createNode(const std::string& file) {
    auto parsed = load(file);
    return parsed ? build(parsed->root) : nullptr;
}

UiTimeline* UiFileLoader::createTimeline(const std::string& file) {
    auto parsed = load(file);
    if (!parsed || !parsed->timeline) return nullptr;
    // This shared_ptr points at the timeline inside the parsed file but shares ownership of the
    // whole file, so the timeline stays valid for as long as the action holds it, with no copy
    // made.
    return UiTimeline::create(
        std::shared_ptr<const formats::UiTimeline>(parsed, &*parsed->timeline));
}

}  // namespace engine::ui
