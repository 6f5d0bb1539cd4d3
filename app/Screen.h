// The screen pattern: every screen is a layer placed alone in its own scene.
// `scene()` of a screen class is `app::sceneWith<ThatClass>()`; its `create()`
// is `engine::createWithInit<ThatClass>()`, which runs the build step (`init`)
// and hands the result to the autorelease pool, or gives null if it failed.
//
// A screen's name is written once, where it is registered
// (app::registerScreen<Screen>(name, activity) in screens/Registry.cpp):
// sceneWith names the layer (tree dumps, the leaving rule) and tells the
// screen-built listeners (the player's trace) once the build step succeeded.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace app {

void notifyScreenBuilt(std::string_view name);

namespace detail {
// The registered name of each screen class; empty until it is registered.
template <class Screen>
inline std::string screenName;
}  // namespace detail

// A new scene holding a freshly built `Screen` as its only child. A screen
// whose build step fails still gives a scene, which then shows nothing.
template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (Screen* layer = Screen::create()) {
        scene->addChild(layer);
        if (const std::string& name = detail::screenName<Screen>; !name.empty()) {
            layer->setName(name);
            notifyScreenBuilt(name);
        }
    }
    return scene;
}

}  // namespace app
