// The cake game from choice to last bite: the board and its rows, bases,
// creams and candles, serving into the bite canvas (read back pixel by pixel),
// bites that cut the cake and smear the mouth, the tissue wish on the fifth,
// and a new cake replacing the served one.
#include "BirthdayFixture.h"

namespace {

using namespace birthdaytest;

// The two tests leave a gap: an alpha from 1 to 200 is neither opaque nor clear. A
// half-transparent edge therefore fails both checks, and sample points should lie well inside or
// well outside a shape.
bool opaque(engine::Color4B c) { return c.a > 200; }
bool clear(engine::Color4B c) { return c.a == 0; }

// Collects the candles planted on a cake, in child order. Only direct children are searched: the
// flame's picture name also contains "candle_", but the flame is a child of its candle and so is
// not counted.
std::vector<Sprite*> candlesOn(const Sprite* cake) {
    std::vector<Sprite*> out;
    for (engine::Node* child : cake->children()) {
        auto* s = dynamic_cast<Sprite*>(child);
        if (s && s->pictureName().find("candle_") != std::string::npos) out.push_back(s);
    }
    return out;
}

// Follows one press on the cake panel from the shrink on touch to the open board, then shows that
// the other tools ignore taps until the game is closed.
TEST_F(BirthdayTest, TheCakePanelOpensAFreshBoardOverTheDimmedScreenAndTheTableWaits) {
    throwParty();
    h.down(toolPoint(kCakePanel));
    EXPECT_FLOAT_EQ(tool(kCakePanel)->scale(), 0.8f);
    h.up(toolPoint(kCakePanel));
    // Until the balloons panel has been pressed, the cake panel comes back to its size.
    EXPECT_FLOAT_EQ(tool(kCakePanel)->scale(), 1.f);
    EXPECT_TRUE(bd->cakeGameOpen());
    EXPECT_TRUE(n().backdrop->isVisible());
    EXPECT_FALSE(n().cameraButton->isVisible());
    // The whole list is compared, so a second sound, or one left over from the party, would fail
    // as well.
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    EXPECT_EQ(st().currentCategory, kBases);
    for (int k = 0; k < kCakeKinds; ++k) {
        EXPECT_TRUE(n().baseIcons[static_cast<size_t>(k)]->isVisible());
        EXPECT_FALSE(n().creamIcons[static_cast<size_t>(k)]->isVisible());
        EXPECT_FALSE(n().candleIcons[static_cast<size_t>(k)]->isVisible());
    }
    // The cake's position is compared with the board's spot turned into world coordinates, not
    // with kCakeOnBoard itself, which is measured inside the board.
    EXPECT_TRUE(near(n().cake->position(), n().cakeBoard->convertToWorldSpace(kCakeOnBoard)));
    EXPECT_EQ(n().cake->pictureName(), "FirstBirthday/cakeminigame/base/1.png");

    // The balloons, glasses, hat and tissue wait while the game is open.
    h.clearRecords();
    // Silence alone would not prove that the taps were ignored, so the chooser, the tissue and the
    // hat panel's picture are checked too.
    for (Tool t : {kBalloonsPanel, kGlassesPanel, kHatPanel, kTissueBox}) h.tap(toolPoint(t));
    EXPECT_TRUE(h.effects().empty());
    EXPECT_TRUE(chooserClosed(kBalloonChooser));
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_EQ(tool(kHatPanel)->pictureName(), "FirstBirthday/panel_hat.png");
}

TEST_F(BirthdayTest, TheCategoryButtonsSwitchTheRowAndTheFourthTakesTheDecorationsOff) {
    throwParty();
    openCake();
    h.tap(cakeButton(kCandles));
    EXPECT_EQ(st().currentCategory, kCandles);
    EXPECT_TRUE(n().candleIcons[0]->isVisible());
    EXPECT_FALSE(n().baseIcons[0]->isVisible());
    h.tap(cakeButton(kCreams));
    EXPECT_TRUE(n().creamIcons[3]->isVisible());
    EXPECT_FALSE(n().candleIcons[3]->isVisible());
    // The cream row is showing, so the fourth icon means cream 4. The candle planted next switches
    // the row to candles, which is why that is the category expected after clearing.
    h.tap(cakeIcon(4));
    plantCandle(2, dropAreaMiddle());
    ASSERT_EQ(candlesOn(n().cake).size(), 1u);

    h.clearRecords();
    h.tap(cakeButton(kClearCake));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    // Clearing hides the cake's children and leaves them attached. Code that counts what is on the
    // cake must look at visibility, not just at the number of children.
    for (engine::Node* child : n().cake->children()) EXPECT_FALSE(child->isVisible());
    // The row and the cream stay chosen: the smear still takes cream 4's colour.
    EXPECT_EQ(st().currentCategory, kCandles);
    EXPECT_EQ(st().creamType, 4);
    h.tap(cakeOk());
    h.tap(onServedCake());
    EXPECT_EQ(n().mouthSmear->color(), (engine::Color3B{255, 105, 180}));
}

// The cream picture and its place expected on one base. The place differs per base: base 3 has its
// cream 10 higher than bases 2 and 4, and base 4 has it 10 further right.
struct CreamCase {
    int base;
    const char* picture;
    Vec2 at;
};

TEST_F(BirthdayTest, ACreamTakesItsBasesFolderAndANewBaseDropsCreamAndCandles) {
    throwParty();
    openCake();
    // Before any base: base 1's folder.
    chooseCream(3);
    EXPECT_EQ(n().cream->pictureName(), "FirstBirthday/cakeminigame/cream/1/3.png");
    EXPECT_TRUE(n().cream->isVisible());
    EXPECT_EQ(h.effects().back(), "sounds/NailParticles.mp3");
    plantCandle(1, dropAreaMiddle());

    const CreamCase cases[] = {{4, "FirstBirthday/cakeminigame/cream/4/2.png", {186.3f, 141.5f}},
                               {3, "FirstBirthday/cakeminigame/cream/3/2.png", {176.3f, 151.5f}},
                               {2, "FirstBirthday/cakeminigame/cream/2/2.png", {176.3f, 141.5f}}};
    for (const CreamCase& c : cases) {
        SCOPED_TRACE(c.base);
        // The first round has cream 3 and a candle to lose; the later rounds have the cream chosen
        // at the end of the round before.
        chooseBase(c.base);
        EXPECT_EQ(st().baseType, c.base);
        EXPECT_EQ(n().cake->pictureName(), kit::pic("FirstBirthday/cakeminigame/base/%d.png", c.base));
        // The pointer must be emptied along with the node, or the next cream choice would work on
        // a sprite that is no longer on the cake.
        EXPECT_EQ(n().cream, nullptr);
        EXPECT_TRUE(candlesOn(n().cake).empty());
        EXPECT_EQ(n().cake->children().size(), 1u);  // the drop area alone
        // Bases count from 1 and the array from 0, so base 4 uses entry 3. The drop area has to
        // follow the base, since it decides where a candle may be planted.
        const DropArea& area = kDropAreas[static_cast<size_t>(c.base - 1)];
        EXPECT_EQ(n().dropArea->position(), area.at);
        EXPECT_EQ(n().dropArea->contentSize(), area.size);
        chooseCream(2);
        EXPECT_EQ(n().cream->pictureName(), c.picture);
        EXPECT_EQ(n().cream->position(), c.at);
        // Cream lies at 0 and candles at 1, so a candle stays in front of the cream even when the
        // cream is chosen later.
        EXPECT_EQ(n().cream->zOrder(), 0);
    }
}

// One drag sprite serves all candles: it shows while the finger is down and hides on release. What
// stays on the cake is a separate sprite, made only when the release point is inside the drop
// area.
TEST_F(BirthdayTest, ACandleLetGoOnTheCakeStandsThereLitAndOneLetGoElsewhereIsGone) {
    throwParty();
    openCake();
    h.tap(cakeButton(kCandles));
    h.clearRecords();
    const Vec2 spot = dropAreaMiddle() + Vec2{40, -20};
    h.down(cakeIcon(3));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/birthday_candle pick up.mp3"});
    EXPECT_TRUE(n().draggedCandle->isVisible());
    // The tag carries the candle's number through the drag; the planted sprite's picture has to
    // match it.
    EXPECT_EQ(n().draggedCandle->tag(), 3);
    h.move(spot);
    EXPECT_TRUE(near(n().draggedCandle->position(), spot, 0.01f));
    h.up(spot);
    EXPECT_FALSE(n().draggedCandle->isVisible());
    const std::vector<Sprite*> planted = candlesOn(n().cake);
    ASSERT_EQ(planted.size(), 1u);
    Sprite* candle = planted[0];
    EXPECT_EQ(candle->pictureName(), "FirstBirthday/cakeminigame/candle/candle_3.png");
    // The candle's own position is relative to the cake, so it is turned back into design
    // coordinates before being compared with the finger. That detour explains the wider tolerance.
    EXPECT_TRUE(near(design(candle), spot, 0.05f));
    EXPECT_EQ(candle->zOrder(), 1);
    ASSERT_EQ(candle->children().size(), 1u);
    auto* flame = dynamic_cast<Sprite*>(candle->children()[0]);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->pictureName(), "FirstBirthday/cakeminigame/candle/candle_fire.png");
    EXPECT_EQ(flame->position(), (Vec2{candle->contentSize().width / 2, 75}));
    // Anchored at the middle of its foot, the flame shrinks and grows upward from the wick; with a
    // centred anchor its foot would lift off the candle.
    EXPECT_EQ(flame->anchor(), (Vec2{0.5f, 0}));
    h.advance(0.1);
    // One flicker lasts 0.2 s: down to 0.9 in the first half and back to 1 in the second.
    EXPECT_FLOAT_EQ(flame->scale(), 0.9f);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(flame->scale(), 1.f);

