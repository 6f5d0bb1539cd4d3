/*
 * Builds a root node that init() sizes to the director's window size.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

}  // namespace engine
