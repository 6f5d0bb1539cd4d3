// The seating at Feed time: the crying baby carried from the floor into the
// high chair, the belts fastened in their order in the pop-up (a belt out of
// order does nothing), the tray that comes only after the belts and, once on
// the chair, brings the tools; the pop-up's close button undoing it all.
#include "FeedFixture.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;
using kit::HighChairSeating;

class SeatingTest : public FeedTest {
protected:
    Vec2 clip(int belt) const { return at(sn().clips[static_cast<size_t>(belt)]); }
};

TEST_F(SeatingTest, TheBabyCarriedToTheChairSitsAndTheBeltPopUpOpens) {
    startFeed(1, false);
    h.clearRecords();
    h.down(at(rig().body));
    EXPECT_EQ(rig().body->tag(), 1);
    h.move({250, 300});
    EXPECT_EQ(rig().body->position(), (Vec2{250, 300}));
    // Let go short of the chair: back on the floor at once.
    h.up({250, 300});
    EXPECT_EQ(rig().body->position(), HighChairSeating::kBabyHome);
    EXPECT_EQ(rig().body->tag(), 0);
    h.down(at(rig().body));
    h.move(HighChairSeating::kSeatPoint);
    EXPECT_FALSE(ss().chairEmpty);
    EXPECT_EQ(rig().body->tag(), 0);
    EXPECT_EQ(rig().body->position(), (HighChairSeating::kSeatPoint + Vec2{0, 50}));
    EXPECT_FALSE(sn().hintHand->isVisible());
    h.up(HighChairSeating::kSeatPoint);
    h.advance(0.25);
    EXPECT_EQ(rig().body->position(), HighChairSeating::kSeatPoint);
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(n().backdrop->isVisible());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_comes in-1.mp3"});
    h.advance(0.2);
    EXPECT_FLOAT_EQ(sn().beltPanel->scale(), 1);
    EXPECT_FALSE(sn().beltHand->isVisible());
    h.advance(0.8);
    EXPECT_TRUE(sn().beltHand->isVisible());
    // Seated, the baby cannot be carried off again.
    h.down(at(rig().body));
    EXPECT_EQ(rig().body->tag(), 0);
}

TEST_F(SeatingTest, TheBeltsFastenInTheirOrderAndOnlyThenDoesTheTrayCome) {
    startFeed(1, false);
    drag(at(rig().body), HighChairSeating::kSeatPoint);
    h.advance(1.5);
    h.clearRecords();
    // Right and left before the middle: nothing moves, nothing sounds.
    for (const int belt : {HighChairSeating::kRight, HighChairSeating::kLeft}) {
        const Vec2 from = clip(belt);
        h.down(from);
        h.advance(2.5);
        h.up(from);
        EXPECT_EQ(clip(belt), from);
    }
    EXPECT_TRUE(h.effects().empty());
    // The tray waits off the left edge: touching where it will stand takes nothing.
    h.down(feed->seating().trayHome());
    EXPECT_EQ(sn().tray->tag(), 0);
    h.up(feed->seating().trayHome());
    // The middle belt held 2 s in two presses: the lift pauses it.
    h.down(clip(HighChairSeating::kMiddle));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.advance(1);
    h.up(clip(HighChairSeating::kMiddle));
    const Vec2 paused = clip(HighChairSeating::kMiddle);
    h.advance(1);
    EXPECT_EQ(clip(HighChairSeating::kMiddle), paused);
    EXPECT_FALSE(ss().midBeltDone);
    h.down(paused);
    h.advance(1.1);
    h.up(paused);
    EXPECT_TRUE(ss().midBeltDone && ss().rightBeltReady);
    EXPECT_FLOAT_EQ(sn().straps[HighChairSeating::kMiddle]->scaleY(), 1);
    // Then the right one, then the left one.
    for (const int belt : {HighChairSeating::kRight, HighChairSeating::kLeft}) {
        h.down(clip(belt));
        h.advance(2.1);
        h.up(clip(belt));
    }
    EXPECT_TRUE(ss().leftBeltDone);
    EXPECT_TRUE(sn().fastenedBelt->isVisible());
    EXPECT_TRUE(sn().middleSupport->isVisible());
    h.advance(1.3);
    EXPECT_FLOAT_EQ(sn().beltPanel->scale(), 0);
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(1);
    EXPECT_EQ(sn().tray->position(), feed->seating().trayHome());
    h.advance(0.3);
    EXPECT_TRUE(sn().hintHand->isVisible());
}

TEST_F(SeatingTest, TheTrayOnTheChairBringsTheTools) {
    startFeed(1, false);
    drag(at(rig().body), HighChairSeating::kSeatPoint);
    h.advance(1.5);
    for (const int belt : {HighChairSeating::kMiddle, HighChairSeating::kRight, HighChairSeating::kLeft}) {
        h.down(clip(belt));
        h.advance(2.1);
        h.up(clip(belt));
    }
    h.advance(3);
    // Dropped short, the tray goes back to the table.
    drag(at(sn().tray), {450, 250});
    EXPECT_EQ(sn().tray->position(), feed->seating().trayHome());
    h.clearRecords();
    drag(at(sn().tray), HighChairSeating::kTrayOnChair);
    EXPECT_FALSE(ss().trayOff);
    EXPECT_FALSE(sn().hintHand->isVisible());
    h.advance(0.35);
    EXPECT_FALSE(sn().tray->isVisible());
    EXPECT_TRUE(sn().trayOnChair->isVisible());
    EXPECT_FALSE(played("sounds/task complete task.mp3"));
    h.advance(1);
    EXPECT_TRUE(played("sounds/task complete task.mp3"));
    EXPECT_TRUE(n().sparkle->isActive());
    h.advance(3);
    EXPECT_EQ(n().feederPanel->position(), feed::kFeederPanel.home);
    EXPECT_EQ(wishShown(), "milk");
}

TEST_F(SeatingTest, ClosingThePopUpPutsTheBabyBackOnTheFloorWithEveryBeltUndone) {
    startFeed(1, false);
    drag(at(rig().body), HighChairSeating::kSeatPoint);
    h.advance(1.5);
    h.down(clip(HighChairSeating::kMiddle));
    h.advance(2.1);
    h.up(clip(HighChairSeating::kMiddle));
    h.down(clip(HighChairSeating::kRight));
    h.advance(0.5);
    h.up(clip(HighChairSeating::kRight));
    h.tap(at(sn().closeButton));
    EXPECT_EQ(rig().body->position(), HighChairSeating::kBabyHome);
    EXPECT_TRUE(ss().chairEmpty && ss().trayOff);
    EXPECT_FALSE(ss().midBeltDone || ss().rightBeltReady || ss().rightBeltDone);
    for (const engine::Sprite* strap : sn().straps) EXPECT_FLOAT_EQ(strap->scaleY(), 0.075f);
    EXPECT_TRUE(sn().hintHand->isVisible());
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.3);
    EXPECT_FLOAT_EQ(sn().beltPanel->scale(), 0);
    // Carried again, the belts start from the middle.
    drag(at(rig().body), HighChairSeating::kSeatPoint);
    h.advance(1.5);
    const Vec2 right = clip(HighChairSeating::kRight);
    h.down(right);
    h.advance(2.5);
    h.up(right);
    EXPECT_EQ(clip(HighChairSeating::kRight), right);
}

}  // namespace
