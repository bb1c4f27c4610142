// The sign over a paused game.
#include "Game/Screens/PausedOverlay.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"

using namespace engine;

// Makes a translucent layer with an outlined label, centred across the visible width at a fixed
// height.
PausedOverlay* PausedOverlay::create() {
    return createWith(new (std::nothrow) PausedOverlay(),
                      [](PausedOverlay* o) { return o->init(); });
}

bool PausedOverlay::init() {
    // Alpha 150 of 255 covers about 59%, so the screen beneath still shows.
    if (!LayerColor::initWithColor(Color4B{20, 24, 40, 150})) return false;
    const Size visible = Director::instance().getVisibleSize();
    // Without the label the overlay still succeeds, as a plain dimming.
    if (Label* text = Label::createWithTTF(TEXT, "Game/Fornt/NUM.ttf", TEXT_SIZE)) {
        text->enableOutline(Color4B{40, 30, 20, 255}, 4);
        text->setPosition(visible.width / 2, TEXT_Y);
        text->setName("PausedText");
        addChild(text);
    }
    return true;
}
