/*
 * Switches the backdrop at once while a scale action grows or shrinks the panel, so midway through
 * either move isFullyOpen and isFullyClosed are both false.
 */
#include "kit/Panel.h"

#include "kit/Actions.h"

namespace kit {

void Panel::open(double seconds) const {
    if (backdrop_) backdrop_->setVisible(true);
    if (panel_) panel_->runAction(scaleTo(seconds, 1.f));
}

void Panel::close(double seconds) const {
    if (backdrop_) backdrop_->setVisible(false);
    if (panel_) panel_->runAction(scaleTo(seconds, 0.f));
}

bool Panel::isFullyOpen() const { return panel_ && panel_->scale() >= 1.f; }
bool Panel::isFullyClosed() const { return !panel_ || panel_->scale() <= 0.f; }

}  // namespace kit
