// The party items: balloons blown from their chooser, carried, floating or
// popped; the choosers' arrows; glasses and hats carried onto the baby and
// chosen; and the tissue wiping the smear.
#include "BirthdayFixture.h"

namespace {

using namespace birthdaytest;
using Op = engine::RecordingAudio::Op;

// --- balloons ----------------------------------------------------------------

TEST_F(BirthdayTest, TheBalloonsPanelOpensItsChooserShutsTheOthersAndStaysPressed) {
    throwParty();
    // Press and release are split because the sound and the hiding of the camera button belong to
    // the press itself; the choosers are looked at only after the release and a quarter of a
    // second for the panel to unfold.
    h.down(toolPoint(kBalloonsPanel));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    EXPECT_FALSE(n().cameraButton->isVisible());
    h.up(toolPoint(kBalloonsPanel));
    h.advance(0.25);
    EXPECT_TRUE(chooserOpen(kBalloonChooser));
    EXPECT_TRUE(chooserClosed(kGlassesChooser));
    EXPECT_TRUE(chooserClosed(kHatChooser));
    // Once pressed it keeps its smaller size, and so does the cake panel from then on.
    EXPECT_FLOAT_EQ(tool(kBalloonsPanel)->scale(), 0.8f);
    // The balloon chooser is shut first, so the cake panel is opened from the plain party.
    h.tap(chooserOk(kBalloonChooser));
    openCake();
    EXPECT_FLOAT_EQ(tool(kCakePanel)->scale(), 0.8f);
}

// One way of letting a balloon go: how far the finger travels from the chooser's icon before it
// lifts, and whether the balloon pops there or stays afloat.
struct LetGo {
    Vec2 by;
    bool pops;
};

// The two axes are judged apart and without their sign. {150, 0} pops although it went far, as y
// never moved; {-120, 9.5} pops for half a point on y; {10, 10} is just enough, and {-60, -150}
// floats as well as a carry to the right would.
TEST_F(BirthdayTest, ABalloonFloatsOnlyWhenCarriedTenPointsOrMoreOnBothAxesAndPopsOtherwise) {
    const LetGo cases[] = {{{0, 0}, true},   {{150, 0}, true},  {{0, -150}, true},
                           {{9, 80}, true},  {{-120, 9.5f}, true}, {{10, 10}, false},
                           {{-200, 60}, false}, {{-60, -150}, false}};
    throwParty();
    openBalloons();
    for (const LetGo& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
        // Records are emptied for each case, so the first effect below is this balloon's blowing
        // and the count of one pop is not added to by earlier cases.
        h.clearRecords();
        const Vec2 from = chooserItem(kBalloonChooser, 3);
        // Balloons left floating by earlier cases stay in the list, so sizes are compared with the
        // count taken just before the press and not with zero.
        const size_t before = bd->placedBalloons().size();
        h.down(from);
        ASSERT_EQ(bd->placedBalloons().size(), before + 1);
        // The reference keeps the sprite alive after a pop has taken it off the screen; without
        // it, reading its parent below could touch freed memory.
        engine::RefPtr<Sprite> balloon = bd->placedBalloons().back();
        EXPECT_EQ(balloon->pictureName(), "FirstBirthday/baloons/balloon_03.png");
        EXPECT_EQ(balloon->tag(), 3);
        EXPECT_FLOAT_EQ(balloon->scale(), 0.4f);
        EXPECT_EQ(balloon->opacity(), kHeldBalloon);
        EXPECT_EQ(h.effects().front(), "sounds/birthday_balloon_blow1.mp3");
        h.move(from + c.by);
        // A held balloon rides at a fixed offset from the finger, so the burst checked further
        // down is expected at the finger's point and not at the balloon's own position.
        EXPECT_TRUE(near(balloon->position(), from + c.by + kBalloonHandOffset, 0.01f));
        h.up(from + c.by);
        if (c.pops) {
            EXPECT_EQ(balloon->parent(), nullptr);
            EXPECT_EQ(bd->placedBalloons().size(), before);
            EXPECT_EQ(countPlayed("sounds/birthday_balloons_pop1.mp3"), 1);
            EXPECT_TRUE(near(n().blowParticles->position(), from + c.by, 0.01f));
            EXPECT_TRUE(n().blowParticles->isActive());
            EXPECT_EQ(n().blowParticles->startColor(), (engine::Color4F{0, 1, 0, 1}));
        } else {
            EXPECT_EQ(balloon->parent(), bd);
            EXPECT_EQ(balloon->opacity(), 255);
            EXPECT_EQ(balloon->zOrder(), 1);
            // The bob is measured from where the balloon was let go: 20 points up in the first
            // second, back down to the same place in the next.
            const Vec2 at = balloon->position();
            h.advance(1.0);
            EXPECT_TRUE(near(balloon->position(), at + Vec2{0, 20}, 0.01f));
            h.advance(1.0);
            EXPECT_TRUE(near(balloon->position(), at, 0.01f));
        }
        h.advance(1.0);
    }
}

TEST_F(BirthdayTest, ABalloonCarriedAndLetGoEarlyFinishesGrowingAndAPoppedOneStopsItsBlowing) {
    throwParty();
    openBalloons();
    // Carried more than ten points on both axes, this one floats. It is let go before it has
    // grown, and the release must not cut the growth short: full size is due within 0.55 s.
    Sprite* balloon = blowBalloon(2, {-150, 80});
    ASSERT_NE(balloon, nullptr);
    EXPECT_LT(balloon->scale(), 1.f);
    h.advance(0.55);
    EXPECT_FLOAT_EQ(balloon->scale(), 1.f);

    // Clearing the events drops the first balloon's blowing, so the ids gathered below belong to
    // the second balloon, which pops because it is not carried at all.
    h.audio().clearEvents();
    blowBalloon(4, {0, 0});
    // Both ids start at 0, so if neither event came they would still be equal; the check that the
    // blow is not 0 rules out that empty match.
    engine::EffectId blow = 0, stopped = 0;
    for (const auto& e : h.audio().events()) {
        if (e.op == Op::PlayEffect && e.file == "sounds/birthday_balloon_blow1.mp3") blow = e.id;
        if (e.op == Op::StopEffect) stopped = e.id;
    }
    EXPECT_NE(blow, 0u);
    EXPECT_EQ(stopped, blow);
}

TEST_F(BirthdayTest, TheNewestBalloonUnderTheFingerIsTakenAndAFloatingOneCanBeMovedAgain) {
    throwParty();
    openBalloons();
    Sprite* first = blowBalloon(1, {-200, 100});
    Sprite* second = blowBalloon(5, {-190, 110});
    // Both balloons get time to reach full size, so that the point chosen next, 5 points off the
    // first one's centre on each axis, lies on both.
    h.advance(0.6);
    const Vec2 both = first->position() + Vec2{5, 5};
    h.down(both);
    EXPECT_EQ(second->opacity(), kHeldBalloon);
    EXPECT_EQ(first->opacity(), 255);
    h.move(both + Vec2{-100, -100});
    h.up(both + Vec2{-100, -100});
    EXPECT_EQ(second->opacity(), 255);
    // The balloon follows the finger at the hand offset, wherever on it the touch began. The
    // finger ends at (-100, -100) from the start and the balloon hangs (-25, 75) from it, which
    // gives (-125, -25).
    EXPECT_TRUE(near(second->position(), both + Vec2{-125, -25}, 0.01f));
    // It bobs once, however often it was let go.
    EXPECT_EQ(second->runningActionCount(), 1);
}

// Past the limit, each new balloon pushes the oldest out of the placed list at once, but its
// sprite stays in the tree while it rises. The list and the node count therefore shrink at
// different times, and both are checked.
TEST_F(BirthdayTest, BalloonsBlownOnAndOnLetTheOldestFloatAway) {
    throwParty();
    openBalloons();
    const int nodes = countNodes();
    // Held by reference, so balloons that have left the tree can still be asked for their parent
    // and height.
    std::vector<engine::RefPtr<Sprite>> blown;
    for (int i = 0; i < 25; ++i) {
        // Balloons 1 to 5 are taken in turn, each aimed 20 points further left: i = 7 blows
        // balloon 3 with x at -140. Both distances stay above ten points, so none pops.
        blown.emplace_back(blowBalloon(1 + i % 5, {-100 - static_cast<float>(i % 5) * 20, 100}));
        h.advance(0.6);
    }
    EXPECT_EQ(bd->placedBalloons().size(), kMaxBalloons);
    // The list runs from oldest to newest, so its front is the first of the last kMaxBalloons
    // blown; the one just before it is the latest to have been sent away.
    EXPECT_EQ(bd->placedBalloons().front().get(), blown[25 - kMaxBalloons].get());
    // The last to leave rises out of sight, then leaves the tree.
    Sprite* leaving = blown[25 - kMaxBalloons - 1].get();
    EXPECT_NE(leaving->parent(), nullptr);
    h.advance(3.1);
    EXPECT_EQ(leaving->parent(), nullptr);
    EXPECT_GT(leaving->position().y, 960);
    // A kept balloon costs one node and a departed one costs none, which is what keeps the tree
    // from growing with long play.
    EXPECT_EQ(countNodes(), nodes + static_cast<int>(kMaxBalloons));
}

// What sets one chooser's arrows apart from another's, so that the same steps can be run on all
// three strips.
struct ArrowCase {
    ChooserKind kind;
    bool bottomLowers;  // the bottom arrow moves the strip's container down
    // When true, a press made while a step is still running is dropped, sound and all; when false,
    // both presses count and their steps add up.
    bool oneStepAtATime;
};

TEST_F(BirthdayTest, TheChooserArrowsScrollTheirStripsWithinItsEnds) {
    const ArrowCase cases[] = {{kBalloonChooser, true, true}, {kGlassesChooser, true, true}, {kHatChooser, false, false}};
    throwParty();
    // As an open chooser would, the camera goes: its button lies under the top arrow.
    n().cameraButton->setVisible(false);
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const BirthdayChooser ch = chooser(c.kind);
        // The panel is unfolded by setting its scale directly, without going through its tool, and
        // is folded again at the end of the pass so it does not lie over the next chooser.
        ch.panel->setScale(1);
        engine::Node* container = ch.strip->container();
        const Vec2 lower = h.centreOf(c.bottomLowers ? ch.bottomArrow : ch.topArrow);
        const Vec2 raise = h.centreOf(c.bottomLowers ? ch.topArrow : ch.bottomArrow);
        // A step is 150 points and the strip runs from -500 to 0. From -200 one step lowers it to
        // -350 and two bring it to -500, so the end position tells whether the second tap counted.
        container->setPosition(0, -200);
        h.clearRecords();
        h.tap(lower);
        h.tap(lower);  // while the first step runs
        EXPECT_EQ(countPlayed("sounds/tool_pick_up.mp3"), c.oneStepAtATime ? 1 : 2);
        h.advance(0.55);
        EXPECT_FLOAT_EQ(container->position().y, c.oneStepAtATime ? -350.f : -500.f);
        // At the lower end a press only sounds.
        container->setPosition(0, -500);
        h.tap(lower);
        h.advance(0.55);
        EXPECT_FLOAT_EQ(container->position().y, -500.f);
        h.tap(raise);
        h.advance(0.55);
        EXPECT_FLOAT_EQ(container->position().y, -350.f);
        // At the upper end, 0, a raising press must leave the strip where it is.
        container->setPosition(0, 0);
        h.tap(raise);
        h.advance(0.55);
        EXPECT_FLOAT_EQ(container->position().y, 0.f);
        ch.panel->setScale(1, 0);
    }
}

