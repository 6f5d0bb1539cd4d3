// One short call per node: `kit::put(parent, picture, position, z)` makes a
// sprite, adds it to its parent and returns a builder for the few options a
// layout row gives, so a screen's build step reads like its layout table:
//
//     play_ = kit::put(this, "mainscene/playbtn.png", {320.0f, 311.0f}, 1)
//                 .scale(0.8f)
//                 .run(kit::forever({kit::scaleTo(1, 0.65f), kit::scaleTo(1, 0.8f)}));
//
// The builder converts to `engine::Sprite*`; the node tree owns the sprite.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

namespace engine {
class Action;
}

namespace kit {

class Placed {
public:
    explicit Placed(engine::Sprite* sprite) : sprite_(sprite) {}

    Placed& scale(float s) { sprite_->setScale(s); return *this; }
    Placed& scale(float sx, float sy) { sprite_->setScale(sx, sy); return *this; }
    Placed& scaleY(float s) { sprite_->setScaleY(s); return *this; }
    Placed& anchor(float x, float y) { sprite_->setAnchor({x, y}); return *this; }
    Placed& tag(int t) { sprite_->setTag(t); return *this; }
    Placed& hidden() { sprite_->setVisible(false); return *this; }
    Placed& visible(bool v) { sprite_->setVisible(v); return *this; }
    Placed& opacity(uint8_t o) { sprite_->setOpacity(o); return *this; }
    Placed& rotation(float degrees) { sprite_->setRotation(degrees); return *this; }
    Placed& flipX(bool f = true) { sprite_->setFlipX(f); return *this; }
    Placed& flipY(bool f = true) { sprite_->setFlipY(f); return *this; }
    Placed& color(engine::Color3B c) { sprite_->setColor(c); return *this; }
    Placed& name(std::string_view n) { sprite_->setName(n); return *this; }
    // Starts an action (built with kit/Actions.h) on the sprite.
    Placed& run(engine::Action* action);

    engine::Sprite* get() const { return sprite_; }
    operator engine::Sprite*() const { return sprite_; }
    engine::Sprite* operator->() const { return sprite_; }

private:
    engine::Sprite* sprite_;
};

// A sprite of `picture` at `position` in `parent`'s space, child at z-order `z`.
// A missing picture gives an empty sprite, which shows nothing and is never hit.
Placed put(engine::Node* parent, std::string_view picture, engine::Vec2 position, int z);

// A plain black rectangle used only for its bounding box (hit boxes, zones);
// hidden, as every such box is.
Placed putBox(engine::Node* parent, engine::Size size, engine::Vec2 position, int z);

// `pattern` with every "%d" replaced by `n`: pic("selection/%d.png", 3) is "selection/3.png".
std::string pic(std::string_view pattern, int n);

// The centre of the window (design space).
engine::Vec2 winCentre();

}  // namespace kit
