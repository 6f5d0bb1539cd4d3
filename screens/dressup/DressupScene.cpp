// The dress-up screen's build step in its order, the baby's happy reaction
// and head wobble, the toys' call-backs and the screen's sound call-backs.
#include "screens/dressup/DressupScene.h"

#include "app/Screen.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "screens/selection/SelectionScene.h"

using namespace dressup;

engine::Scene* DressupScene::scene() { return app::sceneWith<DressupScene>(); }

DressupScene* DressupScene::create() { return engine::createWithInit<DressupScene>(); }

bool DressupScene::init() {
    if (!Layer::init()) return false;
    // Set before anything is built, and already brought into 1..4 for the code that reads baby_
    // later.
    baby_ = validBaby(SelectionScene::characterseleted);
    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyDressup(baby_).loadEvent);

    nodes_.background = kit::put(this, "dressupscene/bg.jpg", kBackground, 0);
    // The baby comes before the placeholders, which stand in its head and body.
    buildBaby();
    buildCategoryButtons();
    buildToys();
    buildPlaceholders();
    buildGrids();
    buildPhotoButtons();
    buildPaintTools();

    // Touches are switched on last, when the nodes their handlers use have been built.
    setTouchEnabled(true);
    return true;
}

void DressupScene::BabyGetshappy() { figure_.rig.happyReaction(); }

void DressupScene::rotatehead() {
    // Checked only between rounds, so a wobble already running still finishes.
    if (state_.wobbleStopped) return;
    kit::BabyRig& rig = figure_.rig;
    const int percent = static_cast<int>(kit::random01() * 100);
    // An odd number turns the head by +10 degrees, an even one by -10: 37 gives +10, 42 gives -10.
    rig.wobbleAngle = percent % 2 == 1 ? kWobbleAngle : -kWobbleAngle;
    // The second turn cancels the first, so the head does not drift over many rounds of 4 seconds
    // each.
    rig.head->runAction(kit::seq({kit::wait(kWobbleWait), kit::rotateBy(kWobbleSeconds, rig.wobbleAngle),
                                  kit::rotateBy(kWobbleSeconds, -rig.wobbleAngle), kit::call([this] { rotatehead(); })}));
}

void DressupScene::FootBallMoveCompleted() { nodes_.football->setTag(1); }

void DressupScene::BlockToyMoveCompleted() { nodes_.letterBlockHitArea->setTag(1); }

void DressupScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }

void DressupScene::PlayToolComingSound() { kit::sound::play(kToolComingSound); }
