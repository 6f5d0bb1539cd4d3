// Every screen class that exists, by class name and the activity that leads
// to it. Screens of activities not built yet are simply not registered, so
// navigation to them does nothing.
#include "screens/Registry.h"

#include "app/SplashScene.h"
#include "screens/bath/BathScene.h"
#include "screens/birthday/BirthdayScene.h"
#include "screens/doctor/CleaningScene.h"
#include "screens/dressup/DressupScene.h"
#include "screens/feed/FeedingScene.h"
#include "screens/menu/MenuScene.h"
#include "screens/momcare/MotherCareScene.h"
#include "screens/room/RoomDecorationScene.h"
#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"
#include "screens/sleep/CareScene.h"

void registerAllScreens() {
    app::registerScreen("SplashScene", 0, &SplashScene::scene);
    app::registerScreen("MenuScene", 0, &MenuScene::scene);
    app::registerScreen("SceneSelection", 0, &SceneSelection::scene);
    app::registerScreen("SelectionScene", 0, &SelectionScene::scene);
    app::registerScreen("MotherCareScene", 1, &MotherCareScene::scene);
    app::registerScreen("BathScene", 2, &BathScene::scene);
    app::registerScreen("CleaningScene", 4, &CleaningScene::scene);
    app::registerScreen("RoomDecorationScene", 5, &RoomDecorationScene::scene);
    app::registerScreen("CareScene", 3, &CareScene::scene);
    app::registerScreen("DressupScene", 6, &DressupScene::scene);
    app::registerScreen("FirstBirthDayScene", 7, &FirstBirthDayScene::scene);
    app::registerScreen("FeedingScene", 8, &FeedingScene::scene);
}