    // Off the cake: hidden, nothing planted.
    plantCandle(1, {560, 300});
    EXPECT_FALSE(n().draggedCandle->isVisible());
    EXPECT_EQ(candlesOn(n().cake).size(), 1u);
}

// Planting past the limit drops the oldest candles instead of refusing new ones, which keeps the
// node count bounded however long a child goes on.
TEST_F(BirthdayTest, CandlesPlantedOnAndOnKeepTheNewestThirty) {
    throwParty();
    openCake();
    const int nodes = countNodes();
    for (int i = 0; i < 40; ++i) plantCandle(1 + i % 4, dropAreaMiddle() + Vec2{static_cast<float>(i % 10) * 10 - 50, 0});
    EXPECT_EQ(bd->plantedCandles(), static_cast<int>(kMaxCandles));
    // Each candle brings its flame, so thirty candles add sixty nodes. A flame left behind when
    // its candle is dropped would show up here.
    EXPECT_EQ(countNodes(), nodes + 2 * static_cast<int>(kMaxCandles));
    // The last one planted is still there.
    EXPECT_EQ(candlesOn(n().cake).back()->pictureName(), "FirstBirthday/cakeminigame/candle/candle_4.png");
}

// Serving draws the cake into the canvas and gives up the cake node; from then on the cake exists
// only as pixels. That is why this test reads the canvas instead of looking for sprites.
TEST_F(BirthdayTest, ServingDrawsTheCakeOnTheTrayAndEachBiteCutsItAndSmearsTheMouth) {
    throwParty();
    openCake();
    plantCandle(2, dropAreaMiddle());
    EXPECT_TRUE(clear(canvasAt(onServedCake())));
    h.clearRecords();
    h.tap(cakeOk());
    EXPECT_EQ(h.effects().front(), "sounds/NailParticles.mp3");
    // Nothing may use the cake pointer between serving and the next opening of the board.
    EXPECT_EQ(n().cake, nullptr);
    EXPECT_FALSE(bd->cakeGameOpen());
    EXPECT_FALSE(n().backdrop->isVisible());
    EXPECT_TRUE(n().cameraButton->isVisible());
    EXPECT_TRUE(n().servedTray->isVisible());
    EXPECT_TRUE(n().tapToEat->isVisible());
    EXPECT_TRUE(n().partyParticles->isActive());
    EXPECT_TRUE(st().cakeReady);
    // The cake stands at half size on the tray; beside it the canvas is clear.
    EXPECT_TRUE(opaque(canvasAt(onServedCake())));
    // This point lies on the cake but away from the bite made below, so it can show both that the
    // cake was drawn and that the bite left the rest alone.
    EXPECT_TRUE(opaque(canvasAt(onServedCake(-70, -30))));
    EXPECT_TRUE(clear(canvasAt(onServedCake(-100))));
    EXPECT_TRUE(clear(canvasAt({312.8f, 600})));

    h.clearRecords();
    const Vec2 bite = onServedCake();
    h.tap(bite);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/birthday_cake bite.wav"});
    EXPECT_FALSE(n().tapToEat->isVisible());
    // The bite mark's shape is cut out of the cake; the rest stays.
    EXPECT_TRUE(clear(canvasAt(bite)));
    EXPECT_TRUE(clear(canvasAt(bite + Vec2{20, 0})));
    EXPECT_TRUE(opaque(canvasAt(onServedCake(-70, -30))));
    // The face changes with the next tick, not within the tap itself.
    h.ticks(1);
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());
    h.advance(0.4);
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    // One bite adds 50 to the smear's opacity. No cream was chosen for this cake, and the smear
    // takes the same orange as cream 1.
    EXPECT_EQ(n().mouthSmear->opacity(), 50);
    EXPECT_EQ(n().mouthSmear->color(), (engine::Color3B{255, 165, 0}));
    // A tap beside the eating area is no bite.
    h.tap({40, 300});
    EXPECT_EQ(n().mouthSmear->opacity(), 50);
}

