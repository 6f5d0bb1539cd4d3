// The tools of Sleep time: each answers its wish, does nothing for a wish it
// does not answer (or schedules the next wish anyway, where it always does),
// and nothing at all before the first feed; then each tool's own behaviour,
// the lamp, the home button and the eyes.
#include "CareFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using caretest::CareTest;
using engine::Vec2;

enum class Tool { Tissue, Toy, Blanket, Pacifier, Diaper };

// One row per tool, read by the first two ToolWish tests: `calls` and `u` lead to the tool's own
// wish, `otherCalls` and `otherU` to a different one, so both tests can share one body.
struct ToolCase {
    const char* name;
    Tool tool;
    bool alwaysSchedules;  // the next wish comes even when the tool answered none
    // Time the bubble needs to shrink to nothing once its wish is answered; the test checks the
    // scale 0.05 s after it.
    double closeSeconds;
    // Reaching this tool's wish after the first feed (wishes further on, the host's
    // random), and reaching another wish instead.
    int calls;
    float u;
    int otherCalls;
    float otherU;
};

// Each test runs once per ToolCase. A test sets up the wish with wishWith(), applies the tool
// under test with use(), then checks the bubble and the wish count.
class ToolWish : public CareTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    // Steps the wish cycle on by hand instead of waiting. The feed leaves the tissue wish showing
    // with a count of 1, so `calls` = 0 stays there and `calls` = 3 reaches the fourth wish, the
    // diaper.
    void wishWith(int calls, float u) {
        startCare();
        feed();
        h.advance(1.6);  // the happy reaction is over
        // Must be set before the loop, because the random wishes draw their number inside
        // ShowRandomThinking().
        h.host().floatResult = u;
        for (int i = 0; i < calls; ++i) care->ShowRandomThinking();
        // Lets the bubble finish growing, so that a later scale of 1 or 0 tells whether the tool
        // closed it.
        h.advance(0.8);
        h.clearRecords();
    }
    // Performs the whole gesture of the tool under test. It checks nothing itself, so it also
    // serves the tests in which the tool has to be refused.
    void use() {
        switch (GetParam().tool) {
            case Tool::Tissue: wipe(); break;
            case Tool::Toy:
                openToyList();
                chooseToy(1);
                break;
            case Tool::Blanket: tapBlanket(); break;
            case Tool::Pacifier: givePacifierBox(); break;
            case Tool::Diaper: changeDiaper(); break;
        }
    }
};

TEST_P(ToolWish, AnswersItsWishAndTheNextComesFiveSecondsLater) {
    const ToolCase& c = GetParam();
    wishWith(c.calls, c.u);
    ASSERT_EQ(wishShown(), c.name);
    // Taken before the tool is used, so the checks below count only wishes that come after the
    // answer.
    const int count = care->wishCount();
    use();
    EXPECT_EQ(wishShown(), "");
    h.advance(c.closeSeconds + 0.05);
    EXPECT_FLOAT_EQ(care->wishBubble().bubble()->scale(), 0);
    // For the tissue this is 0.25 + 0.05 + 4.0 = 4.3 s after the answer, still too early for a new
    // wish. The next step ends at 5.5 s, so the two checks enclose the 5 s gap.
    h.advance(4.0);
    EXPECT_EQ(care->wishCount(), count);
    h.advance(1.2);
    EXPECT_EQ(care->wishCount(), count + 1);
    // The new bubble needs this time to grow to full size; the count goes up when the wish starts,
    // not when the bubble is full.
    h.advance(0.75);
    EXPECT_FLOAT_EQ(care->wishBubble().bubble()->scale(), 1);
}

