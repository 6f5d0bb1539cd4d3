// The home button of every activity screen: back to activity selection.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace kit {

// How a screen hands over to activity selection.
struct ScreenExit {
    engine::Transition transition = engine::Transition::None;
    double duration = 0;
    bool buttonSound = true;  // a few screens leave without the button sound
};

class HomeButton {
public:
    static constexpr engine::Vec2 kPosition{59.1f, 798.0f};

    // Adds "common/homebtn.png" at its fixed place, child of `layer` at z-order `z`.
    void build(engine::Node* layer, int z, ScreenExit exit = {});

    bool hit(engine::Vec2 designPoint) const;
    // Replaces the scene with activity selection, wrapped in the screen's
    // transition (which stops every effect of the screen), then plays the
    // button sound unless the exit has none. The caller's handler goes on.
    void leave() const;
    // hit() then leave(); true when the screen is being left.
    bool tapped(engine::Vec2 designPoint) const;

    engine::Sprite* sprite() const { return sprite_; }
    const ScreenExit& exit() const { return exit_; }

private:
    engine::Sprite* sprite_ = nullptr;  // owned by the node tree
    ScreenExit exit_;
};

}  // namespace kit
