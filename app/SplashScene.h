// The splash screen: one picture for three seconds, then the main menu.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

class SplashScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashScene* create();
    // Build step. Touch input stays off: taps during the splash do nothing.
    bool init() override;

    // How long the splash shows before the main menu replaces it.
    static constexpr double kShowSeconds = 3.0;

private:
    void showMenu();

    engine::Size winSize_;
};
