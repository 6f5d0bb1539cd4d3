// The photo: the camera button once dressing is finished (and the camera icon
// of the tool panel, DressupPaint.cpp) flash, take the controls out of the
// picture for a second and save the screen to the gallery while the title
// text shows.
#include "kit/AdManager.h"
#include "kit/AnalyticsManager.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;

void DressupScene::tapCameraButton() {
    DressupNodes& n = nodes_;
    kit::Photo::outOfThePicture(n.cameraButton, kit::Photo::Out::Hidden);
    kit::Photo::outOfThePicture(home_.sprite(), kit::Photo::Out::Faded);
    shootPhoto();
    kit::Photo::outOfThePicture(n.paintButton, kit::Photo::Out::Hidden);
    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyDressup(baby_).cameraEvent);
}

// The title text comes up, the flash fades, and the picture is taken once
// the flash has gone and the controls are hidden.
void DressupScene::shootPhoto() {
    photo_.take([this] { takeScreenshot(); });
}

void DressupScene::takeScreenshot() {
    // The eyes stay open in this photo and every later one.
    engine::Sprite* eyelids = figure_.rig.eyelids;
    eyelids->stopAllActions();
    eyelids->setOpacity(0);
    AdManager::getinstance()->savetoGallery();
}
