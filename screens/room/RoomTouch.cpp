// The room-decoration screen's three touch handlers and the light. Each
// handler runs its tests in a fixed order on the first touch of the set; a
// choice that is hit ends the handler.
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/room/RoomDecorationScene.h"

using namespace room;
using engine::Sprite;

namespace {
constexpr kit::EyeFollow kEyes{.gainX = 15.f, .gainY = 10.f, .returnSeconds = kReturnEyesSeconds};
}  // namespace

void RoomDecorationScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;

    home_.tapped(p);
    if (buttonsEnabled_) {
        for (const auto& button : categoryButtons_) {
            if (kit::hits(button, p)) {
                selectCategory(button);
                break;
            }
        }
    }
    if (currentList_ && buttonsEnabled_) {
        for (const auto& choice : *currentList_) {
            if (kit::hits(choice, p)) {
                choice->setScale(kPressedScale);
                return;
            }
        }
    }
    if (kit::hits(nodes_.lampHitBox, p)) installed(Lamps)->setScale(kPressedScale);
}

void RoomDecorationScene::onTouchesMoved(const engine::TouchSet& touches) {
    if (const engine::Touch* touch = kit::firstTouch(touches)) rig_.followEyes(touch->location, kEyes);
}

void RoomDecorationScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;

    rig_.returnEyes(kEyes);
    releasePressed();
    if (kit::hits(nodes_.lampHitBox, p) && buttonsEnabled_) {
        if (isNight()) lightOn();
        else lightOff();
    } else if (isNight() && buttonsEnabled_) {
        // Any other touch ends the night.
        lightOn();
    }
    if (currentList_ && buttonsEnabled_) {
        for (const auto& choice : *currentList_) {
            if (kit::hits(choice, p)) {
                selectChoice(currentCategory_, choice->tag(), p);
                kit::sound::play(kChooseSound);
                return;
            }
        }
    }
}

// A press lasts as long as the touch, wherever the finger lifts: a finger
// that slid off a choice or the lamp leaves nothing enlarged.
void RoomDecorationScene::releasePressed() {
    for (const auto& list : choiceLists_)
        for (const auto& choice : list) choice->setScale(1.f);
    installed(Lamps)->setScale(1.f);
}

void RoomDecorationScene::selectCategory(Sprite* button) {
    if (engine::Node* highlight = button->childByTag(kHighlightTag)) highlight->setVisible(true);
    ShowGrid(button->tag());
    for (const auto& other : categoryButtons_) {
        if (other.get() == button) continue;
        if (engine::Node* highlight = other->childByTag(kHighlightTag)) highlight->setVisible(false);
    }
}

// The room darkens and the baby shuts its eyes, its blink held.
void RoomDecorationScene::lightOff() {
    kit::sound::play(kit::sound::kButton);
    nodes_.nightOverlay->setVisible(true);
    reorderChild(nodes_.nightOverlay, kNightZ);
    rig_.eyelids->pause();
    rig_.eyelids->setOpacity(255);
}

// The baby opens its eyes and blinks again.
void RoomDecorationScene::lightOn() {
    nodes_.nightOverlay->setVisible(false);
    reorderChild(nodes_.nightOverlay, kDayNightZ);
    rig_.eyelids->resume();
    rig_.eyelids->setOpacity(0);
}
