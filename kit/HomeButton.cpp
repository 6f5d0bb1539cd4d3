#include "kit/HomeButton.h"

#include "app/Navigation.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {

void HomeButton::build(engine::Node* layer, int z, ScreenExit exit) {
    sprite_ = put(layer, "common/homebtn.png", kPosition, z);
    exit_ = exit;
}

bool HomeButton::hit(engine::Vec2 designPoint) const { return hits(sprite_, designPoint); }

void HomeButton::leave() const {
    // Leaving stops the screen's effects, so the click comes after: it is
    // heard over the transition.
    app::replaceWith("SceneSelection", exit_.transition, exit_.duration);
    if (exit_.buttonSound) sound::play(sound::kButton);
}

bool HomeButton::tapped(engine::Vec2 designPoint) const {
    if (!hit(designPoint)) return false;
    leave();
    return true;
}

}  // namespace kit
