/*
 * Shows one centred picture, then moves on by itself. scene() has app::sceneWith call create(),
 * which runs init(); that starts a delay followed by showMenu(), which reaches the menu by its
 * registered name.
 */
#include "app/SplashScene.h"

#include "app/Navigation.h"
#include "app/Screen.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"

engine::Scene* SplashScene::scene() { return app::sceneWith<SplashScene>(); }

SplashScene* SplashScene::create() { return engine::createWithInit<SplashScene>(); }

bool SplashScene::init() {
    if (!Layer::init()) return false;
    winSize_ = engine::Director::instance().winSize();

    engine::Sprite* background = engine::Sprite::create("splash/bg.png");
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background, 0);

    runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds),
                                        engine::CallFunc::create([this] { showMenu(); })}));
    setTouchEnabled(false);
    return true;
}

// If the name is not registered, replaceWith logs it and the splash stays on screen.
void SplashScene::showMenu() { app::replaceWith("MenuScene"); }
