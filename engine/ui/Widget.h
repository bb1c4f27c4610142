// Interface widgets: the touch-event kinds buttons report, and the Text widget.
#pragma once

#include <functional>

#include "engine/scene/Label.h"

namespace engine::ui {

/// The touch events a button reports to its handler.
enum class TouchEventType : int { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

/// A button handler: the button pressed, and what happened to the touch.
using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

/// A text node of an interface file.
class Text : public Label {
public:
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

private:
    Text() = default;
};

}  // namespace engine::ui
