// The seating on the birthday screen: the baby dragged into the chair, the
// belt panel's three press-and-hold belts in their order, the close button,
// the tray, and the party table that follows.
#include "BirthdayFixture.h"

namespace {

using namespace birthdaytest;

constexpr Vec2 kMiddleClipStart{279.1f, 71.4f};
constexpr Vec2 kMiddleClipHome{279.1f, 323.0f};

TEST_F(BirthdayTest, TheBabyDraggedIntoTheChairDropsIntoItAndTheBeltPanelOpens) {
    startBirthday(2);
    Sprite* body = rig().body;
    h.down(HighChairSeating::kBabyHome);
    EXPECT_EQ(body->tag(), 1);
    h.move({250, 300});
    EXPECT_TRUE(near(body->position(), {250, 300}, 0.01f));
    EXPECT_TRUE(seating().state().chairEmpty);
    h.move(HighChairSeating::kSeatPoint);
    EXPECT_FALSE(seating().state().chairEmpty);
    EXPECT_EQ(body->tag(), 0);
    EXPECT_TRUE(near(body->position(), HighChairSeating::kSeatPoint + Vec2{0, 50}));
    EXPECT_FALSE(chair().hintHand->isVisible());
    h.move({100, 100});  // no longer carried
    h.up({100, 100});
    h.advance(0.2);
    EXPECT_TRUE(near(body->position(), HighChairSeating::kSeatPoint));
    EXPECT_EQ(chair().beltPanel->scale(), 0.f);
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(n().backdrop->isVisible());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_comes in-1.mp3"});
    h.advance(0.2);
    EXPECT_EQ(chair().beltPanel->scale(), 1.f);
    EXPECT_FALSE(chair().beltHand->isVisible());
    h.advance(0.8);
    EXPECT_TRUE(chair().beltHand->isVisible());
}

TEST_F(BirthdayTest, ABabyOrTrayLetGoShortOfItsPlaceGoesBackAtOnce) {
    startBirthday(1);
    h.down(HighChairSeating::kBabyHome);
    h.move({300, 250});
    h.up({300, 250});
    EXPECT_EQ(rig().body->position(), HighChairSeating::kBabyHome);
    EXPECT_EQ(rig().body->tag(), 0);
    EXPECT_TRUE(seating().state().chairEmpty);

    seatBaby();
    fastenBelts();
    h.advance(kTrayOnTable);
    Sprite* tray = chair().tray;
    EXPECT_EQ(tray->position(), seating().trayHome());
    h.down(seating().trayHome());
    h.move({320, 200});
    h.up({320, 200});
    EXPECT_EQ(tray->position(), seating().trayHome());
    EXPECT_TRUE(seating().state().trayOff);
}

TEST_F(BirthdayTest, TheBeltsAreFastenedMiddleRightLeftByHoldingEachClipForTwoSeconds) {
    startBirthday(1);
    seatBaby();
    h.clearRecords();
    const kit::HighChairNodes& c = chair();
    // The right and left belts wait for the middle one: no pull, no sound.
    for (int b : {HighChairSeating::kRight, HighChairSeating::kLeft}) {
        holdClip(b);
        EXPECT_EQ(c.clips[b]->tag(), 0);
        EXPECT_EQ(c.straps[b]->scaleY(), 0.075f);
    }
    EXPECT_TRUE(h.effects().empty());

    // Lifting the finger pauses the pull where it is; the next press goes on.
    holdClip(HighChairSeating::kMiddle, 1.0);
    const Vec2 halfway = c.clips[0]->position();
    EXPECT_GT(halfway.y, kMiddleClipStart.y + 50);
    EXPECT_LT(halfway.y, kMiddleClipHome.y - 50);
    h.advance(3);
    EXPECT_EQ(c.clips[0]->position(), halfway);
    EXPECT_FALSE(seating().state().midBeltDone);
    holdClip(HighChairSeating::kMiddle, 1.05);
    EXPECT_TRUE(seating().state().midBeltDone);
    EXPECT_TRUE(seating().state().rightBeltReady);
    EXPECT_EQ(c.clips[0]->position(), kMiddleClipHome);
    EXPECT_FLOAT_EQ(c.straps[0]->scaleY(), 1.f);
    EXPECT_EQ(countPlayed("sounds/tool_pick_up.mp3"), 2);
    // The hand now points at the right belt.
    EXPECT_TRUE(c.beltHand->isVisible());
    EXPECT_FLOAT_EQ(c.beltHand->rotation(), 65.f);

    holdClip(HighChairSeating::kRight);
    EXPECT_TRUE(seating().state().rightBeltDone);
    EXPECT_FLOAT_EQ(c.straps[1]->scaleY(), 0.675f);
    EXPECT_FLOAT_EQ(c.beltHand->rotation(), 25.f);
    EXPECT_FALSE(c.fastenedBelt->isVisible());

    h.clearRecords();
    holdClip(HighChairSeating::kLeft);
    EXPECT_TRUE(seating().state().leftBeltDone);
    EXPECT_FLOAT_EQ(c.straps[2]->scaleY(), 0.7f);
    EXPECT_TRUE(c.fastenedBelt->isVisible());
    EXPECT_TRUE(c.middleSupport->isVisible());
    EXPECT_FALSE(c.beltHand->isVisible());
    // The panel and backdrop go after a second; the tray slides in after two.
    h.advance(1.0);
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.2);
    EXPECT_EQ(c.beltPanel->scale(), 0.f);
    EXPECT_EQ(countPlayed("sounds/tool_comes in-1.mp3"), 0);
    h.advance(1.0);
    EXPECT_EQ(countPlayed("sounds/tool_comes in-1.mp3"), 1);
    EXPECT_EQ(c.tray->position(), seating().trayHome());
    EXPECT_FALSE(c.hintHand->isVisible());
    h.advance(0.3);
    EXPECT_TRUE(c.hintHand->isVisible());
}

