// A full-screen node that can take touches; every screen is one.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    const char* kind() const override { return "Layer"; }

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    TouchDelegate* touchDelegate() override { return touchEnabled_ ? this : nullptr; }

    // Sizes the layer to the design space.
    bool init() override;

private:
    bool touchEnabled_ = false;
};

}  // namespace engine
