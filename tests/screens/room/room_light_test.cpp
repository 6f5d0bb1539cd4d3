// The lamp: a tap darkens the room and the baby shuts its eyes; the next
// touch to end, on the lamp or anywhere else, lights the room again.
#include "RoomFixture.h"

namespace {

using roomtest::RoomTest;
using engine::Vec2;

TEST_F(RoomTest, TappingTheLampDarkensTheRoomAndTheBabySleepsUntilTheNextTouch) {
    startRoom();
    const engine::Sprite* lamp = room->installed(room::Lamps);
    h.down(lampAt());
    EXPECT_FLOAT_EQ(lamp->scale(), 1.1f);
    EXPECT_FALSE(room->isNight());
    h.up(lampAt());
    EXPECT_FLOAT_EQ(lamp->scale(), 1.0f);
    EXPECT_TRUE(room->isNight());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    // The overlay covers the whole room, the lamp and the cradle front included, but not the buttons.
    const engine::Sprite* night = n().nightOverlay;
    EXPECT_EQ(night->zOrder(), 3);
    EXPECT_GT(drawIndex(night), drawIndex(lamp));
    EXPECT_GT(drawIndex(night), drawIndex(n().cradleFront));
    EXPECT_LT(drawIndex(night), drawIndex(n().choiceBar));
    // Eyes shut, and they stay shut: the blink is held.
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    for (int i = 0; i < 8; ++i) {
        h.advance(0.5);
        EXPECT_EQ(rig().eyelids->opacity(), 255);
    }

    // Lifting a finger anywhere else brings the light back, silently.
    h.clearRecords();
    h.tap({320, 300});
    EXPECT_FALSE(room->isNight());
    EXPECT_FALSE(night->isVisible());
    EXPECT_EQ(night->zOrder(), 5);
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_TRUE(h.effects().empty());
    // ...and the baby blinks again.
    bool blinked = false;
    for (int i = 0; i < 250 && !blinked; ++i) {
        h.ticks(1);
        blinked = rig().eyelids->opacity() > 0;
    }
    EXPECT_TRUE(blinked);
}

TEST_F(RoomTest, TheLampTappedAgainLightsTheRoom) {
    startRoom();
    h.tap(lampAt());
    ASSERT_TRUE(room->isNight());
    h.clearRecords();
    h.tap(lampAt());
    EXPECT_FALSE(room->isNight());
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_TRUE(h.effects().empty());
    h.tap(lampAt());
    EXPECT_TRUE(room->isNight());
}

// A touch that begins on the lamp and ends elsewhere leaves the light on and the lamp as it was.
TEST_F(RoomTest, ATouchThatSlidesOffTheLampChangesNothing) {
    startRoom();
    h.down(lampAt());
    h.move({320, 300});
    h.up({320, 300});
    EXPECT_FALSE(room->isNight());
    EXPECT_FLOAT_EQ(room->installed(room::Lamps)->scale(), 1.f);
}

// Choosing in the dark lights the room first; a piece that lands after the
// light went off again is darkened with the rest of the room.
TEST_F(RoomTest, APieceThatLandsInTheDarkJoinsTheDarkRoom) {
    startRoom();
    h.tap(lampAt());
    ASSERT_TRUE(room->isNight());
    h.tap(choiceAt(room::Lamps, 3));
    EXPECT_FALSE(room->isNight());
    h.tap(lampAt());
    ASSERT_TRUE(room->isNight());
    h.advance(roomtest::kLanded);
    const engine::Sprite* lamp = room->installed(room::Lamps);
    EXPECT_EQ(lamp->pictureName(), "roomdecoration/lamps/3.png");
    EXPECT_GT(drawIndex(n().nightOverlay), drawIndex(lamp));
    EXPECT_TRUE(room->isNight());
}

}  // namespace