// --- glasses and hats -----------------------------------------------------------

TEST_F(BirthdayTest, TheGlassesPanelCarriedOntoTheFaceOpensTheGlassesChooser) {
    throwParty();
    // The balloon chooser is opened first to show when it shuts: a carry that falls short leaves
    // it open, one that reaches the face closes it.
    openBalloons();
    // The point is taken while the panel is at rest, and it serves for both carries because the
    // panel goes back to the same place after the first.
    const Vec2 panel = toolPoint(kGlassesPanel);
    h.clearRecords();
    h.down(panel);
    Sprite* carried = tool(kGlassesPanel);
    EXPECT_EQ(carried->pictureName(), "FirstBirthday/birthday glasses/birthday glasses_4.png");
    EXPECT_EQ(carried->tag(), 1);
    EXPECT_EQ(carried->zOrder(), 3);
    EXPECT_FLOAT_EQ(carried->scale(), 0.6f);
    EXPECT_TRUE(n().glassesDropHint->isVisible());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    // Let go short of the face: the panel is back.
    h.move({200, 300});
    h.up({200, 300});
    EXPECT_EQ(tool(kGlassesPanel)->pictureName(), "FirstBirthday/panel_birthday glasses.png");
    EXPECT_EQ(tool(kGlassesPanel)->position(), kToolPlaces[kGlassesPanel]);
    EXPECT_FALSE(n().glassesDropHint->isVisible());
    EXPECT_TRUE(chooserOpen(kBalloonChooser));

    h.down(panel);
    // A carried thing sits at the finger plus the drag offset, so the offset is taken off to bring
    // the glasses themselves onto the face. Arrival alone sets the panel back and closes the other
    // chooser, while the finger is still down.
    h.move(design(n().headGlasses) - kDragOffset);
    EXPECT_EQ(tool(kGlassesPanel)->pictureName(), "FirstBirthday/panel_birthday glasses.png");
    EXPECT_EQ(tool(kGlassesPanel)->zOrder(), 2);
    EXPECT_FALSE(n().glassesDropHint->isVisible());
    EXPECT_TRUE(chooserClosed(kBalloonChooser));
    EXPECT_FALSE(n().cameraButton->isVisible());
    // Lifted far from the face on purpose: once the face was reached, where the finger lets go no
    // longer matters.
    h.up({0, 0});
    h.advance(0.25);
    EXPECT_TRUE(chooserOpen(kGlassesChooser));
}

