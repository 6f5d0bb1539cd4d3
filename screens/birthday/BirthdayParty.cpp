// The party around the baby: the table and its tools coming up, the wish
// bubble, the baby's reactions, and the photo (the controls out of the
// picture for a second, the flash, the screen saved to the gallery).
#include "engine/core/InstantActions.h"
#include "kit/Actions.h"
#include "kit/AdManager.h"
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

void FirstBirthDayScene::tapCameraButton() {
    BirthdayNodes& n = nodes_;
    // A wish shown meanwhile stops the bubble's actions; the layer brings it back instead.
    Sprite* bubble = wish_.bubble();
    bubble->setVisible(false);
    runAction(kit::seq({kit::wait(kit::Photo::kSeconds), kit::call([bubble] { bubble->setVisible(true); })}));
    using Out = kit::Photo::Out;
    kit::Photo::outOfThePicture(chooser(kBalloonChooser).panel, Out::Hidden);
    kit::Photo::outOfThePicture(chooser(kGlassesChooser).panel, Out::Hidden);
    kit::Photo::outOfThePicture(n.tools[kHatPanel], Out::Hidden);
    for (Tool t : {kTissueBox, kCakePanel, kGlassesPanel, kBalloonsPanel}) kit::Photo::outOfThePicture(n.tools[t], Out::Faded);
    kit::Photo::outOfThePicture(n.cameraButton, Out::Faded);
    kit::Photo::outOfThePicture(home_.sprite(), Out::Faded);

    photo_.take([this] { takeScreenshot(); });
    Sprite* text = n.tapToEat;
    text->runAction(kit::seq({engine::Place::create({kTapToEat.x, -text->contentSize().height * 0.5f}),
                              kit::wait(kit::Photo::kSeconds), engine::Place::create(kTapToEat)}));
}

void FirstBirthDayScene::takeScreenshot() { AdManager::getinstance()->savetoGallery(); }