TEST_P(ToolWish, LeavesAnotherWishAlone) {
    const ToolCase& c = GetParam();
    wishWith(c.otherCalls, c.otherU);
    const std::string other = wishShown();
    // Stops the test if the row leads to the tool's own wish, since the checks below would then
    // say nothing about other wishes.
    ASSERT_NE(other, c.name);
    const int count = care->wishCount();
    use();
    h.advance(0.5);
    EXPECT_EQ(wishShown(), other);
    EXPECT_FLOAT_EQ(care->wishBubble().bubble()->scale(), 1);
    // Together with the 0.5 s above this makes 6 s, longer than the 5 s gap, so a scheduled wish
    // has had time to arrive and an unchanged count means none was scheduled.
    h.advance(5.5);
    EXPECT_EQ(care->wishCount(), c.alwaysSchedules ? count + 1 : count);
}

TEST_P(ToolWish, DoesNothingBeforeTheFirstFeed) {
    startCare();
    use();
    // Longer than the 5 s gap between wishes, so a wish wrongly scheduled by the tool would show
    // up in the count.
    h.advance(6);
    EXPECT_TRUE(h.effects().empty());
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_EQ(care->wishCount(), 0);
    EXPECT_FALSE(n().toyList->isVisible());
    EXPECT_FLOAT_EQ(n().pacifierGrid->scale(), 0);
    EXPECT_FLOAT_EQ(n().blanket->scaleY(), 0.25f);
    EXPECT_FALSE(n().tissue->isVisible());
}

