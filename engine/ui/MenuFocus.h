// Menus walked without a pointer (a gamepad's d-pad): one node of the running
// screen has the focus, shown by a ring drawn around it; a direction moves the
// focus to the nearest pickable node that way, and press() taps the focused
// node's middle as a finger would. Pickable: every shown, touchable button and
// every node marked focusable (a level icon), whose middle is on the screen.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/DrawNode.h"

namespace engine {

class Scene;

namespace ui {

class MenuFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    /// Moves the focus one step `direction` (the first step picks the node nearest the
    /// screen's middle); stays where it is when nothing lies that way.
    void walk(Direction direction);
    /// Taps the focused node (touch began and ended at its middle); false when none.
    bool press();
    /// Keeps the ring on the focused node (which may move, or go); call once a frame.
    void update();
    /// Takes the focus and the ring away.
    void clear();
    /// The focused node, or null.
    Node* focused() const { return focused_.get(); }
    /// The ring around it (in the running scene), or null.
    DrawNode* ring() const { return ring_.get(); }

    /// Every pickable node under `root`, in drawing order.
    static void collect(Node* root, std::vector<Node*>& out);
    /// The middle of `node` on the screen, in design pixels.
    static Vec2 middleOf(const Node* node);

private:
    bool stillPickable() const;

    RefPtr<Node> focused_;
    RefPtr<DrawNode> ring_;
    Scene* scene_ = nullptr;  // the screen the focus belongs to (compared, never used)
};

}  // namespace ui
}  // namespace engine
