// Focus walking over a screen's buttons, and the ring that shows it.
#include "engine/ui/MenuFocus.h"

#include <cmath>
#include <limits>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine::ui {
namespace {

// Drawn over everything of the screen.
constexpr int RING_Z = 1 << 20;
// The margin is added on every side of the focused node's box: a box 80 wide gets a ring 92 wide.
constexpr float RING_MARGIN = 6, RING_RADIUS = 2.5f;
const Color4F RING_COLOUR{1.0f, 0.85f, 0.1f, 1.0f};

// Only the middle has to be on the screen, edges included, because that is the point press() taps.
// A button partly off the screen can therefore still count.
bool shownOnScreen(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 m = MenuFocus::middleOf(node);
    Size screen = Director::instance().getVisibleSize();
    return m.x >= 0 && m.y >= 0 && m.x <= screen.width && m.y <= screen.height;
}

// A button with touches off is refused even if it is marked focusable; other nodes need the
// focusable mark.
bool pickable(const Node* node) {
    auto* button = dynamic_cast<const Button*>(node);
    if (button && !button->isTouchEnabled()) return false;
    return (button || node->isFocusable()) && shownOnScreen(node);
}

// The node's content rectangle on the screen, as an upright box.
Rect screenBox(const Node* node) {
    const Size& s = node->getContentSize();
    Vec2 corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
                       node->convertToWorldSpace({0, s.height}),
                       node->convertToWorldSpace({s.width, s.height})};
    // Taking the extremes of all four corners keeps the box upright for a turned node: 100 by 20
    // turned a quarter becomes 20 by 100.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// A hidden node ends the descent, so nothing below it is looked at. A shown node that is not
// pickable is still searched for pickable children.
void MenuFocus::collect(Node* root, std::vector<Node*>& out) {
    if (!root || !root->isVisible()) return;
    if (pickable(root)) out.push_back(root);
    for (Node* child : root->getChildren()) collect(child, out);
}

Vec2 MenuFocus::middleOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Checks again what may have changed since the focus was set: the running scene, the node's place
// in it, and whether it can still be picked. focused_ holds a reference, so a node already removed
// can still be examined here.
bool MenuFocus::stillPickable() const {
    if (!focused_ || scene_ != Director::instance().getRunningScene()) return false;
    // A node taken off the screen has no scene above it any more.
    const Node* top = focused_.get();
    while (top->getParent()) top = top->getParent();
    return top == scene_ && pickable(focused_.get());
}

void MenuFocus::walk(Direction direction) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return;
    // Dropping a stale focus first makes this step start afresh from the screen's middle instead
    // of from a node that is gone.
    if (!stillPickable()) clear();
    std::vector<Node*> nodes;
    collect(scene, nodes);
    if (nodes.empty()) return;
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    // Without a focus the direction is ignored and plain distance decides.
    if (!focused_) {
        Size screen = Director::instance().getVisibleSize();
        Vec2 middle{screen.width / 2, screen.height / 2};
        for (Node* n : nodes)
            if (float d = middleOf(n).distance(middle); d < bestScore) best = n, bestScore = d;
    } else {
        // Up is positive y.
        const Vec2 way = direction == Direction::Up     ? Vec2{0, 1}
                         : direction == Direction::Down ? Vec2{0, -1}
                         : direction == Direction::Left ? Vec2{-1, 0}
                                                        : Vec2{1, 0};
        const Vec2 from = middleOf(focused_.get());
        for (Node* n : nodes) {
            if (n == focused_.get()) continue;
            Vec2 d = middleOf(n) - from;
            float along = d.x * way.x + d.y * way.y;
            // Also drops nodes level with the focus: for Up, a neighbour in the same row has along
            // = 0.
            if (along < 1) continue;  // not that way
            // NOTE: what lies off the line counts double, so that a step goes to the
            // neighbour in that row or column rather than a nearer one diagonally.
            float across = std::fabs(d.x * way.y - d.y * way.x);
            // Going right from (100, 100), a node at (200, 100) scores 100 + 0 = 100, and one at
            // (160, 150) scores 60 + 2 * 50 = 160, so the first wins though it is farther away. On
            // a tie the node collected first stays.
            if (float score = along + 2 * across; score < bestScore) best = n, bestScore = score;
        }
    }
    if (!best) return;
    focused_ = best;
    // Must be set before update(), which would otherwise find the focus stale and clear it.
    scene_ = scene;
    update();
}

bool MenuFocus::press() {
    if (!stillPickable()) {
        clear();
        return false;
    }
    // The point is taken once, so the touch ends where it began even if the began handler moves or
    // removes the node. True means the tap was sent, not that something took it.
    Vec2 at = middleOf(focused_.get());
    auto& events = Director::instance().getEventDispatcher();
    events.dispatchTouchBegan(at);
    events.dispatchTouchEnded(at);
    return true;
}

void MenuFocus::update() {
    if (!focused_) return;
    if (!stillPickable()) {
        clear();
        return;
    }
    // The ring has to be a child of the focused scene; one left under another parent, or under
    // none, is replaced. scene_ is used here only after stillPickable() has matched it with the
    // running scene.
    if (!ring_ || ring_->getParent() != scene_) {
        if (ring_) ring_->removeFromParent();
        ring_ = DrawNode::create();
        ring_->setName("focusRing");
        scene_->addChild(ring_.get(), RING_Z);
    }
    Rect box = screenBox(focused_.get());
    float x0 = box.getMinX() - RING_MARGIN, x1 = box.getMaxX() + RING_MARGIN;
    float y0 = box.getMinY() - RING_MARGIN, y1 = box.getMaxY() + RING_MARGIN;
    // The outline is redrawn on each call, since the node may have moved; without clearing, the
    // old segments would remain.
    ring_->clear();
    ring_->drawSegment({x0, y0}, {x1, y0}, RING_RADIUS, RING_COLOUR);
    ring_->drawSegment({x1, y0}, {x1, y1}, RING_RADIUS, RING_COLOUR);
    ring_->drawSegment({x1, y1}, {x0, y1}, RING_RADIUS, RING_COLOUR);
    ring_->drawSegment({x0, y1}, {x0, y0}, RING_RADIUS, RING_COLOUR);
}

// May be called with nothing focused. The ring can have lost its parent already, hence the check
// before removing it.
void MenuFocus::clear() {
    if (ring_ && ring_->getParent()) ring_->removeFromParent();
    ring_ = nullptr;
    focused_ = nullptr;
    scene_ = nullptr;
}

}  // namespace engine::ui
