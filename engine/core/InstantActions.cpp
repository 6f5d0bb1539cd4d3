/*
 * Each action does its whole work in one fire() on target_, and create() hands back an
 * autoreleased object, so a caller that keeps one must hold a reference. Show, Hide, the flips and
 * Place set fixed values, so firing again changes nothing more; ToggleVisibility reads the current
 * state, so firing twice cancels out.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }
void Show::fire() { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::fire() { target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
void ToggleVisibility::fire() { target_->setVisible(!target_->isVisible()); }

FlipX* FlipX::create(bool f) { return autoreleased(new FlipX(f)); }
void FlipX::fire() { target_->setFlipX(flipped_); }

FlipY* FlipY::create(bool f) { return autoreleased(new FlipY(f)); }
void FlipY::fire() { target_->setFlipY(flipped_); }

Place* Place::create(Vec2 p) { return autoreleased(new Place(p)); }
void Place::fire() { target_->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }
void CallFunc::fire() {
    // Calling an empty std::function throws, so an action without a function does nothing.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return autoreleased(new CallFuncN(std::move(fn))); }
void CallFuncN::fire() {
    if (fn_) fn_(target_);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
// Clean-up also stops the node's other actions, and a node without a parent is left alone.
void RemoveSelf::fire() { target_->removeFromParent(true); }

}  // namespace engine
