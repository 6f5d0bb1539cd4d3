// The node tree of the running scene, for the trace's "tree" event.
#pragma once

#include "desktop/Trace.h"

namespace engine {
class Node;
}

namespace desktop {

// The node and its subtree, children in drawing order. Null gives null.
TraceValue dumpTree(engine::Node* node);

}  // namespace desktop
