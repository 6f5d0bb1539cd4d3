/*
 * Draws a subtree inside a ClipScope; beforeDraw_ runs ahead of the test of enabled_ and the
 * reading of clipRect_, so what it changes applies to this same drawing.
 */
#include "engine/ui/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Rect clipRect) {
    ClippingNode* n = createWithInit<ClippingNode>();
    n->clipRect_ = clipRect;
    return n;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (beforeDraw_) beforeDraw_(*this);
    if (!enabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    ClipScope clip(renderer, clipRect_);
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