TEST_F(BirthdayTest, TheCloseButtonUndoesTheSeatingAfterOneOrTwoBelts) {
    for (int beltsDone : {1, 2}) {
        SCOPED_TRACE(beltsDone);
        bd = nullptr;
        startBirthday(4);
        seatBaby();
        for (int b = 0; b < beltsDone; ++b) holdClip(b);
        // The next belt half pulled, its finger lifted: it stays paused.
        holdClip(beltsDone, 1.0);
        h.clearRecords();
        h.tap(h.centreOf(chair().closeButton));
        EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
        EXPECT_FALSE(n().backdrop->isVisible());
        EXPECT_EQ(rig().body->position(), HighChairSeating::kBabyHome);
        EXPECT_TRUE(chair().hintHand->isVisible());
        const kit::HighChairState& s = seating().state();
        EXPECT_TRUE(s.chairEmpty && s.trayOff);
        EXPECT_FALSE(s.midBeltDone || s.rightBeltDone || s.leftBeltDone || s.rightBeltReady || s.leftBeltReady);
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(chair().clips[b]->tag(), 0);
            EXPECT_FLOAT_EQ(chair().straps[b]->scaleY(), 0.075f);
        }
        EXPECT_EQ(chair().clips[0]->position(), kMiddleClipStart);
        h.advance(0.2);
        EXPECT_EQ(chair().beltPanel->scale(), 0.f);

        // The baby must be seated again, and then every belt works as before,
        // the one that was paused included.
        holdClip(HighChairSeating::kMiddle);
        EXPECT_FALSE(seating().state().midBeltDone);
        seatBaby();
        fastenBelts();
        EXPECT_TRUE(seating().state().leftBeltDone);
    }
}

TEST_F(BirthdayTest, OnceTheLastBeltIsDoneTheCloseButtonNoLongerUndoesTheSeating) {
    startBirthday(1);
    seatBaby();
    fastenBelts();
    // The panel is still open for a second.
    h.tap(h.centreOf(chair().closeButton));
    EXPECT_FALSE(seating().state().chairEmpty);
    EXPECT_TRUE(near(rig().body->position(), HighChairSeating::kSeatPoint));
    putTrayOn();
    EXPECT_FALSE(seating().state().trayOff);
}

TEST_F(BirthdayTest, HintsHiddenBecauseTheirStepWasDoneDoNotComeBackForIt) {
    startBirthday(1);
    seatBaby();
    // A pull started before the belt hand was due.
    h.down(clip(HighChairSeating::kMiddle));
    h.advance(1.0);
    EXPECT_FALSE(chair().beltHand->isVisible());
    h.advance(1.05);
    h.up(clip(HighChairSeating::kMiddle));
    holdClip(HighChairSeating::kRight);
    holdClip(HighChairSeating::kLeft);
    // The tray taken the moment it is on the table, before the seating hand is due back.
    h.advance(2.25);
    h.down(seating().trayHome());
    h.move(HighChairSeating::kTrayOnChair);
    h.up(HighChairSeating::kTrayOnChair);
    h.advance(3);
    EXPECT_FALSE(chair().hintHand->isVisible());
}

TEST_F(BirthdayTest, TheTrayOnTheChairBringsUpThePartyTableAndItsToolsOneAfterAnother) {
    startBirthday(3);
    seatBaby();
    fastenBelts();
    putTrayOn();
    h.clearRecords();
    const double landed = h.time();
    Sprite* tray = chair().tray;
    EXPECT_FALSE(seating().state().trayOff);
    h.advance(0.3);
    EXPECT_FALSE(tray->isVisible());
    EXPECT_TRUE(chair().trayOnChair->isVisible());
    h.advance(1.0);
    // The table rises; each tool starts 200 points below its place at full size.
    for (int t = 0; t < kTools; ++t) {
        EXPECT_EQ(tool(static_cast<Tool>(t))->scale(), 1.f);
        EXPECT_TRUE(near(tool(static_cast<Tool>(t))->position(), kToolPlaces[static_cast<size_t>(t)] - Vec2{0, 200}));
    }
    h.advance(kToolsUp - 1.3);
    EXPECT_FLOAT_EQ(n().partyTable->position().y, n().partyTable->contentSize().height / 2);
    std::vector<double> comeIn;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/tool_comes in-1.mp3") comeIn.push_back(e.time - landed);
    ASSERT_EQ(comeIn.size(), 5u);
    for (int t = 0; t < kTools; ++t) {
        EXPECT_NEAR(comeIn[static_cast<size_t>(t)], 1.3 + 0.3 + 0.5 * t, 1.5 / 60) << t;
        EXPECT_TRUE(near(tool(static_cast<Tool>(t))->position(), kToolPlaces[static_cast<size_t>(t)]));
    }
    EXPECT_FALSE(chair().hintHand->isVisible());
}

}  // namespace
