// The first-birthday screen's three touch handlers. Each works on the first
// touch of the set and runs its tests in a fixed order: the buttons, the
// seating, the balloons, the glasses and hats, the cake and the tissue. A
// test that hits runs its branch and, unless noted, the later tests still run.
// While a photo is under way no touch changes the picture: a finger lifted
// only lets go of what it holds.
#include "engine/core/Touch.h"
#include "kit/Touches.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr kit::EyeFollow kEyes{.gainX = kEyeGainX, .gainY = kEyeGainY, .returnSeconds = kEyeReturnSeconds};
}  // namespace

void FirstBirthDayScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch || photo_.underway()) return;
    const Vec2 p = touch->location;
    BirthdayNodes& n = nodes_;
    const bool cakeOpen = cakeGameOpen();

    home_.tapped(p);
    if (n.cameraButton->isVisible() && seating_.beltPanelClosed() && kit::hits(n.cameraButton, p)) tapCameraButton();
    seating_.pressBelts(p);

    // Balloons.
    if (Sprite* icon = chooserIconAt(kBalloonChooser, *touch)) CreateBaloonDraggable(icon->tag(), p);
    tapChooserArrows(kBalloonChooser, p);
    tapChooserOk(kBalloonChooser, p);
    if (!cakeOpen && kit::hits(n.tools[kBalloonsPanel], p)) tapBalloonsPanel();
    if (!cakeOpen) takeBalloon(p);

    seating_.grabBabyOrTray(p);

    // Glasses.
    if (Sprite* icon = chooserIconAt(kGlassesChooser, *touch)) pickGlasses(icon);
    if (!cakeOpen && n.wornGlasses && n.wornGlasses->isVisible() && kit::hits(n.wornGlasses, p)) tapGlassesOnFace();
    tapChooserArrows(kGlassesChooser, p);
    tapChooserOk(kGlassesChooser, p);
    if (!cakeOpen && kit::hits(n.tools[kGlassesPanel], p)) takeGlassesPanel();

    // Hats (a touch on the hat on the head does nothing).
    if (Sprite* icon = chooserIconAt(kHatChooser, *touch)) pickHat(icon);
    tapChooserArrows(kHatChooser, p);
    tapChooserOk(kHatChooser, p);
    if (!cakeOpen && kit::hits(n.tools[kHatPanel], p)) takeHatPanel();

    // The cake.
    if (!cakeGameOpen() && kit::hits(n.tools[kCakePanel], p)) openCakeGame();
    tapCakeButton(p);
    tapCakeIcon(p);
    if (state_.cakeReady && kit::hits(n.eatingArea, p)) biteCake(p);
    if (cakeGameOpen() && kit::hits(n.cakeOk, p)) serveCake();

    // The tissue.
    if (!cakeGameOpen() && n.tools[kTissueBox]->isVisible() && kit::hits(n.tools[kTissueBox], p)) takeTissue();
}

void FirstBirthDayScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch || photo_.underway()) return;
    const Vec2 p = touch->location;
    BirthdayNodes& n = nodes_;

    if (n.draggedGlasses && n.draggedGlasses->tag() == 1) n.draggedGlasses->setPosition(p + kDragOffset);
    seating_.drag(p);
    dragGlassesPanel(p);
    dragHatPanel(p);
    if (n.draggedHat && n.draggedHat->tag() == 1) n.draggedHat->setPosition(p + kDragOffset);
    dragCandle(p);
    figure_.rig.followEyes(p, kEyes);
    moveHeldBalloons(p);
    wipe(p);
}

void FirstBirthDayScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    BirthdayNodes& n = nodes_;

    figure_.rig.returnEyes(kEyes);
    putBackGlassesPanel();
    putBackHatPanel();
    seating_.release();
    // A popped balloon ends only the balloon's part: whatever else this finger
    // carried is still let go, so nothing stays in the hand.
    letGoOfBalloon(p);
    if (n.tools[kBalloonsPanel]->scale() >= 1.f) {
        n.tools[kBalloonsPanel]->setScale(1);
        n.tools[kCakePanel]->setScale(1);
    }
    putOnGlasses();
    putOnHat();
    if (dropCandle(p)) return;
    letGoOfTissue();
}