// Two items are put on in turn for each baby, so the second round finds a pair and a hat to
// replace. The head's new pieces are set in place at the drop but stay hidden until the carried
// ones have flown there; only then do they count as worn and the old ones go.
TEST_F(BirthdayTest, GlassesAndHatsDroppedAnywhereLandOnTheBabyAndReplaceTheOldOnesAsTheyLand) {
    for (int baby = 1; baby <= 4; ++baby) {
        SCOPED_TRACE(baby);
        bd = nullptr;
        throwParty(baby);
        for (int item : {3, 5}) {
            SCOPED_TRACE(item);
            // The old pieces are held by reference so that, after their removal, their missing
            // parent can still be read.
            const engine::RefPtr<Sprite> oldGlasses = n().wornGlasses;
            const engine::RefPtr<Sprite> oldHat = n().wornHat;
            h.clearRecords();
            // One chooser open at a time: they share their place.
            chooser(kGlassesChooser).panel->setScale(1);
            const Vec2 glassesIcon = chooserItem(kGlassesChooser, item);
            h.down(glassesIcon);
            const engine::RefPtr<Sprite> carried = n().draggedGlasses;
            EXPECT_EQ(carried->pictureName(), kit::pic(kGlasses, item));
            EXPECT_EQ(carried->zOrder(), 5);
            h.move({120, 260});
            EXPECT_TRUE(near(carried->position(), Vec2{120, 260} + kDragOffset, 0.01f));
            h.up({120, 260});
            chooser(kGlassesChooser).panel->setScale(1, 0);
            chooser(kHatChooser).panel->setScale(1);
            const Vec2 hatIcon = chooserItem(kHatChooser, item);
            h.down(hatIcon);
            EXPECT_FLOAT_EQ(n().draggedHat->scale(), item == kSmallHat ? 1.f : kHatScale);
            h.up({500, 200});
            chooser(kHatChooser).panel->setScale(1, 0);

            Sprite* glasses = n().headGlasses;
            Sprite* hat = n().headHat;
            // Items count from 1 and the baby's places from 0, so item 3 uses the place at index
            // 2.
            EXPECT_EQ(glasses->position(), babyParty(baby).glasses[static_cast<size_t>(item - 1)]);
            EXPECT_EQ(hat->position(), babyParty(baby).hats[static_cast<size_t>(item - 1)]);
            EXPECT_FLOAT_EQ(hat->scale(), item == kSmallHat ? 1.f : kHatScale);
            EXPECT_FALSE(glasses->isVisible());
            // Until the new ones land the old ones stay on.
            EXPECT_TRUE(!oldGlasses || oldGlasses->isVisible());
            EXPECT_TRUE(!oldHat || oldHat->isVisible());
            // The carried pair arrives and hides within this half second; the pair on the head is
            // looked for only after one more tick.
            h.advance(0.5);
            EXPECT_TRUE(near(carried->position(), design(glasses), 0.01f));
            EXPECT_FALSE(carried->isVisible());
            h.ticks(1);
            EXPECT_TRUE(glasses->isVisible());
            EXPECT_TRUE(hat->isVisible());
            EXPECT_EQ(n().wornGlasses, glasses);
            EXPECT_EQ(n().wornHat, hat);
            EXPECT_TRUE(!oldGlasses || !oldGlasses->parent());
            // One sound for the glasses and one for the hat, as each lands.
            EXPECT_EQ(countPlayed("sounds/birthday_put on.mp3"), 2);
            h.advance(0.3);
            // The baby reacts: the head or the body moves.
            EXPECT_GT(rig().head->runningActionCount() + rig().body->runningActionCount(), 0);
            h.advance(1.5);
        }
    }
}

