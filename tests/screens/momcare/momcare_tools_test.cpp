// The towel, the stethoscope and the cream: picking each up, what it does
// where it is carried, putting it back, and when the tools rest.
#include "MomCareFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using momcaretest::MomCareTest;
using momcaretest::near;
using engine::Vec2;
using kit::Fruit;

// The sound that ends a finished treatment: the last drop wiped, the heart check over, the cream
// rubbed in.
constexpr const char* kDone = "sounds/NailParticles.mp3";

// Each move with the towel over a drop takes 3 off its opacity, so a drop at 255 lasts 85 moves:
// after 84 it stands at 255 - 252 = 3, and the next one removes it. The stages share one screen
// and build on each other: one drop, a put-back, the whole sweat, then a pick-up with nothing left
// to wipe.
TEST_F(MomCareTest, TowelWipesADropInEightyFiveMovesOverItsCentreAndFillsTheBar) {
    startMomCare();
    h.down(at(n().towelPanel));
    EXPECT_FALSE(n().towelPanel->isVisible());
    EXPECT_TRUE(n().towel->isVisible());
    // A tool in hand is raised to z-order 3 and drops back to 2 when it is put down.
    EXPECT_EQ(n().towel->zOrder(), 3);
    EXPECT_TRUE(n().foreheadArrow->isVisible());
    EXPECT_TRUE(n().sadFace->isVisible());
    // Full opacity keeps the eyes shut, and pausing the eyelids stops their own actions from
    // changing that. Putting the towel back therefore has to undo both: opacity to 0 and the
    // actions resumed.
    EXPECT_EQ(n().eyelids->opacity(), 255);
    EXPECT_TRUE(n().eyelids->isPaused());
    EXPECT_TRUE(mom->bar().frame()->isVisible());
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/towel.mp3", "sounds/tool_pick_up.mp3"}));
    EXPECT_TRUE(looping("sounds/towel.mp3"));

    // A drop whose centre is just outside the towel's picture stays.
    const engine::RefPtr<engine::Sprite> first = mom->drops().front();  // kept alive once wiped away
    const Vec2 drop = at(first);
    // The towel's position is the finger's, so a finger half a width plus one to the right of the
    // drop leaves the drop just past the towel's left edge, whatever the height.
    const float halfWidth = n().towel->contentSize().width / 2;
    h.move({drop.x + halfWidth + 1, 900});
    EXPECT_EQ(first->opacity(), 255);
    for (int i = 0; i < 84; ++i) h.move(drop);
    EXPECT_TRUE(near(n().towel->position(), drop));
    EXPECT_EQ(first->opacity(), 3);
    h.move(drop);
    EXPECT_EQ(first->parent(), nullptr);  // wiped away
    // 2805 is 11 drops of 255 opacity each. The expected fill is taken from the state and not from
    // one drop's 255, because other drops under the towel may have faded along with this one.
    EXPECT_NEAR(mom->bar().progress(), st().wipeProgress / 2805.f, 1e-6);

    h.up(drop);
    EXPECT_EQ(n().towelPanel->tag(), 0);
    EXPECT_TRUE(n().towelPanel->isVisible());
    EXPECT_FALSE(n().towel->isVisible());
    EXPECT_FALSE(mom->bar().frame()->isVisible());
    EXPECT_FALSE(n().sadFace->isVisible());
    EXPECT_EQ(n().eyelids->opacity(), 0);
    EXPECT_FALSE(n().eyelids->isPaused());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_EQ(n().towel->zOrder(), 2);
    // The partly wiped sweat and the progress stay for the next pick-up.
    const float progress = st().wipeProgress;
    // Pressing the panel without moving must not wipe anything or reset the count.
    h.down(at(n().towelPanel));
    EXPECT_FLOAT_EQ(st().wipeProgress, progress);
    h.up({300, 300});

    // The whole sweat: the bar full, the celebration, and the towel back at home.
    h.clearRecords();
    h.down(at(n().towelPanel));
    // The front drop is looked up again on every pass because a wiped one leaves the list. One at
    // a time, 11 drops need 11 x 85 = 935 moves, so the limit of 2000 is reached only if wiping
    // has stalled.
    for (int guard = 0; guard < 2000 && !mom->drops().empty(); ++guard) h.move(at(mom->drops().front()));
    EXPECT_FLOAT_EQ(st().wipeProgress, 2805);
    EXPECT_FLOAT_EQ(mom->bar().progress(), 1.f);
    // The finger is still down here: finishing the sweat puts the towel away by itself, without
    // waiting for the lift.
    EXPECT_EQ(n().towelPanel->tag(), 0);
    EXPECT_FALSE(n().towel->isVisible());
    EXPECT_TRUE(near(n().towel->position(), st().towelHome));
    EXPECT_TRUE(n().sparkle->isActive());
    EXPECT_EQ(h.effects().back(), kDone);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    h.up({300, 300});

    // Afterwards the towel shows the last fill and wipes nothing.
    h.down(at(n().towelPanel));
    EXPECT_TRUE(mom->bar().frame()->isVisible());
    EXPECT_FLOAT_EQ(mom->bar().progress(), 1.f);
    h.up({300, 300});
}

