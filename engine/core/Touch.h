// Touches as the engine delivers them: an id, where the finger is and where it
// was, in view coordinates (pixels, origin top-left) and in the design space.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 locationInView;
    Vec2 previousLocationInView;
    Vec2 location;          // design space
    Vec2 previousLocation;  // design space

    Vec2 delta() const { return location - previousLocation; }
};

using TouchSet = std::vector<Touch>;

// A finger as the platform reports it: its id and where it is in the view.
struct TouchInput {
    int id = 0;
    Vec2 locationInView;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Receives every touch of one event at once.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual void onTouchesBegan(const TouchSet&) {}
    virtual void onTouchesMoved(const TouchSet&) {}
    virtual void onTouchesEnded(const TouchSet&) {}
    virtual void onTouchesCancelled(const TouchSet&) {}
};

}  // namespace engine
