// The new-idea cards over a level.
#include "Game/GameScene/CardLayer.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Offsets in pixels: the steps run between neighbouring card centres, PICTURE_Y and LINE_Y from a
// card's own centre.
constexpr float CARD_STEP_X = 360, CARD_STEP_Y = 250, PICTURE_Y = 30, LINE_Y = -68, LINE_GAP = 26;
const Color3B TEXT_COLOR{92, 56, 30};
}  // namespace

CardLayer* CardLayer::create(std::vector<const IdeaCard*> cards, std::function<void()> dismissed) {
    auto* layer = new (std::nothrow) CardLayer();
    if (layer) {
        // Stored before init() runs, because init() builds one group per entry of cards_. Only the
        // pointers are kept, so the IdeaCards must outlive the layer.
        layer->cards_ = std::move(cards);
        layer->dismissed_ = std::move(dismissed);
    }
    return createWith(layer, [](CardLayer* l) { return l->init(); });
}

// Up to three cards share one row; more split into two, the upper taking the odd one. `count` must
// be at least 1, since perRow divides.
Vec2 CardLayer::placeOf(size_t i, size_t count) {
    const size_t perRow = count <= 3 ? count : (count + 1) / 2;
    const size_t rows = count <= 3 ? 1 : 2;
    const size_t row = i / perRow, col = i % perRow;
    // The last row holds the remainder and is centred by its own number: of 5 cards, 3 stand above
    // at -360, 0 and 360 from the middle, 2 below at -180 and 180.
    const size_t inRow = row + 1 < rows ? perRow : count - perRow * (rows - 1);
    const Size visible = Director::instance().getVisibleSize();
    const float x = visible.width / 2 + (float(col) - float(inRow - 1) / 2) * CARD_STEP_X;
    // Below the HUD strip: the cards' middle a little under the screen's.
    const float middle = visible.height / 2 - 10;
    const float y = middle + (float(rows - 1) / 2 - float(row)) * CARD_STEP_Y;
    return {x, y};
}

bool CardLayer::init() {
    if (!LayerColor::initWithColor(Color4B{16, 24, 40, 170})) return false;
    setName("CardLayer");
    auto* taps = EventListenerTouchOneByOne::create();
    taps->setSwallowTouches(true);
    // Claiming the touch brings its end to this listener, and swallowing keeps it from those
    // behind.
    taps->onTouchBegan = [](Touch*, Event*) { return true; };
    taps->onTouchEnded = [this](Touch*, Event*) { dismiss(); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(taps, this);
    for (size_t i = 0; i < cards_.size(); ++i) {
        const IdeaCard& card = *cards_[i];
        Node* group = Node::create();
        group->setName(std::string("Card_") + card.name);
        group->setPosition(placeOf(i, cards_.size()));
        addChild(group);
        if (Sprite* panel = Sprite::create(PANEL)) group->addChild(panel);
        if (Sprite* picture = Sprite::create(LevelCards::pictureOf(card.name))) {
            picture->setPosition(0, PICTURE_Y);
            group->addChild(picture);
        }
        for (int k = 0; k < 2; ++k) {
            Label* line = Label::createWithTTF(card.lines[k], "Game/Fornt/NUM.ttf", 21);
            // A line that cannot be made is skipped; the rest of the card still shows.
            if (!line) continue;
            line->setColor(TEXT_COLOR);
            line->setName(k == 0 ? "LineOne" : "LineTwo");
            line->setPosition(0, LINE_Y - LINE_GAP * float(k));
            group->addChild(line);
        }
    }
    return true;
}

void CardLayer::dismiss() {
    if (!dismissed_) return;
    // Emptying dismissed_ first makes a repeated call return above, so the callback runs once.
    auto done = std::move(dismissed_);
    dismissed_ = nullptr;
    // Removal may drop the last other reference; this one keeps the layer alive until done()
    // returns.
    RefPtr<CardLayer> keep(this);
    removeFromParent();
    done();
}
