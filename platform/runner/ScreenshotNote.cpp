// Where the screenshot went, on the screen for a few seconds.
#include "platform/runner/ScreenshotNote.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace runner {
namespace {

// Over the screen's own nodes and the focus ring.
constexpr int NOTE_Z = (1 << 20) + 1;
constexpr float NOTE_SIZE = 24, NOTE_Y = 24;

}  // namespace

std::string ScreenshotNote::textFor(const std::string& path, const std::string& home) {
    std::string text = "Screenshot saved in ";
    // The home folder is shown as "~". NOTE: appended, not prefixed: GCC 12 warns falsely
    // (-Wrestrict) on a literal put before a string.
    if (!home.empty() && path.rfind(home + "/", 0) == 0) {
        text += "~";
        text.append(path, home.size(), std::string::npos);
    } else {
        text += path;
    }
    return text;
}

void ScreenshotNote::show(const std::string& path, const std::string& home) {
    auto& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene) return;
    if (label_) label_->removeFromParent();
    label_ = engine::Label::createWithTTF(textFor(path, home), "Game/Fornt/NUM.ttf", NOTE_SIZE);
    if (!label_) return;
    label_->enableOutline(engine::Color4B{40, 30, 20, 255}, 3);
    label_->setPosition(director.getVisibleSize().width / 2, NOTE_Y);
    label_->setName("screenshotNote");
    scene->addChild(label_.get(), NOTE_Z);
    until_ = director.getGameTime() + SHOWN_FOR;
}

void ScreenshotNote::update() {
    if (!label_) return;
    auto& director = engine::Director::instance();
    if (director.getGameTime() < until_ && label_->getParent() == director.getRunningScene())
        return;
    label_->removeFromParent();
    label_ = nullptr;
}

}  // namespace runner