// Runs the five bites once for each cream. The wish hangs on the smear reaching full strength, so
// the mouth has to be clean at the start for the fifth bite to be the one that brings it.
TEST_F(BirthdayTest, TheFifthBiteFromACleanMouthBringsTheTissueWishInTheCreamsColour) {
    const engine::Color3B colours[] = {{255, 165, 0}, {139, 69, 19}, {255, 255, 0}, {255, 105, 180}};
    for (int cream = 1; cream <= kCakeKinds; ++cream) {
        SCOPED_TRACE(cream);
        bd = nullptr;
        throwParty();
        serveCake(cream);
        EXPECT_EQ(n().mouthSmear->opacity(), 0);
        h.clearRecords();
        // Four bites at offsets -12, -4, 4 and 12 bring the smear to 4 x 50 = 200, one bite short
        // of the wish.
        for (int bite = 1; bite <= 4; ++bite) h.tap(onServedCake(static_cast<float>(bite * 8 - 20)));
        EXPECT_EQ(n().mouthSmear->opacity(), 200);
        EXPECT_FALSE(n().tissueWish->isVisible());
        EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 0);
        h.tap(onServedCake(30));
        EXPECT_EQ(n().mouthSmear->opacity(), kSmearFull);
        EXPECT_EQ(n().mouthSmear->color(), colours[cream - 1]);
        EXPECT_TRUE(n().tissueWish->isVisible());
        EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
        h.advance(0.8);
        EXPECT_EQ(bd->wishBubble().bubble()->scale(), 1.f);
        // Later bites bite, and change nothing else.
        h.tap(onServedCake(-30));
        // Four bites, the fifth and this one make six bite sounds, while the bubble's sound stays
        // at one: a mouth already full does not ask again.
        EXPECT_EQ(countPlayed("sounds/birthday_cake bite.wav"), 6);
        EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
        EXPECT_EQ(n().mouthSmear->opacity(), kSmearFull);
    }
}

