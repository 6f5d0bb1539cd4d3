// Common fixture of engine tests: a fresh director, a running scene, and a
// helper to advance game time tick by tick.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }
    static void seconds(double s) { ticks(static_cast<int>(s * 60.0 + 0.5)); }
    static double now() { return engine::Director::instance().time(); }

    // A blank sprite added to the running scene.
    engine::Sprite* addSprite(engine::Size size = {10, 10}) {
        auto* s = engine::Sprite::createBlank(size);
        scene->addChild(s);
        return s;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