// One step after the tissue the wish is drawn as (integer part of 99 u) mod 3: 0.0 gives 0, the
// toy; 0.02 gives 1, the blanket; 0.03 gives 2, the pacifier. The diaper comes fourth whatever u
// is. Its other wish, one call later, is a toy with the diaper still dirty, so the change itself
// can be played and schedules a wish although the bubble stays.
INSTANTIATE_TEST_SUITE_P(Tools, ToolWish,
                         ::testing::Values(ToolCase{"tissue", Tool::Tissue, true, 0.25, 0, 0, 1, 0.0f},
                                           ToolCase{"toy", Tool::Toy, false, 0.2, 1, 0.0f, 1, 0.02f},
                                           ToolCase{"blanket", Tool::Blanket, false, 0.2, 1, 0.02f, 1, 0.03f},
                                           ToolCase{"pacifier", Tool::Pacifier, false, 0.2, 1, 0.03f, 1, 0.0f},
                                           ToolCase{"diaper", Tool::Diaper, true, 0.2, 3, 0.0f, 4, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- each tool ----------------------------------------------------------------------

TEST_F(CareTest, WipingTakesEightyFiveStrokesThenTheTissueGoesBackToItsBox) {
    startCare();
    feed();
    h.advance(1.6);
    h.clearRecords();
    // Picking up swaps the pictures: the loose tissue and the empty box replace the full box, and
    // the towel sound loops until the wiping is done.
    h.down(at(n().tissueBox));
    EXPECT_TRUE(n().tissue->isVisible());
    EXPECT_EQ(n().tissue->zOrder(), 2);
    EXPECT_TRUE(n().emptyTissueBox->isVisible());
    EXPECT_FALSE(n().tissueBox->isVisible());
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/towel.mp3"});
    const Vec2 mouth = carrying(onBody(n().milkOnMouth->position()));
    // A move over the mouth takes 3 off the milk's opacity: 255 - 84 x 3 = 3, so the 85th move
    // brings it to exactly 0 and ends the wiping.
    for (int i = 0; i < 84; ++i) h.move(mouth);
    EXPECT_EQ(n().milkOnMouth->opacity(), 3);
    h.move(mouth);
    EXPECT_EQ(n().milkOnMouth->opacity(), 0);
    // Finishing resets the tissue while the finger is still down. The extra move further on checks
    // that the same touch cannot drag it away again.
    EXPECT_EQ(n().tissue->tag(), 0);
    EXPECT_EQ(n().tissue->position(), (Vec2{332.7f, 547.0f}));
    EXPECT_TRUE(played("sounds/task complete task.mp3"));
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    h.move(mouth);  // the tissue no longer follows
    EXPECT_EQ(n().tissue->position(), (Vec2{332.7f, 547.0f}));
    h.up(mouth);
    h.advance(0.35);
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_TRUE(n().tissueBox->isVisible());
    // Its wiggle, started at the mouth, plays out hidden around the box.
    h.advance(1);
    EXPECT_NEAR((n().tissue->position() - st().tissueHome).length(), 0, 1e-3);
    EXPECT_TRUE(n().tissueBox->isVisible());
    EXPECT_FALSE(n().emptyTissueBox->isVisible());
    // Nothing left to wipe.
    h.clearRecords();
    wipe(5);
    EXPECT_EQ(countPlayed("sounds/task complete task.mp3"), 0);
}

TEST_F(CareTest, ATappedToyFliesIntoTheHandAndRattles) {
    startCare();
    feed();
    h.advance(1.6);
    h.down(at(n().toyPanel));
    EXPECT_TRUE(n().toyDropMarker->isVisible());
    EXPECT_EQ(n().toyPanel->zOrder(), 2);
    // Bringing the panel to its marker opens the list before the finger lifts; the panel is
    // already back in its place at the next check.
    h.move(carrying(n().toyDropMarker->position()));
    EXPECT_TRUE(n().toyList->isVisible() && n().toyListBackground->isVisible() && n().upArrow->isVisible());
    EXPECT_EQ(n().toyPanel->position(), (Vec2{189.0f, 88.8f}));
    EXPECT_EQ(n().toyPanel->tag(), 0);
    EXPECT_FALSE(n().toyDropMarker->isVisible());
    EXPECT_TRUE(n().toyInHand->isVisible());
    EXPECT_EQ(n().toyInHand->pictureName(), "CareScene/toys/1.png");
    h.up(carrying(n().toyDropMarker->position()));
    // Not chosen yet: the toy in the hand does not rattle.
    h.clearRecords();
    // The picture in the hand is visible by now, but st().toyInHand is what makes it answer a tap,
    // and that is set only when a chosen toy lands.
    h.tap(h.centreOf(n().toyInHand));
    EXPECT_FALSE(played("sounds/baby care_rattle1.mp3"));

    chooseToy(2);
    ASSERT_NE(n().flyingToy, nullptr);
    EXPECT_EQ(n().flyingToy->pictureName(), "CareScene/toys/2.png");
    EXPECT_EQ(n().flyingToy->zOrder(), 9);
    EXPECT_FALSE(st().toyInHand);
    EXPECT_TRUE(played("sounds/btnsound.mp3"));
    // The flight takes about a second. On landing the flying sprite is gone, its picture has
    // passed to the hand, and the flag, the rattle and the happy face come with it.
    h.advance(1.05);
    EXPECT_EQ(n().flyingToy, nullptr);
    EXPECT_TRUE(st().toyInHand);
    EXPECT_EQ(n().toyInHand->pictureName(), "CareScene/toys/2.png");
    EXPECT_TRUE(played("sounds/baby care_rattle1.mp3"));
    EXPECT_TRUE(rig().happyFace->isVisible());
    h.advance(0.8);
    EXPECT_FLOAT_EQ(n().toyInHand->rotation(), -7);
    // Now it rattles on a tap.
    h.clearRecords();
    h.tap(h.centreOf(n().toyInHand));
    EXPECT_TRUE(played("sounds/baby care_rattle1.mp3"));
    // The list closes with its OK button.
    h.tap(h.centreOf(n().toyListOk));
    EXPECT_FALSE(n().toyList->isVisible() || n().upArrow->isVisible() || n().downArrow->isVisible());
}

// A touch on a toy serves both for scrolling and choosing, told apart by how far the finger moves:
// half a toy's height scrolls, 5 points still choose.
TEST_F(CareTest, ATouchThatScrollsTheToyListChoosesNothing) {
    startCare();
    feed();
    openToyList();
    const Vec2 toy = h.centreOf(listToy(1));
    const float half = listToy(1)->contentSize().height / 2;
    h.down(toy);
    h.move(toy - Vec2{0, half});
    h.up(toy - Vec2{0, half});
    EXPECT_EQ(n().flyingToy, nullptr);
    // A short wobble is still a tap.
    const Vec2 now = h.centreOf(listToy(1));
    h.down(now);
    h.move(now + Vec2{0, 5});
    h.up(now + Vec2{0, 5});
    EXPECT_NE(n().flyingToy, nullptr);
}

TEST_F(CareTest, TheArrowsScrollTheToyListWithinItsEnds) {
    startCare();
    feed();
    openToyList();
    const auto y = [&] { return n().toyList->container()->position().y; };
    h.tap(care::kDownArrow);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(y(), -610);
    h.tap(care::kUpArrow);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(y(), -460);
    // A tap shifts the list by 150, as from -610 to -460. Three more reach -10; the last two must
    // change nothing, since without the limit five would end at 290.
    for (int i = 0; i < 5; ++i) {
        h.tap(care::kUpArrow);
        h.advance(0.6);
    }
    EXPECT_FLOAT_EQ(y(), -10);
    // Goes down by one full step, from -10 to -160, so the surplus taps at the end were not stored
    // up.
    h.tap(care::kDownArrow);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(y(), -160);
}

TEST_F(CareTest, TheBlanketGoesUpAndDownAndATapDuringItsMoveReadsTheScaleThen) {
    startCare();
    feed();
    // Waits out the happy reaction to the feed, so the happy face seen below belongs to the
    // blanket.
    h.advance(1.6);
    h.clearRecords();
    tapBlanket();
    EXPECT_EQ(h.effects().front(), "sounds/tool_pick_up.mp3");
    h.ticks(1);
    EXPECT_TRUE(rig().happyFace->isVisible());
    h.advance(0.55);
    EXPECT_FLOAT_EQ(n().blanket->scaleY(), 0.85f);
    tapBlanket();
    h.advance(0.55);
    EXPECT_FLOAT_EQ(n().blanket->scaleY(), 0.25f);
    // Half-way up (about 0.55) a tap sends it up again.
    tapBlanket();
    h.advance(0.25);
    // At this moment the scale is about halfway between 0.25 and 0.85. The direction follows from
    // that scale, not from the way the blanket was last sent; a simple up/down toggle would end at
    // 0.25 here.
    tapBlanket();
    h.advance(0.6);
    EXPECT_FLOAT_EQ(n().blanket->scaleY(), 0.85f);
}

TEST_F(CareTest, ThePacifierBoxOnTheLipsOpensTheGridAndAChoiceGoesInTheMouth) {
    startCare();
    feed();
    h.advance(1.6);
    // Dropped elsewhere the box just comes back.
    drag(at(n().pacifierBox), {500, 600});
    EXPECT_TRUE(n().pacifierBox->isVisible());
    EXPECT_FALSE(n().draggedPacifierBox->isVisible());
    EXPECT_FLOAT_EQ(n().pacifierGrid->scale(), 0);

    h.down(at(n().pacifierBox));
    EXPECT_TRUE(n().draggedPacifierBox->isVisible());
    EXPECT_EQ(n().draggedPacifierBox->zOrder(), 2);
    EXPECT_FALSE(n().pacifierBox->isVisible());
    const Vec2 lips = carrying(onBody(rig().normalLips->position()));
    // Unlike the toy panel, the box is tested where it is let go: the grid opens after the finger
    // lifts over the lips.
    h.move(lips);
    h.up(lips);
    EXPECT_TRUE(n().backdrop->isVisible());
    EXPECT_EQ(n().draggedPacifierBox->zOrder(), 1);
    // Up to 1 in 0.25 s, down to 0.7 in 0.2 s, back to 1 in 0.2 s.
    h.advance(0.2);
    EXPECT_GT(n().pacifierGrid->scale(), 0.7f);
    EXPECT_LT(n().pacifierGrid->scale(), 1.f);
    // Now 0.47 s in, just past the low point at 0.45 s, hence the tolerance. The next step ends at
    // 0.72 s, after the whole 0.65 s bounce.
    h.advance(0.27);
    EXPECT_NEAR(n().pacifierGrid->scale(), 0.7f, 0.03f);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().pacifierGrid->scale(), 1);

    h.clearRecords();
    choosePacifier(7);
    ASSERT_NE(n().pacifierInMouth, nullptr);
    EXPECT_EQ(n().pacifierInMouth->pictureName(), "CareScene/choosni/7.png");
    // The place in the mouth depends on the picture: number 7 sits at y 533.6, number 3 further
    // down at 511.9.
    EXPECT_EQ(n().pacifierInMouth->position(), (Vec2{320, 533.6f}));
    EXPECT_EQ(n().pacifierInMouth->zOrder(), 0);
    EXPECT_FLOAT_EQ(n().pacifierInMouth->scale(), 0.75f);
    EXPECT_FALSE(n().backdrop->isVisible());
    EXPECT_TRUE(played("sounds/baby care_pacifier sound.mp3"));
    EXPECT_TRUE(played("sounds/btnsound.mp3"));
    h.advance(0.3);
    EXPECT_FLOAT_EQ(n().pacifierGrid->scale(), 0);
    // Another choice replaces it; the node count stays.
    const int nodes = countNodes();
    care->createChoosni(3);
    EXPECT_EQ(countNodes(), nodes);
    EXPECT_FLOAT_EQ(n().pacifierInMouth->position().y, 511.9f);
    // A tap sends it away to the right, then it is parked hidden.
    h.tap(h.centreOf(n().pacifierInMouth));
    EXPECT_TRUE(played("sounds/tool_comes in-1.mp3"));
    h.advance(0.55);
    EXPECT_FALSE(n().pacifierInMouth->isVisible());
    EXPECT_EQ(n().pacifierInMouth->position(), (Vec2{335.3f, 499.2f}));
}

TEST_F(CareTest, TheGridsCloseButtonClosesIt) {
    startCare();
    feed();
    givePacifierBox();
    h.advance(0.7);
    h.tap(h.centreOf(n().gridClose));
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().pacifierGrid->scale(), 0);
    // The pacifier node exists, hidden, even before a choice is made, so closing the grid without
    // choosing must leave it hidden.
    EXPECT_FALSE(n().pacifierInMouth->isVisible());
}

TEST_F(CareTest, TheDiaperIsChangedOnlyWhenDirtyByClosingBothTapes) {
    startCare();
    feed();
    h.advance(1.6);
    // The diaper is still clean here, so the same gesture that opens the change further down must
    // leave it at scale 0.
    openDiaperChange();
    h.advance(0.3);
    EXPECT_FLOAT_EQ(n().diaperChange->scale(), 0);
    // Three steps from the tissue wish reach the diaper, the fourth, whatever numbers the two
    // wishes between them draw.
    for (int i = 0; i < 3; ++i) care->ShowRandomThinking();
    ASSERT_EQ(wishShown(), "diaper");
    h.advance(0.8);
    h.clearRecords();
    openDiaperChange();
    EXPECT_TRUE(st().diaperGameOpen);
    EXPECT_TRUE(n().backdrop->isVisible());
    EXPECT_EQ(n().diaperPanel->position(), (Vec2{428.2f, 85.1f}));
    EXPECT_TRUE(played("sounds/tool_comes in-1.mp3"));
    h.advance(0.35);
    EXPECT_FLOAT_EQ(n().diaperChange->scale(), 1);
    EXPECT_TRUE(n().diaperHintHand->isVisible());
    // Closing the right tape moves the hint hand from x 546.2 to the left tape at 71.8; closing
    // the left one as well hides it.
    h.tap(h.centreOf(n().rightTapeOpen));
    EXPECT_TRUE(n().rightTapeClosed->isVisible());
    EXPECT_FALSE(n().rightTapeOpen->isVisible());
    EXPECT_FLOAT_EQ(n().diaperHintHand->position().x, 71.8f);
    h.tap(h.centreOf(n().leftTapeOpen));
    EXPECT_FALSE(n().diaperHintHand->isVisible());
    // The change does not finish with the second tape: 0.9 s later the dirty diaper is still
    // there, and by 1.25 s the window has closed and the clean one is showing.
    h.advance(0.9);
    EXPECT_TRUE(n().dirtyDiaper->isVisible());
    h.advance(0.35);
    EXPECT_FLOAT_EQ(n().diaperChange->scale(), 0);
    EXPECT_FALSE(n().backdrop->isVisible());
    EXPECT_FALSE(n().dirtyDiaper->isVisible());
    EXPECT_TRUE(n().cleanDiaper->isVisible());
    EXPECT_FALSE(n().diaperSmell->isActive());
    EXPECT_TRUE(n().diaperSparkle->isActive());
    EXPECT_FALSE(n().sadLips->isVisible());
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_TRUE(played("sounds/task complete task.mp3"));
    // The hand is back at the right tape, ready for the next change. Its y may be anywhere from
    // about 577.8 to 607.8, as it keeps bobbing while hidden.
    EXPECT_FLOAT_EQ(n().diaperHintHand->position().x, 546.2f);  // it bobs below 607.8
    EXPECT_NEAR(n().diaperHintHand->position().y, 607.8f - 15, 15.01f);
    // The sparkle is a burst, not a lasting glitter beside the face.
    h.advance(3);
    EXPECT_FALSE(n().diaperSparkle->isActive());
}

// The hint hand appears with a delay after the change opens. If the tapes are closed within that
// delay, its late appearance must not bring it back.
TEST_F(CareTest, TapesClosedBeforeTheHintHandAppearsKeepItHidden) {
    startCare();
    feed();
    for (int i = 0; i < 3; ++i) care->ShowRandomThinking();
    h.advance(0.8);
    openDiaperChange();
    h.ticks(8);
    closeTapes();
    // Well beyond the delay, since the hand is normally showing 0.35 s after opening.
    h.advance(2);
    EXPECT_FALSE(n().diaperHintHand->isVisible());
}

TEST_F(CareTest, TheDiaperChangeCloseButtonLeavesTheDiaperDirty) {
    startCare();
    feed();
    for (int i = 0; i < 3; ++i) care->ShowRandomThinking();
    h.advance(0.8);
    openDiaperChange();
    h.advance(0.4);
    h.tap(h.centreOf(n().diaperChangeClose));
    EXPECT_FALSE(st().diaperGameOpen);
    EXPECT_FALSE(n().backdrop->isVisible());
    EXPECT_FALSE(n().diaperHintHand->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().diaperChange->scale(), 0);
    EXPECT_TRUE(n().dirtyDiaper->isVisible());
    // It opens again.
    openDiaperChange();
    EXPECT_TRUE(st().diaperGameOpen);
}

// --- the lamp ------------------------------------------------------------------------

TEST_F(CareTest, TheLampCannotBeSwitchedBeforeTheFirstFeedNorWhileAPopUpIsOpen) {
    startCare();
    tapLamp();
    EXPECT_FALSE(n().lightOff->isVisible());
    feed();
    openToyList();
    tapLamp();
    EXPECT_FALSE(n().lightOff->isVisible());
    h.tap(h.centreOf(n().toyListOk));
    givePacifierBox();
    // Lets the grid finish its opening bounce, so that the lamp is refused because of the open
    // grid and the close button can be found at its final place.
    h.advance(0.7);
    tapLamp();
    EXPECT_FALSE(n().lightOff->isVisible());
    h.tap(h.centreOf(n().gridClose));
    h.advance(0.3);
    // The same tap now works, which shows that the refusals above came from the open pop-ups and
    // not from a tap that missed.
    tapLamp();
    EXPECT_TRUE(n().lightOff->isVisible());
}

TEST_F(CareTest, LightOffShutsTheEyesAndStopsTheToolsUntilTheLightComesBack) {
    startCare();
    feed();
    h.advance(1.6);
    h.clearRecords();
    tapLamp();
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_TRUE(n().lampOff->isVisible());
    EXPECT_FALSE(n().lampOn->isVisible());
    // Full opacity on the eyelids means shut eyes. Pausing them holds the blinking, which would
    // otherwise open the eyes again; the 5 s wait below checks that.
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    EXPECT_TRUE(rig().eyelids->isPaused());
    h.advance(5);
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    // No tool works in the dark.
    h.clearRecords();
    tapBlanket();
    wipe(3);
    h.tap(at(n().feederPanel));
    EXPECT_TRUE(h.effects().empty());
    // The light back on: blinking again and a wish 5 s later.
    tapLamp();
    EXPECT_FALSE(n().lightOff->isVisible());
    EXPECT_TRUE(n().lampOn->isVisible());
    EXPECT_FALSE(rig().eyelids->isPaused());
    // Taken after the light is back, so the one wish counted 5.1 s later is the one the lamp
    // scheduled.
    const int count = care->wishCount();
    h.advance(5.1);
    EXPECT_EQ(care->wishCount(), count + 1);
}

// --- home, eyes ------------------------------------------------------------------------

TEST_F(CareTest, TheHomeButtonLeavesAtOnceButNotWhileAPopUpIsOpen) {
    startCare();
    openMilkPanel();
    h.tap(kit::HomeButton::kPosition);
    h.advance(0.1);
    EXPECT_EQ(h.screenName(), "CareScene");
    h.tap(h.centreOf(mp().close));
    h.advance(0.3);
    h.clearRecords();
    h.tap(kit::HomeButton::kPosition);
    // The sounds are stopped before the button's click is played; the other way round the click
    // would be cut off as well.
    EXPECT_EQ(h.audio().events().front().op, engine::RecordingAudio::Op::StopAll);
    EXPECT_TRUE(played("sounds/btnsound.mp3"));
    EXPECT_EQ(h.screensEntered().back(), "SceneSelection");
    h.advance(1.1);
    EXPECT_EQ(h.screenName(), "SceneSelection");
}

class CareEyes : public CareTest, public ::testing::WithParamInterface<int> {};

// The finger's place in the pivot's space is scaled to a small offset: local (320, 480) gives (30
// x 320 / 640, 20 x 480 / 960) = (15, 10). Baby 4 has factors 0.6 and 0.5, so the same finger
// gives (9, 5).
TEST_P(CareEyes, ThePupilsFollowTheFingerAndSophiasTravelLess) {
    const int baby = GetParam();
    startCare(baby);
    const Vec2 p{600, 900};
    // The touch starts away from `p`, so the pupils have to follow the move and not merely the
    // first contact.
    h.down({600, 100});
    h.move(p);
    const Vec2 local = rig().pupilPivot->convertToNodeSpace(p);
    const float fx = baby == 4 ? 0.6f : 1.f, fy = baby == 4 ? 0.5f : 1.f;
    EXPECT_NEAR(rig().pupils->position().x, 30 * local.x / 640 * fx, 1e-3);
    EXPECT_NEAR(rig().pupils->position().y, 20 * local.y / 960 * fy, 1e-3);
    h.up(p);
    // The pupils glide back after the finger lifts: still off centre at 0.5 s, exactly centred by
    // 1.05 s.
    h.advance(0.5);
    EXPECT_GT(rig().pupils->position().length(), 0.f);
    h.advance(0.55);
    EXPECT_EQ(rig().pupils->position(), (Vec2{0, 0}));
}

// Baby 1 covers the full travel and baby 4 the reduced one, the two branches of the factors in the
// test.
INSTANTIATE_TEST_SUITE_P(Babies, CareEyes, ::testing::Values(1, 4));

}  // namespace