TEST_F(BirthdayTest, AMouthWipedOnlyPartOfTheWayFillsUpToFullStrengthNeverPastIt) {
    throwParty();
    serveCake(2);
    // All five bites hit the same spot, which is already cut away after the first. Bites count by
    // where the tap lands, not by whether any cake is left there.
    for (int bite = 0; bite < 5; ++bite) h.tap(onServedCake());
    // Three strokes of the tissue over the mouth.
    const Vec2 mouth = design(n().mouthSmear);
    h.down(toolPoint(kTissueBox));
    // The finger is placed so that the tissue, drawn at an offset from it, lies on the mouth. Each
    // move shifts by 1 to make a stroke of its own.
    for (int i = 0; i < 3; ++i) h.move(mouth - kTissueHandOffset + Vec2{static_cast<float>(i), 0});
    h.up(mouth);
    EXPECT_EQ(n().mouthSmear->opacity(), 235);
    h.clearRecords();
    h.tap(onServedCake());
    // Adding a plain 50 to 235 would give 285, more than the 255 an opacity can hold, so the last
    // step must stop at full strength.
    EXPECT_EQ(n().mouthSmear->opacity(), kSmearFull);
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
    EXPECT_TRUE(n().tissueWish->isVisible());
}

TEST_F(BirthdayTest, ACakeServedWhileTheCakeWishShowsClosesItAndTheNextComesEightySecondsLater) {
    throwParty();
    // The party has already used up some time, so the wait is worked out from the clock: it ends 1
    // s after the first wish is due.
    h.advance(kFirstWishAfter + 1 - h.time());
    ASSERT_TRUE(n().cakeWish->isVisible());
    serveCake();
    EXPECT_FALSE(n().cakeWish->isVisible());
    h.advance(0.3);
    EXPECT_EQ(bd->wishBubble().bubble()->scale(), 0.f);
    h.clearRecords();
    // With the 0.3 s above this makes 79.8 s since serving, just short of the next wish; the 0.5 s
    // that follows carries it to 80.3 s.
    h.advance(79.5);
    EXPECT_FALSE(n().cakeWish->isVisible());
    h.advance(0.5);
    EXPECT_TRUE(n().cakeWish->isVisible());
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
    // A cake served with no wish showing schedules nothing.
    h.advance(1);
    serveCake();
    serveCake();
    EXPECT_FALSE(n().cakeWish->isVisible());
    h.clearRecords();
    h.advance(200);
    // Two cakes were served but only the first answered a wish. Had the second also started a
    // timer, the count would be 2.
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
}

