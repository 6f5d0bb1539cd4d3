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
    app::registerScreen<SplashScene>("SplashScene", 0);
    app::registerScreen<MenuScene>("MenuScene", 0);
    app::registerScreen<SceneSelection>("SceneSelection", 0);
    app::registerScreen<SelectionScene>("SelectionScene", 0);
    app::registerScreen<MotherCareScene>("MotherCareScene", 1);
    app::registerScreen<BathScene>("BathScene", 2);
    app::registerScreen<CareScene>("CareScene", 3);
    app::registerScreen<CleaningScene>("CleaningScene", 4);
    app::registerScreen<RoomDecorationScene>("RoomDecorationScene", 5);
    app::registerScreen<DressupScene>("DressupScene", 6);
    app::registerScreen<FirstBirthDayScene>("FirstBirthDayScene", 7);
    app::registerScreen<FeedingScene>("FeedingScene", 8);
}
