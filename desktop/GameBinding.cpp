// The player's ties to the game library.
#include "desktop/GameBinding.h"

#include "app/AppDelegate.h"
#include "kit/AdManager.h"
#include "screens/Registry.h"
#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"

namespace desktop {

// Passes the player's requests on to the game's registry, application class, navigation statics
// and ad manager, keeping no state of its own.
void registerGameScreens() { registerAllScreens(); }

std::unique_ptr<engine::Application> makeGameApplication() { return std::make_unique<AppDelegate>(); }

void setGameNavigation(int activity, int baby) {
    // Zero or less keeps the earlier activity, while the baby is stored whatever its value.
    if (activity > 0) SceneSelection::levelselected = activity;
    SelectionScene::characterseleted = baby;
}

void setGameScreenshotFile(const std::filesystem::path& file) {
    AdManager::getinstance()->setScreenshotPath(file.string());
}

}  // namespace desktop
