/*
 * Keeps a list of wish pictures and uses their visibility as the record of the current wish:
 * show() leaves one visible, and fulfil() succeeds only while that one still is.
 */
#include "kit/WishBubble.h"

#include <algorithm>

#include "kit/Actions.h"
#include "kit/Place.h"

namespace kit {

void WishBubble::build(engine::Node* parent, engine::Vec2 position, int z) {
    bubble_ = put(parent, kPicture, position, z).anchor(0, 0).scale(0);
    wishes_.clear();
}

engine::Sprite* WishBubble::addWish(engine::Sprite* icon) {
    if (icon) wishes_.push_back(icon);
    return icon;
}

engine::Sprite* WishBubble::replaceWish(engine::Sprite* old, engine::Sprite* replacement) {
    if (!replacement) return nullptr;
    const auto at = std::find(wishes_.begin(), wishes_.end(), old);
    if (at == wishes_.end()) {
        wishes_.push_back(replacement);
        return replacement;
    }
    *at = replacement;
    // A found `old` cannot be null, since addWish and this method store only non-null sprites.
    if (old != replacement) old->removeFromParent();
    return replacement;
}

void WishBubble::hideAll() const {
    for (engine::Sprite* w : wishes_) w->setVisible(false);
}

void WishBubble::show(engine::Sprite* wish, double seconds) const {
    if (!bubble_) return;
    bubble_->stopAllActions();
    // Restarts the growth from nothing even when the bubble is already open.
    bubble_->setScale(0);
    hideAll();
    if (wish) wish->setVisible(true);
    bubble_->runAction(scaleTo(seconds, 1.f));
}

bool WishBubble::fulfil(engine::Sprite* wish, double seconds) const {
    // The picture is hidden below, so a second call for the same wish answers false.
    if (!shows(wish)) return false;
    wish->setVisible(false);
    close(seconds);
    return true;
}

// Leaves the pictures alone, so shows() still answers true for a wish after a plain close().
void WishBubble::close(double seconds) const {
    if (!bubble_) return;
    bubble_->stopAllActions();
    bubble_->runAction(scaleTo(seconds, 0.f));
}

bool WishBubble::shows(const engine::Sprite* wish) const { return wish && wish->isVisible(); }

}  // namespace kit
