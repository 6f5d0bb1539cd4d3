// The photo: the camera button once dressing is finished (and the camera icon
// of the tool panel, DressupPaint.cpp) flash, take the controls out of the
// picture for a second and save the screen to the gallery while the title
// text shows.
#include "kit/Actions.h"
#include "kit/AdManager.h"
#include "kit/AnalyticsManager.h"
#include "kit/Sound.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;

void DressupScene::tapCameraButton() {
    DressupNodes& n = nodes_;
    n.cameraButton->runAction(kit::seq({kit::hide(), kit::wait(kPhotoSeconds), kit::show()}));
    home_.sprite()->runAction(kit::seq({kit::fadeOut(0), kit::wait(kPhotoSeconds), kit::fadeIn(0)}));
    shootPhoto();
    n.paintButton->runAction(kit::seq({kit::hide(), kit::wait(kPhotoSeconds), kit::show()}));
    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyDressup(baby_).cameraEvent);
}

// The title text comes up, the flash fades, and the picture is taken once
// the flash has gone and the controls are hidden.
void DressupScene::shootPhoto() {
    DressupNodes& n = nodes_;
    n.titleText->runAction(kit::seq({kit::fadeIn(0), kit::wait(kShotAfter), kit::call([this] { takeScreenshot(); }),
                                     kit::wait(kPhotoSeconds - kShotAfter), kit::fadeOut(0)}));
    kit::sound::play(kCameraSound);
    n.flash->runAction(kit::seq({kit::fadeIn(kFlashSeconds), kit::fadeOut(kFlashSeconds)}));
}

void DressupScene::takeScreenshot() {
    // The eyes stay open in this photo and every later one.
    engine::Sprite* eyelids = figure_.rig.eyelids;
    eyelids->stopAllActions();
    eyelids->setOpacity(0);
    AdManager::getinstance()->savetoGallery();
}
