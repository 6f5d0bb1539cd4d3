// The first-birthday screen's build step in its order, the seating's hooks
// and belt call-backs, and the screen's sound call-backs.
#include "screens/birthday/BirthdayScene.h"

#include "app/Screen.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Sound.h"
#include "screens/selection/SelectionScene.h"

using namespace birthday;

// Sets the screen up and passes its events on. The build leaves the party tools invisible, and the
// seating is given call-backs: the one for the placed tray starts ShowTableTools, so the table
// waits for the seating to finish. The belt methods only forward to the seating.
engine::Scene* FirstBirthDayScene::scene() { return app::sceneWith<FirstBirthDayScene>(); }

FirstBirthDayScene* FirstBirthDayScene::create() { return engine::createWithInit<FirstBirthDayScene>(); }

bool FirstBirthDayScene::init() {
    if (!Layer::init()) return false;
    baby_ = validBaby(SelectionScene::characterseleted);
    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyParty(baby_).loadEvent);

    buildRoomAndBaby();
    buildChoosers();
    buildGlassesAndHats();
    buildPhotoButtons();
    buildCakeTools();
    buildTissue();
    buildWishes();
    // A scale of 0 keeps the tools unseen until ShowTableTools sets it to 1. The loop dereferences
    // all five entries, so it has to follow the build steps that fill them.
    for (engine::Sprite* tool : nodes_.tools) tool->setScale(0);

    // Passes on pointers that the build steps fill in, so it cannot move above them.
    seating_.connect(figure_.rig.body, {.backdrop = nodes_.backdrop,
                                        .toolComesIn = [this] { PlayToolComeinSound(); },
                                        .trayPlaced = [this] { ShowTableTools(); }});
    runAction(kit::seq({kit::wait(kFirstWishAfter), kit::call([this] { ShowRandomThinking(); })}));

    setTouchEnabled(true);
    return true;
}

void FirstBirthDayScene::MidBeltMoveComplete() { seating_.MidBeltMoveComplete(); }
void FirstBirthDayScene::RightBeltMoveComplete() { seating_.RightBeltMoveComplete(); }
void FirstBirthDayScene::LeftBeltMoveComplete() { seating_.LeftBeltMoveComplete(); }

void FirstBirthDayScene::PlayToolComeinSound() { kit::sound::play(kComeInSound); }
void FirstBirthDayScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }
void FirstBirthDayScene::PlayPutonSound() { kit::sound::play(kPutOnSound); }