// A cake served early and eaten while the cake wish shows: the fifth bite puts the tissue wish
// in the cake wish's place, and the cake wish still comes back 80 s later.
TEST_F(BirthdayTest, ACakeWishEatenAwayIsAnsweredAndTheNextComesEightySecondsLater) {
    throwParty();
    serveCake();
    h.tap(onServedCake(-20));
    h.tap(onServedCake(-10));
    // The two early bites leave the smear at 100, so three more during the cake wish make the
    // fifth.
    h.advance(kFirstWishAfter + 1 - h.time());
    ASSERT_TRUE(n().cakeWish->isVisible());
    // The next cake wish is counted from these bites, not from the wiping later, so the moment is
    // kept here.
    const double eaten = h.time();
    for (int bite = 0; bite < 3; ++bite) h.tap(onServedCake(static_cast<float>(bite * 10)));
    ASSERT_TRUE(n().tissueWish->isVisible());
    ASSERT_FALSE(n().cakeWish->isVisible());
    const Vec2 mouth = design(n().mouthSmear);
    h.down(toolPoint(kTissueBox));
    // Moving back and forth by 1 makes 51 separate strokes without leaving the mouth, enough to
    // wipe a full smear down to 0.
    for (int i = 0; i < 51; ++i) h.move(mouth - kTissueHandOffset + Vec2{static_cast<float>(i % 2), 0});
    h.up(mouth);
    ASSERT_EQ(n().mouthSmear->opacity(), 0);
    h.advance(0.3);
    EXPECT_EQ(bd->wishBubble().bubble()->scale(), 0.f);
    h.clearRecords();
    // Stops half a second before the wish is due; the next advance ends half a second after it, so
    // the time is pinned from both sides.
    h.advance(eaten + kFirstWishAfter - 0.5 - h.time());
    EXPECT_FALSE(n().cakeWish->isVisible());
    h.advance(1);
    EXPECT_TRUE(n().cakeWish->isVisible());
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
}

