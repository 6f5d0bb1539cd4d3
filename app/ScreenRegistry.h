// Screens by class name, so that code below the screens (the splash screen,
// the desktop player's `start` command) can start one without depending on it,
// and observers of screen builds (the player's trace).
//
// Each build of a screen also starts decoding, on the texture cache's worker
// threads (when it has any), the pictures of the screens it may lead to and
// its own not loaded yet, so that a change of screen finds them decoded.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Screen.h"
#include "engine/core/Scene.h"

namespace app {

using SceneFactory = engine::Scene* (*)();
using ScreenNames = std::vector<std::string_view>;
// The screens a screen may lead to, asked each time it is built (the choice
// made on an earlier screen may decide them).
using NextScreens = ScreenNames (*)();

struct ScreenInfo {
    std::string name;      // class name, e.g. "BathScene"
    int activity = 0;      // value of SceneSelection::levelselected that leads to it, 0 for none
    SceneFactory scene = nullptr;
    // Registered with registerScreen<Screen>: its scenes carry the name.
    bool named = false;
    // The folder of its code ("screens/bath"), whose pictures (app::picturesNamedIn) are decoded ahead.
    std::string folder;
    NextScreens next = nullptr;
};

// Registers a screen class under its name, the one place the name is written:
// every scene of it (app::sceneWith, so Screen::scene() too) names its layer
// so and announces its build with it. Screens neither call setName nor
// notifyScreenBuilt themselves. `folder` holds the screen's code.
//     app::registerScreen<BathScene>("BathScene", 2, "screens/bath");
template <class Screen>
void registerScreen(std::string_view name, int activity, std::string_view folder = {});
// Where a registered screen may lead; nothing for an unknown name.
void setNextScreens(std::string_view name, NextScreens next);

// A stand-in scene that is no screen class (tests): its factory's layer names
// itself and announces its build.
void registerScreen(std::string_view name, int activity, SceneFactory scene);
// Puts back an entry as findScreen gave it.
void registerScreen(const ScreenInfo& info);
// Forgets a screen (tests that stand in a screen of their own restore it this way).
void unregisterScreen(std::string_view name);
const ScreenInfo* findScreen(std::string_view name);
const ScreenInfo* findScreenForActivity(int activity);
const std::vector<ScreenInfo>& registeredScreens();

// A new scene for the named screen, or null when that screen is not built.
engine::Scene* sceneFor(std::string_view name);

// Told each time a screen's build step succeeds.
int addScreenBuiltListener(std::function<void(std::string_view name)> fn);
void removeScreenBuiltListener(int id);
// Called by app::sceneWith for registered screens, and by stand-in scenes;
// then starts decoding ahead what the screen may need next.
void notifyScreenBuilt(std::string_view name);

template <class Screen>
void registerScreen(std::string_view name, int activity, std::string_view folder) {
    detail::screenName<Screen> = std::string(name);
    registerScreen(ScreenInfo{std::string(name), activity, &sceneWith<Screen>, true, std::string(folder), nullptr});
}

}  // namespace app

// Registers every screen class of the game. Defined by the screens layer
// (screens/Registry.cpp); the application calls it once at launch.
void registerAllScreens();