TEST_F(MomCareTest, TheTowelWobblesOnlyWhileInHand) {
    startMomCare();
    float widest = 0;
    // Several rounds are played so that a wobble left running, or a tilt carried over from the
    // last pick-up, would add up and push the widest angle past 10.
    for (int round = 0; round < 5; ++round) {
        h.down(at(n().towelPanel));
        for (int i = 0; i < 12; ++i) {
            h.ticks(1);
            widest = std::max(widest, std::abs(n().towel->rotation()));
        }
        h.up({500, 600});
        // Stopping the wobble mid-swing would leave the towel tilted, so the rotation has to be
        // set back to 0 as well.
        EXPECT_EQ(n().towel->runningActionCount(), 0);
        EXPECT_EQ(n().towel->rotation(), 0);
    }
    EXPECT_NEAR(widest, 10.f, 0.5f);
}

TEST_F(MomCareTest, StethoscopeStartsTheHeartCheckOnlyOnTheShowingMark) {
    startMomCare();
    h.down(at(n().stethoscopePanel));
    EXPECT_EQ(n().stethoscope->tag(), 1);
    EXPECT_TRUE(n().stethoscope->isVisible());
    EXPECT_FALSE(n().stethoscopePanel->isVisible());
    EXPECT_EQ(n().stethoscope->zOrder(), 3);
    EXPECT_TRUE(n().sadFace->isVisible());
    // The finger is not on the chest piece itself, so this is the finger position that brings the
    // chest piece onto the mark.
    const Vec2 finger = stethoscopeFingerFor(at(n().targetMark));

    // The mark blinks: while it is hidden the chest piece on it does nothing.
    bool sawHidden = false;
    // The finger moves only on ticks when the mark is hidden, so a check started in this loop can
    // only be a wrong one.
    for (int i = 0; i < 40 && st().stethoscopeFree; ++i) {
        h.ticks(1);
        if (!n().targetMark->isVisible()) {
            sawHidden = true;
            h.move(finger);
            EXPECT_TRUE(st().stethoscopeFree);
        }
    }
    ASSERT_TRUE(sawHidden);
    // Off the mark nothing happens either, shown or not.
    for (int i = 0; i < 40; ++i) {
        h.ticks(1);
        h.move(finger + Vec2{60, 0});
    }
    EXPECT_TRUE(st().stethoscopeFree);
    for (int i = 0; i < 40 && st().stethoscopeFree; ++i) {
        h.ticks(1);
        if (n().targetMark->isVisible()) h.move(finger);
    }
    ASSERT_FALSE(st().stethoscopeFree);
    EXPECT_TRUE(n().heart->isVisible());
    EXPECT_FALSE(n().targetMark->isVisible());
    // The tag falls to 0 as the check starts, which is why the move and lift below no longer carry
    // the stethoscope.
    EXPECT_EQ(n().stethoscope->tag(), 0);
    EXPECT_TRUE(looping("sounds/heartbeat.mp3"));
    // It stays on the chest while she is listened to, and cannot be taken again.
    const Vec2 listening = n().stethoscope->position();
    h.move({100, 500});
    h.up({100, 500});
    EXPECT_EQ(n().stethoscope->position(), listening);
    h.tap(at(n().stethoscopePanel));
    EXPECT_EQ(n().stethoscope->tag(), 0);

    // The two waits bracket the end of a check of about three seconds: still going after 2.9, over
    // after 3.05.
    h.advance(2.9);
    EXPECT_TRUE(n().heart->isVisible());
    h.advance(0.15);
    EXPECT_TRUE(st().stethoscopeFree);
    EXPECT_FALSE(n().heart->isVisible());
    EXPECT_FALSE(n().stethoscope->isVisible());
    EXPECT_TRUE(n().stethoscopePanel->isVisible());
    EXPECT_EQ(n().stethoscope->position(), st().stethoscopeHome);
    EXPECT_FALSE(n().sadFace->isVisible());
    EXPECT_FALSE(looping("sounds/heartbeat.mp3"));
    EXPECT_EQ(h.effects().back(), kDone);
    EXPECT_TRUE(n().sparkle->isActive());
}