TEST_F(BirthdayTest, TheHatPanelCarriedOntoTheHeadOpensTheHatChooserAndRestsWhereItIsPutBack) {
    throwParty();
    h.down(toolPoint(kHatPanel));
    EXPECT_EQ(tool(kHatPanel)->pictureName(), "FirstBirthday/birthdayhats/birthday hat_1.png");
    // Unlike the glasses panel, which returns to its first place, the hat panel moves to its used
    // place at the press and is still there once it has its own picture back.
    EXPECT_EQ(tool(kHatPanel)->position(), kHatPanelUsed);
    EXPECT_TRUE(n().hatDropHint->isVisible());
    h.move(design(n().headHat) - kDragOffset);
    EXPECT_EQ(tool(kHatPanel)->pictureName(), "FirstBirthday/panel_hat.png");
    EXPECT_EQ(tool(kHatPanel)->position(), kHatPanelUsed);
    EXPECT_FALSE(n().hatDropHint->isVisible());
    h.up({0, 0});
    h.advance(0.25);
    EXPECT_TRUE(chooserOpen(kHatChooser));
    EXPECT_FALSE(n().cameraButton->isVisible());
    h.clearRecords();
    h.tap(chooserOk(kHatChooser));
    // The sounds and the camera button come with the tap itself; the panel takes up to a quarter
    // of a second more to fold.
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/task complete task.mp3", "sounds/NailParticles.mp3"}));
    EXPECT_TRUE(n().cameraButton->isVisible());
    h.advance(0.25);
    EXPECT_TRUE(chooserClosed(kHatChooser));
}

