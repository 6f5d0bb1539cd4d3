/*
 * Keeps the progress in the fill sprite's y-scale alone, with no separate number to hold in step;
 * before build() it reads as 0.
 */
#include "kit/ProgressBar.h"

#include "kit/Place.h"

namespace kit {

void ProgressBar::build(engine::Node* parent, engine::Vec2 framePosition, engine::Vec2 fillPosition, int z) {
    frame_ = put(parent, "common/bar/1.png", framePosition, z).hidden();
    fill_ = put(parent, "common/bar/2.png", fillPosition, z).anchor(0.5f, 0.f).scaleY(0.f).hidden();
}

void ProgressBar::showbar() {
    if (frame_) frame_->setVisible(true);
    if (fill_) fill_->setVisible(true);
}

void ProgressBar::hidebar() {
    if (frame_) frame_->setVisible(false);
    if (fill_) fill_->setVisible(false);
}

void ProgressBar::setProgress(float progress) {
    // Not clamped: 1.2 stretches the fill past its full height.
    if (fill_) fill_->setScaleY(progress);
}

float ProgressBar::progress() const { return fill_ ? fill_->scaleY() : 0.f; }

}  // namespace kit
