// The scene-graph node: transform, z-ordered children, running state, and the
// entry points for actions, schedules and drawing. A node is owned by its parent.
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Keeps the tree of nodes and carries entering, leaving, cleanup and drawing down through it. A
// parent holds one reference to each child, taken in addChild() and given back in removeChild() or
// the destructor. Children are sorted by z-order lazily, when someone reads or draws them. Walks
// that call back into nodes go over a held snapshot, while drawing walks the live list. Actions
// are held by the node itself; timing and events go through the Director's services.
unsigned nextOrderOfArrival = 1;
// Goes up when a child is added or removed, a z-order changes, or a node enters or leaves, so a
// result derived from the tree can be checked for age by comparing numbers.
unsigned graphVersion = 0;

// The children as they were when a walk over them began, each held alive: what the
// walk calls may add or remove siblings. Up to INLINE are kept without allocating.
class ChildSnapshot {
public:
    // Exactly one store is filled: 16 children go inline, 17 go to the heap. The RefPtrs keep each
    // child alive even if a callback removes it.
    explicit ChildSnapshot(const std::vector<Node*>& kids) : n_(kids.size()) {
        if (n_ > INLINE) heap_.assign(kids.begin(), kids.end());
        for (size_t i = 0; i < n_ && n_ <= INLINE; ++i) inline_[i] = kids[i];
    }
    ~ChildSnapshot() {
        // Releases the inline children first to last; left to the language, array elements would
        // be destroyed last to first.
        for (size_t i = 0; i < n_ && n_ <= INLINE; ++i) inline_[i] = nullptr;  // in order
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    RefPtr<Node>* begin() { return n_ > INLINE ? heap_.data() : inline_; }
    RefPtr<Node>* end() { return begin() + n_; }

private:
    static constexpr size_t INLINE = 16;
    size_t n_;
    RefPtr<Node> inline_[INLINE];
    std::vector<RefPtr<Node>> heap_;
};

}  // namespace

unsigned Node::sceneGraphVersion() {
    return graphVersion;
}

Node* Node::create() {
    return createWith(new (std::nothrow) Node(), [](Node* n) { return n->init(); });
}

