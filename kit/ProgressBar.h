// The progress bar of a task in hand: a frame and a fill whose vertical scale
// is the progress (0 empty, 1 full). Built hidden.
#pragma once

#include "engine/core/Sprite.h"

namespace kit {

class ProgressBar {
public:
    // Frame "common/bar/1.png" and fill "common/bar/2.png" (anchored at its
    // bottom centre, y-scale 0), both hidden, both children of `parent` at `z`.
    void build(engine::Node* parent, engine::Vec2 framePosition, engine::Vec2 fillPosition, int z);

    void showbar();
    void hidebar();
    // Sets the fill's y-scale.
    void setProgress(float progress);
    float progress() const;

    engine::Sprite* frame() const { return frame_; }
    engine::Sprite* fill() const { return fill_; }

private:
    engine::Sprite* frame_ = nullptr;  // owned by the node tree
    engine::Sprite* fill_ = nullptr;
};

}  // namespace kit
