// The dress-up baby as other screens build it: parts the screen adds before
// the head stay behind it, and a screen may keep the eyes shut.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layer.h"
#include "kit/DressupFigure.h"
#include "kit/Place.h"
#include "support/ScreenTest.h"

namespace {

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("TestLayer");
    scene->addChild(layer);
    return scene;
}

class DressupFigureTest : public support::ScreenTest {};

TEST_F(DressupFigureTest, PartsAddedBeforeTheHeadDrawBehindItAndTheEyesMayStayShut) {
    ASSERT_TRUE(h.start(&bareScene));
    engine::Sprite* shirt = nullptr;
    // The callback writes to shirt by reference while build runs, so the pointer can be checked as
    // soon as build returns.
    const kit::DressupFigure f = kit::DressupFigure::build(
        h.screen(), 2,
        {.body = {141.2f, 92.3f}, .bodyZ = 1, .headZ = 7, .blink = false, .beforeHead = [&](engine::Sprite* body) {
             shirt = kit::put(body, "dressupscene/dressupitems/shirts/1.png", {178.7f, 150.2f}, 7);
         }});
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(f.rig.body->zOrder(), 1);
    EXPECT_EQ(f.rig.head->zOrder(), 7);
    EXPECT_EQ(f.rig.head->position(), kit::DressupFigure::kHead);
    const auto& order = f.rig.body->childrenInDrawOrder();
    // Shirt and head both have z 7, so z cannot separate them and the order of adding decides. A
    // shirt missing from the list would give end() and fail too.
    EXPECT_LT(std::find(order.begin(), order.end(), shirt), std::find(order.begin(), order.end(), f.rig.head));
    EXPECT_EQ(f.rig.eyelids->opacity(), 255);
    h.advance(5);
    EXPECT_EQ(f.rig.eyelids->opacity(), 255);
    // Opacity alone could look right by chance at one moment. With no action on the lids, no blink
    // is waiting to start either.
    EXPECT_EQ(f.rig.eyelids->runningActionCount(), 0);
    EXPECT_FALSE(f.hairPiece->isVisible());
}

}  // namespace