TEST_F(MomCareTest, PuttingTheStethoscopeBackHidesItAndTheMark) {
    startMomCare();
    h.down(at(n().stethoscopePanel));
    h.move({400, 600});
    h.up({400, 600});
    EXPECT_EQ(n().stethoscope->tag(), 0);
    EXPECT_FALSE(n().stethoscope->isVisible());
    EXPECT_TRUE(n().stethoscopePanel->isVisible());
    EXPECT_EQ(n().stethoscope->position(), st().stethoscopeHome);
    EXPECT_EQ(n().stethoscope->zOrder(), 2);
    // A blink still running would show the mark again within this second.
    h.advance(1);
    EXPECT_FALSE(n().targetMark->isVisible());
    EXPECT_EQ(n().targetMark->runningActionCount(), 0);
}

TEST_F(MomCareTest, CreamLandsOnTheSoreSpotAndIsRubbedInInAboutEightyMoves) {
    startMomCare();
    h.down(at(n().creamClosed));
    EXPECT_FALSE(n().creamClosed->isVisible());
    EXPECT_TRUE(n().creamOpen->isVisible());
    EXPECT_EQ(n().creamOpen->tag(), 1);
    EXPECT_EQ(n().creamOpen->zOrder(), 3);
    // The mark moves to the sore spot for good.
    EXPECT_TRUE(near(n().targetMark->position(), momcare::kSoreSpotInBody));
    const Vec2 spot = at(n().creamBlob);

    h.move({200, 700});
    // The open tube is held 65 to the left of the finger and 65 above it: (200 - 65, 700 + 65) =
    // (135, 765).
    EXPECT_TRUE(near(n().creamOpen->position(), Vec2{135, 765}));
    EXPECT_FALSE(n().creamBlob->isVisible());
    h.clearRecords();
    h.move(creamFingerFor(spot));
    EXPECT_TRUE(n().creamBlob->isVisible());
    EXPECT_TRUE(st().creamApplied);
    EXPECT_TRUE(n().rubbingHand->isVisible());
    EXPECT_TRUE(mom->bar().frame()->isVisible());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/level 2_cream sound.mp3"});
    // The blob grows to 0.3 by itself as it lands; the rubbing below starts from that size.
    h.advance(0.3);
    EXPECT_FLOAT_EQ(n().creamBlob->scale(), 0.3f);
    h.up(spot);
    EXPECT_TRUE(n().creamClosed->isVisible());
    EXPECT_FALSE(n().creamOpen->isVisible());
    EXPECT_EQ(n().creamOpen->position(), st().creamHome);

    // The rub sound starts with any touch while the blob waits; the blob grows
    // only while the finger is on it.
    h.down({600, 900});
    EXPECT_TRUE(looping("sounds/soap.mp3"));
    h.move({600, 900});
    EXPECT_FLOAT_EQ(n().creamBlob->scale(), 0.3f);
    // Each move on the blob adds about 0.01 to its scale, so going from 0.3 to 1.1 takes about 80
    // moves. One move either way is allowed for float rounding, and the limit of 200 ends the loop
    // if the blob stops growing.
    int moves = 0;
    while (st().creamApplied && moves < 200) {
        h.move(spot);
        ++moves;
        // The move that finishes the rub also opens her eyes, so the closed eyelids are checked
        // only while the cream is still on.
        if (st().creamApplied) {
            EXPECT_EQ(n().eyelids->opacity(), 255);
        }
    }
    EXPECT_NEAR(moves, 80, 1);
    EXPECT_GE(n().creamBlob->scale(), 1.1f);
    // Finishing the rub locks the cream and unlocks the x-ray in the same step.
    EXPECT_FALSE(st().creamEnabled);
    EXPECT_TRUE(st().xrayEnabled);
    EXPECT_FALSE(n().rubbingHand->isVisible());
    EXPECT_FALSE(mom->bar().frame()->isVisible());
    EXPECT_FALSE(looping("sounds/soap.mp3"));
    EXPECT_EQ(h.effects().back(), kDone);
    EXPECT_EQ(n().eyelids->opacity(), 0);
    h.up(spot);
    // Rubbed in, the tube can no longer be taken.
    h.tap(at(n().creamClosed));
    EXPECT_EQ(n().creamOpen->tag(), 0);
}