// The cake game opened again makes the smeared mouth clean: the tissue wish is answered with it.
TEST_F(BirthdayTest, OpeningTheCakeGameOverATissueWishAnswersIt) {
    throwParty();
    serveCake();
    for (int bite = 0; bite < 5; ++bite) h.tap(onServedCake(static_cast<float>(bite * 8 - 20)));
    ASSERT_TRUE(n().tissueWish->isVisible());
    h.advance(0.8);
    openCake();
    EXPECT_EQ(n().mouthSmear->opacity(), 0);
    EXPECT_FALSE(n().tissueWish->isVisible());
    // Time for the bubble to shrink back to 0 after it was answered.
    h.advance(0.3);
    EXPECT_EQ(bd->wishBubble().bubble()->scale(), 0.f);
    // A cake wish showing stays: only the tissue is answered by a clean mouth.
    h.tap(cakeOk());
    h.advance(kFirstWishAfter + 1 - h.time());
    ASSERT_TRUE(n().cakeWish->isVisible());
    openCake();
    // Opening the board does not count as giving the baby a cake; the cake wish is answered by
    // serving one.
    EXPECT_TRUE(n().cakeWish->isVisible());
}

TEST_F(BirthdayTest, ANewCakeReplacesTheServedOneAndCakesMadeAgainAndAgainLeaveNothingBehind) {
    throwParty();
    serveCake();
    h.tap(onServedCake());
    // Makes sure there is cake left at this point, so that finding it clear after the opening
    // really shows the canvas was wiped.
    ASSERT_TRUE(opaque(canvasAt(onServedCake(-70, -30))));
    openCake();
    EXPECT_TRUE(clear(canvasAt(onServedCake(-70, -30))));
    EXPECT_TRUE(n().servedTray->isVisible());
    EXPECT_EQ(n().mouthSmear->opacity(), 0);
    EXPECT_FALSE(st().cakeReady);
    h.tap(cakeOk());
    // Lets the actions started by serving run out before the counts are taken; otherwise the
    // baseline would include some that end on their own.
    h.advance(2);
    const int nodes = countNodes();
    const size_t actions = engine::Director::instance().actionManager().size();
    for (int i = 0; i < 12; ++i) {
        // Twelve rounds use each of the four creams three times.
        serveCake(1 + i % 4);
        h.tap(onServedCake());
        h.advance(1.5);
    }
    // The counts must be equal, not merely close: one node or action kept per cake would add
    // twelve by now.
    EXPECT_EQ(countNodes(), nodes);
    EXPECT_EQ(engine::Director::instance().actionManager().size(), actions);
}

// The chooser and the cake game must not be open together. Opening the board closes the chooser,
// and the camera button returns only when the cake game ends.
TEST_F(BirthdayTest, OpeningTheCakeGameShutsAChooserLeftOpen) {
    throwParty();
    openBalloons();
    ASSERT_TRUE(chooserOpen(kBalloonChooser));
    openCake();
    EXPECT_TRUE(chooserClosed(kBalloonChooser));
    // Its items no longer answer under the board, and the camera stays away.
    h.tap(chooserItem(kBalloonChooser, 2));
    EXPECT_TRUE(bd->placedBalloons().empty());
    EXPECT_FALSE(n().cameraButton->isVisible());
    h.tap(cakeOk());
    EXPECT_TRUE(n().cameraButton->isVisible());
}

}  // namespace
