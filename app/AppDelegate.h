// The application object: starts the game in the engine and follows the app
// into the background and back.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    // Design space 640 x 960 stretched over the screen, no statistics, 60
    // frames a second, every screen registered, the splash screen first.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music and every sound effect.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and resumes what the background paused.
    void applicationWillEnterForeground() override;
};
