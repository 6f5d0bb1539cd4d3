// The high-chair seating on a screen of its own making: any build order, the
// screen's own backdrop, and the screen's call-backs for the sound and the
// tools once the tray is on; the touch steps called in the screen's order.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "kit/DressupFigure.h"
#include "kit/HighChairSeating.h"
#include "kit/Place.h"
#include "support/ScreenTest.h"

namespace {

using kit::HighChairSeating;

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("TestLayer");
    scene->addChild(layer);
    return scene;
}

class HighChairSeatingTest : public support::ScreenTest {};

TEST_F(HighChairSeatingTest, AScreenSeatsTheBabyWithItsOwnBackdropAndCallBacks) {
    ASSERT_TRUE(h.start(&bareScene));
    engine::Node* layer = h.screen();
    HighChairSeating seating;
    seating.buildChair(layer);
    const kit::DressupFigure baby = kit::DressupFigure::build(
        layer, 2, {.body = HighChairSeating::kBabyHome, .bodyZ = 1, .headZ = 7, .blink = false,
                   .beforeHead = [&](engine::Sprite* body) { seating.dressBody(body); }});
    seating.buildTrayOnChair(layer);
    seating.buildHintHand(layer);
    seating.buildTray(layer);
    seating.buildBeltPanel(layer, 2);
    engine::Sprite* backdrop = kit::put(layer, "dressupscene/blackbg.png", {320, 480}, 4).hidden();
    baby.rig.body->setScale(HighChairSeating::kBodyScale);
    int comeIns = 0, tables = 0;
    seating.connect(baby.rig.body, {.backdrop = backdrop, .toolComesIn = [&] { ++comeIns; }, .trayPlaced = [&] { ++tables; }});

    // The screen's touch order: the baby and tray first, then the belts.
    auto began = [&](engine::Vec2 p) {
        seating.grabBabyOrTray(p);
        seating.pressBelts(p);
    };
    began(HighChairSeating::kBabyHome);
    seating.drag(HighChairSeating::kSeatPoint);
    seating.release();
    h.advance(0.5);
    EXPECT_EQ(comeIns, 1);
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_TRUE(seating.beltPanelOpen());
    for (engine::Sprite* clip : seating.nodes().clips) {
        began(h.centreOf(clip));
        h.advance(HighChairSeating::kPullSeconds + 0.05);
        seating.release();
    }
    EXPECT_TRUE(seating.state().leftBeltDone);
    EXPECT_TRUE(seating.nodes().fastenedBelt->isVisible());
    h.advance(2.3);
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_TRUE(seating.beltPanelClosed());
    EXPECT_EQ(comeIns, 2);
    began(seating.trayHome());
    seating.drag(HighChairSeating::kTrayOnChair);
    seating.release();
    h.advance(1.25);
    EXPECT_EQ(tables, 0);
    h.advance(0.1);
    EXPECT_EQ(tables, 1);
    EXPECT_TRUE(seating.nodes().trayOnChair->isVisible());
    h.advance(10);
    EXPECT_EQ(tables, 1);
}

}  // namespace
