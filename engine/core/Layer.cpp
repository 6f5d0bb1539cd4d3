/*
 * Gives a new layer the director's design size, read once in init().
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

}  // namespace engine
