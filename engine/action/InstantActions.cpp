// Actions that take no time: show, hide, call a function.
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

// Each factory hands back an autoreleased action, and update() acts only once the progress t
// reaches 1, so a call with a smaller t changes nothing.
Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(double t) {
    if (t >= 1 && target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(double t) {
    if (t >= 1 && target_) target_->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc(std::move(fn));
    a->autorelease();
    return a;
}

void CallFunc::update(double t) {
    // An empty function is skipped, as calling one would throw.
    if (t >= 1 && fn_) fn_();
}

}  // namespace engine
