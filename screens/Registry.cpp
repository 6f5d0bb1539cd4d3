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
    app::registerScreen<SplashScene>("SplashScene", 0, "app");
    app::registerScreen<MenuScene>("MenuScene", 0, "screens/menu");
    app::registerScreen<SceneSelection>("SceneSelection", 0, "screens/selection");
    app::registerScreen<SelectionScene>("SelectionScene", 0, "screens/selection");
    app::registerScreen<MotherCareScene>("MotherCareScene", 1, "screens/momcare");
    app::registerScreen<BathScene>("BathScene", 2, "screens/bath");
    app::registerScreen<CareScene>("CareScene", 3, "screens/sleep");
    app::registerScreen<CleaningScene>("CleaningScene", 4, "screens/doctor");
    app::registerScreen<RoomDecorationScene>("RoomDecorationScene", 5, "screens/room");
    app::registerScreen<DressupScene>("DressupScene", 6, "screens/dressup");
    app::registerScreen<FirstBirthDayScene>("FirstBirthDayScene", 7, "screens/birthday");
    app::registerScreen<FeedingScene>("FeedingScene", 8, "screens/feed");

    // Where each screen leads, so the next one's pictures are decoded while
    // this one plays (the splash's 3 s, the waits after a choice).
    app::setNextScreens("SplashScene", [] { return app::ScreenNames{"MenuScene"}; });
    app::setNextScreens("MenuScene", [] { return app::ScreenNames{"SceneSelection"}; });
    // Mother care starts from here; the other activities after the baby is chosen.
    app::setNextScreens("SceneSelection",
                        [] { return app::ScreenNames{"SelectionScene", "MotherCareScene", "MenuScene"}; });
    app::setNextScreens("SelectionScene", [] {
        const app::ScreenInfo* activity = app::findScreenForActivity(SceneSelection::levelselected);
        return activity ? app::ScreenNames{activity->name} : app::ScreenNames{};
    });
    for (const app::ScreenInfo& s : app::registeredScreens())
        if (s.activity > 0) app::setNextScreens(s.name, [] { return app::ScreenNames{"SceneSelection"}; });
}
