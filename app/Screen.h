// The screen pattern: every screen is a layer placed alone in its own scene.
// `scene()` of a screen class is `app::sceneWith<ThatClass>()`; its `create()`
// is `engine::createWithInit<ThatClass>()`, which runs the build step (`init`)
// and hands the result to the autorelease pool, or gives null if it failed.
#pragma once

#include "engine/core/Scene.h"

namespace app {

// A new scene holding a freshly built `Screen` as its only child. A screen
// whose build step fails still gives a scene, which then shows nothing.
template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (Screen* layer = Screen::create()) scene->addChild(layer);
    return scene;
}

}  // namespace app
