// The root of a screen's node tree; the director runs one at a time.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* kind() const override { return "Scene"; }
    bool init() override;
};

}  // namespace engine