TEST_F(MomCareTest, LiftingTheFingerMidRubKeepsTheBlobAndOpensHerEyes) {
    startMomCare();
    putCreamOn();
    const Vec2 spot = at(n().creamBlob);
    h.up(spot);
    h.down(spot);
    for (int i = 0; i < 20; ++i) h.move(spot);
    const float size = n().creamBlob->scale();
    EXPECT_TRUE(n().eyelids->isPaused());
    h.up(spot);
    EXPECT_FLOAT_EQ(n().creamBlob->scale(), size);
    EXPECT_FALSE(n().eyelids->isPaused());
    EXPECT_EQ(n().eyelids->opacity(), 0);
    EXPECT_FALSE(looping("sounds/soap.mp3"));
}

// Both touches land while the blob waits, and any such touch starts the rub sound. However many
// times it was started, none may still loop once both fingers are up.
TEST_F(MomCareTest, ASecondFingerOnTheWaitingBlobLeavesNoRubSoundBehind) {
    startMomCare();
    putCreamOn();
    const Vec2 spot = at(n().creamBlob);
    h.up(spot);
    h.down(spot, 1);
    h.down({600, 900}, 2);
    h.up({600, 900}, 2);
    h.up(spot, 1);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

enum class Up { Apple, Banana, Orange, Chooser, Dialogue };
// One thing to have open on the screen, and whether pressing the tray must then leave the tools
// where they are.
struct Gate {
    const char* name;
    Up up;
    bool toolsRest;
};
class ToolGateTest : public MomCareTest, public ::testing::WithParamInterface<Gate> {};

// The apple board and the dialogue keep the tools on the tray; the banana
// and orange boards and the chooser do not.
TEST_P(ToolGateTest, ToolsArePickedUpUnlessTheAppleBoardOrTheDialogueIsUp) {
    startMomCare();
    const Gate& g = GetParam();
    switch (g.up) {
        case Up::Apple: chooseFruit(Fruit::Apple); break;
        case Up::Banana: chooseFruit(Fruit::Banana); break;
        case Up::Orange: chooseFruit(Fruit::Orange); break;
        case Up::Chooser: openChooser(); break;
        // The dialogue comes up only through play: cream rubbed in, then the x-ray window carried
        // to the reveal. The wait covers the two seconds of blinking before the dialogue starts to
        // grow. The reveal also enables the cream again, so a tube that stays put below is held
        // back by the dialogue and not by a finished rub.
        case Up::Dialogue:
            creamAndRub();
            h.down(at(n().xrayTool));
            h.move(xrayFingerFor(st().revealPoint));
            h.up({0, 0});
            h.advance(2.5);
            ASSERT_GT(n().dialogue->scale(), 0);
            break;
    }
    // The in-hand tag sits on a different kind of node for each tool: the tray picture for the
    // towel, the carried tool for the stethoscope, the open tube for the cream.
    const engine::Sprite* inHand[] = {n().towelPanel, n().stethoscope, n().creamOpen};
    const Vec2 where[] = {at(n().towelPanel), at(n().stethoscopePanel), at(n().creamClosed)};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        h.down(where[i]);
        EXPECT_EQ(inHand[i]->tag(), g.toolsRest ? 0 : 1);
        // Lifting here puts the tool back, so the next one is tried with empty hands.
        h.up({320, 960});
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ToolGateTest,
                         ::testing::Values(Gate{"apple", Up::Apple, true}, Gate{"banana", Up::Banana, false},
                                           Gate{"orange", Up::Orange, false}, Gate{"chooser", Up::Chooser, false},
                                           Gate{"dialogue", Up::Dialogue, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
