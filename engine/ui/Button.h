// A pressable button with normal, pressed and disabled pictures. It claims a
// touch that begins on it (swallowing it) while it is touch-enabled and shown,
// and reports began, moved, ended (lifted on it) or cancelled (lifted elsewhere).
#pragma once

#include <string>

#include "engine/event/EventListener.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Node {
public:
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    /// Swaps the three pictures (a toggle's other state); empty pressed and disabled
    /// pictures fall back to the normal one. The button keeps its size.
    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");
    /// The file of the normal picture.
    const std::string& getNormalFile() const { return normalFile_; }
    /// Whether the button takes touches.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Bright is the normal look; dim shows the disabled picture.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    /// Both at once: not bright and not touchable.
    void setEnabled(bool enabled) { touchEnabled_ = bright_ = enabled; }
    bool isHighlighted() const { return pressed_; }
    /// An optional caption centred on the button.
    void setTitle(const std::string& text, const std::string& font, float size, Color3B color);
    /// True when `worldPoint` lies on the button.
    bool hitTest(Vec2 worldPoint) const;
    /// Simulates the four touch events without the dispatcher (tests).
    void simulate(TouchEventType type);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    Button() { anchor_ = {0.5f, 0.5f}; }
    bool initWithFiles(const std::string& normal, const std::string& pressed,
                       const std::string& disabled);
    bool shownInScene() const;
    void report(TouchEventType type);

    RefPtr<Texture> normal_, pressedTex_, disabled_;
    std::string normalFile_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback callback_;
    bool touchEnabled_ = true, bright_ = true, pressed_ = false;
};

/// The first button named `name` in `node`'s tree, depth first (`node` itself included);
/// null if there is none or `node` is null.
Button* findButton(Node* node, const std::string& name);

}  // namespace engine::ui
