// What the player needs to know about this game: its application object, its
// navigation values and where its photo file goes on a desktop.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/Application.h"

namespace desktop {

// Registers every screen of this build (the application does it at launch;
// the player checks scripts against them before that).
void registerGameScreens();

// The game's application object.
std::unique_ptr<engine::Application> makeGameApplication();

// As the normal flow leaves them before a screen starts: the activity (left as
// it is for screens reached without one) and the baby.
void setGameNavigation(int activity, int baby);

// The file the library saves its photo to before handing it to the gallery;
// an empty path restores the phone's.
void setGameScreenshotFile(const std::filesystem::path& file);

}  // namespace desktop