// --- the tissue -------------------------------------------------------------------

TEST_F(BirthdayTest, TheTissueWipesTheSmearAMoveAtATimeAndACleanMouthSendsItOff) {
    throwParty();
    serveCake(4);
    // The fifth bite is the one that brings up the tissue wish, which the rest of this test relies
    // on.
    for (int bite = 0; bite < 5; ++bite) h.tap(onServedCake());
    ASSERT_TRUE(n().tissueWish->isVisible());
    h.clearRecords();
    h.down(toolPoint(kTissueBox));
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/towel.mp3"});
    EXPECT_TRUE(n().tissue->isVisible());
    EXPECT_TRUE(n().emptyTissueBox->isVisible());
    EXPECT_FALSE(tool(kTissueBox)->isVisible());
    // The tissue hangs at an offset from the finger, so the finger aims off the mouth by that much
    // to lay the tissue on it.
    const Vec2 over = design(n().mouthSmear) - kTissueHandOffset;
    h.move({100, 300});  // away from the mouth: nothing wiped
    EXPECT_EQ(n().mouthSmear->opacity(), kSmearFull);
    // Wiping goes by the number of moves, not by distance: 49 leave an opacity of 5 and the
    // fiftieth clears it, even though it repeats the point of the last one here (48 % 3 is 0).
    for (int i = 0; i < 49; ++i) h.move(over + Vec2{static_cast<float>(i % 3), 0});
    EXPECT_EQ(n().mouthSmear->opacity(), 5);
    EXPECT_TRUE(n().tissueWish->isVisible());
    h.move(over);
    EXPECT_EQ(n().mouthSmear->opacity(), 0);
    EXPECT_FALSE(n().tissueWish->isVisible());
    // The towel's loop ends as the mouth comes clean, with the finger still down; the release
    // further on must not start or repeat anything.
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/towel.mp3", "sounds/task complete task.mp3",
                                                     "sounds/babyhappysound2.mp3"}));
    // A tag of 0 marks a tissue that is not in the hand. It waits at this spot, then hides as the
    // full box returns, and is back home about a second later.
    EXPECT_EQ(n().tissue->tag(), 0);
    EXPECT_EQ(n().tissue->position(), kTissueWipedAt);
    h.up(over);
    h.advance(0.3);
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_TRUE(tool(kTissueBox)->isVisible());
    EXPECT_FALSE(n().emptyTissueBox->isVisible());
    h.advance(1);
    EXPECT_TRUE(near(n().tissue->position(), kTissueHome, 0.01f));

    // A clean mouth is not wiped again.
    h.clearRecords();
    h.down(toolPoint(kTissueBox));
    for (int i = 0; i < 5; ++i) h.move(over);
    h.up(over);
    // The towel still sounds for the pick-up, but the reward sounds do not come again, and letting
    // go ends the loop.
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/towel.mp3"});
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_FALSE(n().tissue->isVisible());
}

TEST_F(BirthdayTest, ABalloonPoppedOverTheTissueBoxLeavesNothingInTheHand) {
    throwParty();
    openBalloons();
    // A balloon floated over the tissue box.
    const Vec2 from = chooserItem(kBalloonChooser, 1);
    // The hand offset is taken off so that the balloon, not the finger, ends over the box.
    const Vec2 to = toolPoint(kTissueBox) - kBalloonHandOffset;
    h.down(from);
    h.move(to);
    h.up(to);
    h.tap(chooserOk(kBalloonChooser));
    h.advance(0.6);
    ASSERT_TRUE(kit::hits(bd->placedBalloons().back(), toolPoint(kTissueBox)));
    // One tap takes the balloon and the tissue; the balloon pops.
    h.tap(toolPoint(kTissueBox));
    EXPECT_TRUE(bd->placedBalloons().empty());
    EXPECT_EQ(n().tissue->tag(), 0);
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_TRUE(tool(kTissueBox)->isVisible());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

}  // namespace
