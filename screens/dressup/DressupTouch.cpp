// The dress-up screen's three touch handlers. Each works on the first touch
// of the set and runs its tests in a fixed order: the wardrobe and the
// buttons first, then the toys, then the paint tools, the stickers and the
// canvas. A test that hits runs its branch and, unless noted, the later tests
// still run. While a photo is under way no touch changes the picture: a
// finger lifted only lets go of what it holds.
#include "engine/core/Touch.h"
#include "kit/Touches.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;

namespace {
constexpr kit::EyeFollow kEyes{.gainX = 25.f, .gainY = 12.5f, .returnSeconds = kReturnEyesSeconds};
}  // namespace

void DressupScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch || photo_.underway()) return;
    const Vec2 p = touch->location;
    const DressupNodes& n = nodes_;

    tapCategoryButton(p);
    noteItemTouched(p);
    if (kit::hits(n.nextButton, p) && n.nextButton->opacity() == 255) finishDressing();
    if (n.cameraButton->isVisible() && kit::hits(n.cameraButton, p)) tapCameraButton();
    // Paint mode puts the back button where the home button was: only the one on show answers.
    if (home_.sprite()->isVisible()) home_.tapped(p);
    if (kit::hits(n.paintButton, p)) openPaintMode();
    if (n.backButton->isVisible() && kit::hits(n.backButton, p)) closePaintMode();
    if (n.football->tag() == 1 && state_.toysEnabled && kit::hits(n.football, p)) bounceFootball();
    if (n.letterBlockHitArea->tag() == 1 && state_.toysEnabled && kit::hits(n.letterBlockHitArea, p)) bounceLetterBlock();

    tapPencil(p);
    tapShade(p);
    if (n.eraser->isVisible() && kit::hits(n.eraser, p)) {
        tapEraser();
        return;  // nothing under the eraser takes this touch
    }
    if (kit::hits(n.arrowButton, p)) tapArrow();
    tapPanelIcon(p);
    noteStickerIconTouched(p);
    pickUpSticker(*touch);
    paintDot(p);
}

void DressupScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch || photo_.underway()) return;
    const Vec2 p = touch->location;

    figure_.rig.followEyes(p, kEyes);
    if (currentSticker_->tag() == 1) {
        currentSticker_->setPosition(p);
    } else if (mayPaint(p)) {
        PaintCanvas(*touch);
    }
    throwAwayStickerOverTrash();
}

void DressupScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;

    figure_.rig.returnEyes(kEyes);
    chooseItem(p);
    const bool carriedASticker = currentSticker_->tag() == 1;
    if (carriedASticker) dropSticker();
    state_.controlTapped = false;
    // A sticker put down over the strip is where it was wanted, not a tap for another one.
    if (!carriedASticker && !photo_.underway()) placeSticker(p);
    state_.paintArmed = true;
}