// The outside services drop this node first, so none keeps a pointer to it. Children may have
// other owners and outlive it, so their parent link is cut before the release.
Node::~Node() {
    auto& director = Director::instance();
    director.getActionManager().forgetTarget(this);
    director.getScheduler().unscheduleAll(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
    for (auto& a : actions_) a->stop();
    actions_.clear();
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->parent_) {
        logError("node", "addChild: %s", child ? "child already has a parent" : "null child");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // A later arrival sorts after its equals in z-order and so draws over them. Removing and
    // adding a child again gives it a new number.
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    ++graphVersion;
    // Last, so that the child's onEnter() already finds its parent and its place in the list.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so it is in place when onEnter() runs.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// The child hears onExit() and cleanup() while still linked to its parent, and is unlinked
// afterwards. A node that is not a child here is left alone.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive while it is told it leaves.
    RefPtr<Node> keep(child);
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched again because onExit() and cleanup() may have changed or re-sorted the list,
    // leaving the first iterator stale.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    ++graphVersion;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This node may be destroyed when the call returns, if the parent held the last reference.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // std::sort does not keep the order of equals, so arrival breaks ties. Children with z 0, 0,
    // -1 added in that order come out as third, first, second.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy: code that may add or remove children while walking it needs a
// snapshot.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Searches direct children only and returns the first match in drawing order.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The parent's list is only marked here and sorted at its next use. The arrival number stays,
    // so it decides the place among new equals.
    if (parent_) parent_->childrenDirty_ = true;
    ++graphVersion;
}

// Builds the matrix that maps x to a*x + c*y + tx and y to b*x + d*y + ty. Position (100, 50),
// anchor (0.5, 0.5) and size 40 x 20, unscaled and unrotated, give an anchor of (20, 10) pixels
// and a translation of (80, 40).
AffineTransform nodeToParentTransform(Vec2 position, Vec2 anchorPoint, Size contentSize,
                                      float scaleX, float scaleY, float rotation,
                                      bool ignoreAnchor) {
    // Scale and rotate about the anchor point, then move the anchor to the position.
    Vec2 anchorPx{anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height};
    // Negated because a positive angle turns counter-clockwise with y up: a rotation of 90 sends
    // the x axis to (0, -1).
    float rad = -rotation * 0.017453292519943295f;  // clockwise degrees
    float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t;
    t.a = c * scaleX;
    t.b = s * scaleX;
    t.c = -s * scaleY;
    t.d = c * scaleY;
    // When the anchor is ignored, the offset added here is taken off again below, so the
    // translation is the position itself and the node turns about its corner (0, 0).
    Vec2 origin = ignoreAnchor ? position + Vec2{t.a * anchorPx.x + t.c * anchorPx.y,
                                                 t.b * anchorPx.x + t.d * anchorPx.y}
                               : position;
    t.tx = origin.x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = origin.y - (t.b * anchorPx.x + t.d * anchorPx.y);
    return t;
}

void Node::updateTransform() const {
    transform_ = nodeToParentTransform(position_, anchor_, contentSize_, scaleX_, scaleY_,
                                       rotation_, ignoreAnchor_);
    transformDirty_ = false;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content size in its parent's space; children are not counted.
    return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// Takes a point relative to the anchor: with size 40 x 20 and a centred anchor, (0, 0) becomes the
// local point (20, 10).
Vec2 Node::convertToWorldSpaceAR(Vec2 p) const {
    return convertToWorldSpace(
        p + Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild() at once.
    running_ = true;
    ++graphVersion;                     // what runs is what receives touches
    ChildSnapshot kids(getChildren());  // an onEnter may add or remove siblings
    // Skips children that were moved away during the walk and those addChild() has already
    // entered.
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added while leaving is not entered.
    running_ = false;
    ++graphVersion;
    ChildSnapshot kids(getChildren());
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    Director::instance().getEventDispatcher().removeEventListenersForTarget(this);
    // Taken unsorted, as order does not matter here. A child removed during the walk is still
    // cleaned up.
    ChildSnapshot kids(children_);
    for (auto& c : kids) c->cleanup();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost node is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Stored before it starts, so the node holds its reference while startWithTarget() runs.
    actions_.emplace_back(action);
    action->startWithTarget(this);
    Director::instance().getActionManager().addTarget(this, action);
    return action;
}

void Node::stopAllActions() {
    // Taken out first: a stop may start actions on this node, which then stay.
    std::vector<RefPtr<Action>> actions;
    actions.swap(actions_);
    for (auto& a : actions) a->stop();
    // The storage goes back when nothing new came, so the next action allocates nothing.
    actions.clear();
    if (actions_.empty()) actions_.swap(actions);
}

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    // Held past the erase, so stop() runs on a live action and is free to change the list.
    RefPtr<Action> keep = *it;
    actions_.erase(it);
    keep->stop();
}

// Stops one action at most: the earliest started of those with the tag.
void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    for (auto& a : actions_)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(actions_.size());
}

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> cb, float interval, std::string_view key) {
    // The interval also serves as the delay, so the first call comes one interval from now, not at
    // once.
    schedule(std::move(cb), interval, Scheduler::REPEAT_FOREVER, interval, key);
}

void Node::schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                    std::string_view key) {
    Director::instance().getScheduler().schedule(this, key, std::move(cb), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, std::string_view key) {
    schedule(std::move(cb), 0, 0, delay, key);
}

void Node::unschedule(std::string_view key) {
    Director::instance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Hides the whole subtree, since the children are visited from here.
    if (!visible_) return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    // With a parent opacity of 0.5 and opacity_ 51, this node draws at 0.1; its children start
    // from 0.1 when opacity cascades and from 0.5 when it does not.
    float childOpacity = cascadesOpacity() ? opacity : parentOpacity;
    sortChildren();
    // Drawing never adds or removes nodes, so the children are walked in place.
    const std::vector<Node*>& kids = children_;
    size_t i = 0;
    // The list is sorted, so this stops at the first child that belongs in front. Children with z
    // -1, 0 and 2 draw as -1, the node itself, 0, 2.
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i)
        kids[i]->visit(renderer, world, childOpacity);
    draw(renderer, world, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, childOpacity);
}

// Gives the dynamic type without its namespace, such as "Label" for engine::Label. If demangling
// fails, the raw type name is used.
std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // `name`; freeing null does nothing.
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
