/*
 * Turns the application's launch, background and foreground calls into settings and commands for
 * the engine's shared director and audio. Launch sets up the display and registry before running
 * the first scene; the other two mirror each other.
 */
#include "app/AppDelegate.h"

#include "app/ScreenRegistry.h"
#include "app/SplashScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/platform/Settings.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setDesignResolution({640, 960}, engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 60.0);
    // Before the first scene: sceneWith takes the layer's name from registration, and the splash
    // finds its successor there.
    registerAllScreens();
    director.runWithScene(SplashScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The app may be stopped for good while away: the settings are on disk first.
    engine::Settings::instance().finishWrites();
    engine::Director::instance().stopAnimation();
    engine::Audio::get().pauseMusic();
    engine::Audio::get().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::get().resumeMusic();
    engine::Audio::get().resumeAllEffects();
}
