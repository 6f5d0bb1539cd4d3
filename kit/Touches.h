// Touch conventions shared by every screen: one touch per event, hit tests on
// bounding boxes in the parent's space.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace kit {

// The touch a handler works with: the first of the set (null for an empty set).
inline const engine::Touch* firstTouch(const engine::TouchSet& touches) {
    return touches.empty() ? nullptr : &touches.front();
}

// True when `node`'s bounding box contains the design point converted into the
// space of the node's parent. A node under a parent of scale 0 (a closed
// panel) is never hit, and neither is a node without a picture.
bool hits(const engine::Node* node, engine::Vec2 designPoint);

// `designPoint` in `node`'s own space (for tests against a container's children).
engine::Vec2 toNodeSpace(const engine::Node* node, engine::Vec2 designPoint);

}  // namespace kit
