// A key-framed animation of an interface file's nodes, run on its root node.
#include "engine/ui/UiTimeline.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/formats/csb/UiFile.h"
#include "engine/scene/Node.h"

namespace engine::ui {
namespace {

// Keeps a clock in seconds and writes the values interpolated for that moment onto the named nodes
// under the target. Starting, jumping and stepping all end in apply, which does nothing until
// there is a target. Nodes are looked up again on each apply, depth first with the first match
// winning, so no node pointers are kept between steps.
Node* findByName(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (Node* c : node->getChildren())
        if (Node* n = findByName(c, name)) return n;
    return nullptr;
}

}  // namespace

UiTimeline* UiTimeline::create(std::shared_ptr<const formats::UiTimeline> def) {
    if (!def) return nullptr;
    auto* t = new UiTimeline();
    t->def_ = std::move(def);
    // The fallback keeps the divisions by fps_ from dividing by zero.
    t->fps_ = t->def_->fps > 0 ? t->def_->fps : 60;
    t->durationFrames_ = t->def_->duration;
    t->autorelease();
    return t;
}

double UiTimeline::getDuration() const {
    return durationFrames_ / fps_;
}

void UiTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    apply();
}

void UiTimeline::gotoFrameAndPlay(int frame, bool loop) {
    loop_ = loop;
    time_ = frame / fps_;
    apply();
}

void UiTimeline::step(double dt) {
    time_ += dt;
    double length = durationFrames_ / fps_;
    // The remainder keeps the overshoot: with a length of 1 s, 1.02 becomes 0.02. A zero length
    // would make fmod return NaN. When not looping, time runs on past the end, which isDone relies
    // on.
    if (loop_ && length > 0) time_ = std::fmod(time_, length);
    apply();
}

void UiTimeline::apply() {
    if (!target_) return;
    double frame = time_ * fps_;
    for (const auto& track : def_->tracks) {
        Node* node = findByName(target_, track.node);
        if (!node || track.keys.empty()) continue;
        // The last key at or before `frame`, and the next one.
        const formats::UiKey* a = &track.keys.front();
        const formats::UiKey* b = a;
        // Needs keys in ascending frame order. With keys at 0, 10 and 20, frame 15 gives a = 10, b
        // = 20 and t = 0.5. Before the first key or after the last, a and b are the same key and
        // its value holds.
        for (const auto& k : track.keys) {
            if (k.frame <= frame) a = &k;
            if (k.frame >= frame) {
                b = &k;
                break;
            }
            b = &k;
        }
        float t = (b->frame > a->frame) ? float((frame - a->frame) / (b->frame - a->frame)) : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        const std::string& p = track.property;
        if (p == "position") {
            node->setPosition(mix(a->x, b->x), mix(a->y, b->y));
        } else if (p == "scale") {
            node->setScale(mix(a->x, b->x), mix(a->y, b->y));
        } else if (p == "rotation") {
            node->setRotation(mix(a->value, b->value));
        } else if (p == "opacity") {
            node->setOpacity(uint8_t(std::clamp(mix(a->value, b->value), 0.0f, 255.0f)));
        } else if (p == "visible") {
            // A flag cannot be blended, so it switches when its key is reached.
            node->setVisible(a->flag);
        }
    }
}

}  // namespace engine::ui
