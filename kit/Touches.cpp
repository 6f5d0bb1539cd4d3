/*
 * Converts design points into node space for hit tests.
 */
#include "kit/Touches.h"

namespace kit {

engine::Vec2 toNodeSpace(const engine::Node* node, engine::Vec2 designPoint) {
    return node ? node->convertToNodeSpace(designPoint) : designPoint;
}

bool hits(const engine::Node* node, engine::Vec2 designPoint) {
    if (!node) return false;
    const engine::Node* parent = node->parent();
    // boundingBox() is in the parent's space, so the point must be too; without a parent it is
    // used as given.
    const engine::Vec2 p = parent ? parent->convertToNodeSpace(designPoint) : designPoint;
    return node->boundingBox().containsPoint(p);
}

}  // namespace kit
