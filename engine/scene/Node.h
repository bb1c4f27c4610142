// The scene-graph node: transform, z-ordered children, running state, and the
// entry points for actions, schedules and drawing. A node is owned by its parent.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;

/// The transform of a node with these properties (rotation in degrees clockwise):
/// scaled and turned about the anchor point, the anchor moved to the position.
AffineTransform nodeToParentTransform(Vec2 position, Vec2 anchorPoint, Size contentSize,
                                      float scaleX, float scaleY, float rotation,
                                      bool ignoreAnchor);

class Node : public Ref {
public:
    static Node* create();
    /// Second phase of creation; false makes the factory yield null.
    virtual bool init() { return true; }

    // Hierarchy.
    /// Adds a child (retained). The child enters the running scene with its parent.
    virtual void addChild(Node* child, int localZOrder = 0);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes a child; with cleanup its actions, schedules and listeners stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    /// Children ordered by local z-order, then by the order they were added.
    const std::vector<Node*>& getChildren() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Room for `count` more children, so that adding them allocates nothing.
    void reserveChildren(size_t count) { children_.reserve(children_.size() + count); }
    /// Changes whenever a node is added, removed, reordered, enters or leaves the running
    /// scene: what depends on the draw order (touch dispatch) can cache until it changes.
    static unsigned sceneGraphVersion();

    // Properties. Every setter of the transform's inputs marks the cached transform stale
    // when it changes the input.
    void setPosition(Vec2 p) { setTransformInput(position_, p); }
    void setPosition(float x, float y) { setTransformInput(position_, Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setTransformInput(position_.x, x); }
    void setPositionY(float y) { setTransformInput(position_.y, y); }
    void setAnchorPoint(Vec2 a) { setTransformInput(anchor_, a); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s, transformDirty_ = true; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        setTransformInput(scaleX_, sx), setTransformInput(scaleY_, sy);
    }
    void setScaleX(float s) { setTransformInput(scaleX_, s); }
    void setScaleY(float s) { setTransformInput(scaleY_, s); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// The x scale (as a single number; equal scales assumed).
    float getScale() const { return scaleX_; }
    /// Degrees, clockwise.
    void setRotation(float degrees) { setTransformInput(rotation_, degrees); }
    float getRotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// A node a gamepad's d-pad can pick on a menu and press (buttons always can).
    void setFocusable(bool f) { focusable_ = f; }
    bool isFocusable() const { return focusable_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    /// Layers and scenes place their lower-left corner at the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool v) { setTransformInput(ignoreAnchor_, v); }

    // Geometry.
    /// This node's own transform; computed again only after one of its inputs changed.
    const AffineTransform& getNodeToParentTransform() const {
        if (transformDirty_) updateTransform();
        return transform_;
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    /// Axis-aligned box of the content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;
    Vec2 convertToWorldSpace(Vec2 p) const { return getNodeToWorldTransform().apply(p); }
    Vec2 convertToNodeSpace(Vec2 p) const { return getWorldToNodeTransform().apply(p); }
    /// Like convertToWorldSpace, with `p` measured from the anchor point.
    Vec2 convertToWorldSpaceAR(Vec2 p) const;

    // Running state.
    bool isRunning() const { return running_; }
    /// Holds this node and everything under it: their actions, updates and timers wait,
    /// where they are, until it is let go (a level under a card). Drawing and touches go on.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    /// True when this node or one of its ancestors is held.
    bool isHeld() const {
        for (const Node* n = this; n; n = n->parent_)
            if (n->paused_) return true;
        return false;
    }
    virtual void onEnter();
    virtual void onExit();
    /// Stops this node's and its children's actions, schedules and listeners.
    virtual void cleanup();
    /// The scene this node is in, or null.
    Scene* getScene() const;

    // Actions.
    /// Runs an action (retained until it finishes or is stopped); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;
    /// Room for `count` more running actions, so that starting them allocates nothing.
    void reserveActions(size_t count) { actions_.reserve(actions_.size() + count); }

    // Schedules. Keys are per node; scheduling a key again replaces it.
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    /// Calls `cb` every `interval` seconds (the remainder carries over).
    void schedule(std::function<void(float)> cb, float interval, std::string_view key);
    /// Calls `cb` after `delay`, then `repeat` more times every `interval`.
    void schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                  std::string_view key);
    /// Calls `cb` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> cb, float delay, std::string_view key);
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    bool isScheduled(std::string_view key) const;

    // Drawing.
    /// Draws this node and its children in z-order.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       float parentOpacity);
    /// Whether this node's opacity also fades its children (a colour layer's does not:
    /// its opacity is its colour's alpha).
    bool cascadesOpacity() const { return cascadeOpacity_; }
    /// Draws this node's own content; `opacity` already includes the ancestors'.
    virtual void draw(Renderer&, const AffineTransform&, float) {}

    /// The class name of this node, e.g. "Sprite" or "GameScene".
    std::string typeName() const;

    ~Node() override;

protected:
    Node() = default;

    void sortChildren() const;
    /// Set by nodes whose opacity stays their own (see cascadesOpacity()).
    void setCascadesOpacity(bool v) { cascadeOpacity_ = v; }

    // NOTE: subclasses may set these directly only in their constructors, before
    // the transform is first asked for; afterwards the setters keep the cache true.
    Vec2 position_, anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true, ignoreAnchor_ = false, running_ = false, cascadeOpacity_ = true;
    bool paused_ = false;
    bool focusable_ = false;
    std::string name_;
    int tag_ = 0;
    Color3B color_;
    uint8_t opacity_ = 255;

private:
    friend class ActionManager;
    void updateTransform() const;
    // NOTE: compared bit for bit, so that the cache is exactly what computing anew would
    // give (-0 and 0 differ); the frame loop sets every moving body's node each frame,
    // resting ones to what they had.
    template <typename T>
    void setTransformInput(T& input, const T& value) {
        if (std::memcmp(&input, &value, sizeof(T)) == 0) return;
        input = value;
        transformDirty_ = true;
    }

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    std::vector<RefPtr<Action>> actions_;
};

}  // namespace engine
