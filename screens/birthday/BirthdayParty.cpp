// The party around the baby: the table and its tools coming up, the wish
// bubble, the baby's reactions, and the photo (the controls out of the
// picture for a second, the flash, the screen saved to the gallery).
#include "engine/core/InstantActions.h"
#include "kit/Actions.h"
#include "kit/AdManager.h"
#include "kit/Sound.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;

void FirstBirthDayScene::ShowTableTools() {
    BirthdayNodes& n = nodes_;
    n.partyTable->runAction(kit::moveTo(kTableSeconds, {320, n.partyTable->contentSize().height / 2}));
    for (int i = 0; i < kTools; ++i) {
        Sprite* tool = n.tools[static_cast<size_t>(i)];
        const engine::Vec2 place = tool->position();
        tool->setPosition(place.x, place.y - kToolsRiseFrom);
        tool->setScale(1);
        tool->runAction(kit::seq({kit::wait(i * kToolStep + kToolOffset), kit::call([this] { PlayToolComeinSound(); }),
                                  kit::moveTo(kToolRiseSeconds, place)}));
    }
}

void FirstBirthDayScene::ShowRandomThinking() {
    BirthdayState& s = state_;
    ++s.wishCounter;
    Sprite* wish = nullptr;
    if (s.wishCounter == 1) {
        wish = nodes_.cakeWish;
        s.wishCounter = 0;
    }
    wish_.show(wish, kWishSeconds);
    PlayPopUpSound();
}

void FirstBirthDayScene::rotatehead() {
    const kit::HeadMotion motion =
        figure_.rig.tiltNodOrHop(kHeadRest, kit::HighChairSeating::kSeatPoint, {.tilt = kTilt, .nod = kNod});
    if (motion == kit::HeadMotion::Nod || motion == kit::HeadMotion::Hop) BabyGetshappy();
}

void FirstBirthDayScene::BabyGetshappy() { figure_.rig.happyReaction(); }

// --- photo ---------------------------------------------------------------------

// Out of the picture for the photo's second, then back.
void FirstBirthDayScene::outOfThePicture(Sprite* node, bool byHiding) {
    if (!node) return;
    if (byHiding) {
        node->runAction(kit::seq({kit::hide(), kit::wait(kPhotoSeconds), kit::show()}));
    } else {
        node->runAction(kit::seq({kit::fadeOut(0), kit::wait(kPhotoSeconds), kit::fadeIn(0)}));
    }
}

void FirstBirthDayScene::tapCameraButton() {
    BirthdayNodes& n = nodes_;
    // A wish shown meanwhile stops the bubble's actions; the layer brings it back instead.
    Sprite* bubble = wish_.bubble();
    bubble->setVisible(false);
    runAction(kit::seq({kit::wait(kPhotoSeconds), kit::call([bubble] { bubble->setVisible(true); })}));
    outOfThePicture(chooser(kBalloonChooser).panel, true);
    outOfThePicture(chooser(kGlassesChooser).panel, true);
    outOfThePicture(n.tools[kHatPanel], true);
    for (Tool t : {kTissueBox, kCakePanel, kGlassesPanel, kBalloonsPanel}) outOfThePicture(n.tools[t], false);
    outOfThePicture(n.cameraButton, false);
    outOfThePicture(home_.sprite(), false);

    n.titleText->runAction(kit::seq({kit::fadeIn(0), kit::wait(kShotAfter), kit::call([this] { takeScreenshot(); }),
                                     kit::wait(kPhotoSeconds - kShotAfter), kit::fadeOut(0)}));
    kit::sound::play(kCameraSound);
    n.flash->runAction(kit::seq({kit::fadeIn(kFlashSeconds), kit::fadeOut(kFlashSeconds)}));
    Sprite* text = n.tapToEat;
    text->runAction(kit::seq({engine::Place::create({kTapToEat.x, -text->contentSize().height * 0.5f}),
                              kit::wait(kPhotoSeconds), engine::Place::create(kTapToEat)}));
}

void FirstBirthDayScene::takeScreenshot() { AdManager::getinstance()->savetoGallery(); }
