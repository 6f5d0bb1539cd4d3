/*
 * Builds sprites, attaches them to a parent if one is given, and hands them back in a chainable
 * wrapper; also fills in numbered picture names.
 */
#include "kit/Place.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"

namespace kit {

Placed& Placed::run(engine::Action* action) {
    sprite_->runAction(action);
    return *this;
}

Placed put(engine::Node* parent, std::string_view picture, engine::Vec2 position, int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    if (parent) parent->addChild(sprite, z);
    return Placed(sprite);
}

Placed putBox(engine::Node* parent, engine::Size size, engine::Vec2 position, int z) {
    engine::Sprite* sprite = engine::Sprite::createBlank(size, engine::Color3B::black());
    sprite->setPosition(position);
    // Hidden, the box still works as a zone: kit::hits tests the bounding box and never asks for
    // visibility.
    sprite->setVisible(false);
    if (parent) parent->addChild(sprite, z);
    return Placed(sprite);
}

std::string pic(std::string_view pattern, int n) {
    const std::string number = std::to_string(n);
    std::string out;
    out.reserve(pattern.size() + 4);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A '%' without a 'd' after it is copied as it stands; "a%d_%d.png" with 12 gives
        // "a12_12.png".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            out += number;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

engine::Vec2 winCentre() {
    const engine::Size s = engine::Director::instance().winSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace kit
