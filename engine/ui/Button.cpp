// A pressable button with normal, pressed and disabled pictures. It claims a
// touch that begins on it (swallowing it) while it is touch-enabled and shown,
// and reports began, moved, ended (lifted on it) or cancelled (lifted elsewhere).
#include "engine/ui/Button.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace engine::ui {

// Builds text nodes and buttons, and turns raw touches into button events. Entering the scene
// registers a touch listener whose handlers test the point, keep pressed_ up to date and pass the
// event to report(), which calls the game's handler. draw() picks its picture from the same
// pressed_ flag and from bright_. Leaving the scene takes the listener away again, so a button
// hears touches only between onEnter and onExit.
Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return createWith(new (std::nothrow) Text(),
                      [&](Text* t) { return t->initWithTTF(text, fontFile, fontSize); });
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    return createWith(new (std::nothrow) Button(),
                      [&](Button* b) { return b->initWithFiles(normal, pressed, disabled); });
}

// The size is taken from the normal picture here and nowhere else, so a later loadTextures()
// leaves it alone. With an empty normal name there is no picture to measure, yet creation still
// succeeds.
bool Button::initWithFiles(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // The normal picture must be loaded first, because the other two fall back to it when their
    // names are empty.
    auto& cache = TextureCache::instance();
    normalFile_ = normal;
    normal_ = normal.empty() ? nullptr : cache.addImage(normal);
    pressedTex_ = pressed.empty() ? normal_ : RefPtr<Texture>(cache.addImage(pressed));
    disabled_ = disabled.empty() ? normal_ : RefPtr<Texture>(cache.addImage(disabled));
}

void Button::setTitle(const std::string& text, const std::string& font, float size, Color3B color) {
    auto* label = Label::createWithTTF(text, font, size);
    if (!label) return;
    label->setColor(color);
    // The place is worked out once from the current size; a later change of size does not move the
    // caption.
    label->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    addChild(label, 1);
}

// Walks up to the root, since a hidden ancestor hides the button while its own flag stays true.
bool Button::shownInScene() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Button::hitTest(Vec2 worldPoint) const {
    // In node space the button is an upright box from the origin, however the node is moved,
    // turned or scaled.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect{0, 0, contentSize_.width, contentSize_.height}.containsPoint(p);
}

void Button::report(TouchEventType type) {
    if (!callback_) return;
    RefPtr<Button> keep(this);  // the handler may remove the button
    // Calls a copy, so a handler that sets another callback does not destroy the function still
    // running.
    auto cb = callback_;
    cb(this, type);
}

// Skips the enabled, visibility and hit checks of a real touch, so the handler is called even on a
// disabled button.
void Button::simulate(TouchEventType type) {
    pressed_ = type == TouchEventType::BEGAN || type == TouchEventType::MOVED;
    report(type);
}

void Button::onEnter() {
    Node::onEnter();
    // A listener still held means the button is already registered; a second one would report each
    // touch twice.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        // Returning false leaves the touch unclaimed. These checks are made only here: a touch
        // once claimed goes on reporting.
        if (!touchEnabled_ || !shownInScene() || !hitTest(t->getLocation())) return false;
        pressed_ = true;
        report(TouchEventType::BEGAN);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        // Sliding off the button shows it released and sliding back shows it pressed again, while
        // the touch stays claimed.
        pressed_ = hitTest(t->getLocation());
        report(TouchEventType::MOVED);
    };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        bool on = hitTest(t->getLocation());
        // Cleared before the report, so the handler already sees the button as not highlighted.
        pressed_ = false;
        report(on ? TouchEventType::ENDED : TouchEventType::CANCELED);
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        pressed_ = false;
        report(TouchEventType::CANCELED);
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void Button::onExit() {
    if (listener_) Director::instance().getEventDispatcher().removeEventListener(listener_.get());
    listener_ = nullptr;
    // Without this, a button removed in mid-touch would still look pressed when it is added again.
    pressed_ = false;
    Node::onExit();
}

void Button::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    // The dim look wins over the pressed one.
    Texture* tex = !bright_ ? disabled_.get() : pressed_ ? pressedTex_.get() : normal_.get();
    if (!tex) return;
    float w = contentSize_.width, h = contentSize_.height;
    // Adding a half rounds to the nearest step: opacity 0.5 gives 127.5 + 0.5 = 128.
    Color4B c{color_.r, color_.g, color_.b, uint8_t(opacity * 255.0f + 0.5f)};
    QuadVertex quad[4] = {{world.apply(Vec2{0, 0}), c, {0, 1}},
                          {world.apply(Vec2{w, 0}), c, {1, 1}},
                          {world.apply(Vec2{0, h}), c, {0, 0}},
                          {world.apply(Vec2{w, h}), c, {1, 0}}};
    renderer.drawQuad(tex, quad);
}

// A node is tested before its children, and a whole subtree before the next sibling. Hidden and
// disabled buttons are found too.
Button* findButton(Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (auto* b = dynamic_cast<Button*>(node); b && node->getName() == name) return b;
    for (Node* c : node->getChildren())
        if (auto* b = findButton(c, name)) return b;
    return nullptr;
}

}  // namespace engine::ui
