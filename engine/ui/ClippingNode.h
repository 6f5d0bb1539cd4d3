// A node whose subtree is drawn only inside a scissor rectangle. The rectangle
// is in the drawing's target space (design points on screen), and may be moved
// every frame in a custom draw step run just before the children are drawn.
//
// A layer that must clip itself can do the same in its own visit():
//   ClipScope clip(renderer, rect); Layer::visit(renderer, parentToWorld);
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Rect clipRect = {});
    const char* kind() const override { return "Clip"; }

    Rect clipRect() const { return clipRect_; }
    void setClipRect(Rect r) { clipRect_ = r; }
    bool isClippingEnabled() const { return enabled_; }
    void setClippingEnabled(bool on) { enabled_ = on; }
    // Called at every drawing, before the clip is set (the custom draw step).
    void setBeforeDraw(std::function<void(ClippingNode&)> step) { beforeDraw_ = std::move(step); }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Rect clipRect_;
    bool enabled_ = true;
    std::function<void(ClippingNode&)> beforeDraw_;
};

}  // namespace engine
