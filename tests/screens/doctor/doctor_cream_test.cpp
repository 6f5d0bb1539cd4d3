// The rash cream on the three sore spots (creamed by the tube's tip, rubbed
// away with a finger, completed once) and the tissue for the runny nose.
#include "DoctorFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using doctortest::DoctorTest;
using engine::Sprite;
using engine::Vec2;

// Drives the doctor-care screen with simulated touches and reads back its nodes, its state and the
// recorded sounds. The cream tests start from a cured baby, because the tube does not react before
// the cure. Creaming a spot adds a blob to the screen, and finger moves over that blob then lower
// the opacity of blob and spot together and raise the shared bar, until the third healed spot
// closes the round. The tissue tests run on the plain fixture and need no cure; they depend on how
// far the drop under the nose has grown.
constexpr const char* kRub = "sounds/soap.mp3";

class CreamTest : public DoctorTest {
protected:
    void startCured() {
        startDoctor();
        cure();
    }
    // Finger position that puts the tube's tip on spot k. The tube is drawn away from the finger,
    // so touching the spot itself would miss; subtracting the tip's offset cancels that.
    Vec2 tipFingerFor(int k) const { return spot(k) - doctor::kTubeTip; }
    // The tube dragged so that its tip passes over the given spots, then put back.
    void creamSpots(std::initializer_list<int> spots) {
        // One touch covers all the spots in the order given, so that order also decides each
        // blob's index in creamBlobs().
        h.down(doctor::kCreamTube);
        for (int k : spots) h.move(tipFingerFor(k));
        h.up({600, 900});
        h.advance(0.15);  // the blobs have grown
    }
    // Only the moves count as strokes: after 50 of them the opacity is 255 - 50 * 5 = 5, so
    // neither the press nor the lift takes off anything.
    void rub(int k, int moves) {
        const Vec2 at = spot(k);
        h.down(at);
        for (int i = 0; i < moves; ++i) h.move(at);
        h.up(at);
    }
    // Spots are numbered from 1 as in spot(k), while the array starts at 0. Passing 0 would wrap
    // to a huge index.
    const Sprite* spotNode(int k) const { return n().spots[static_cast<size_t>(k - 1)]; }
};

TEST_F(CreamTest, TubeWaitsForTheFirstDoseOfSyrup) {
    startDoctor();
    h.tap(doctor::kCreamTube);
    EXPECT_TRUE(n().creamClosed->isVisible());
    EXPECT_FALSE(n().creamOpen->isVisible());
}

// Tag 1 marks the tube as held and tag 0 as at rest. While held it is also raised from order 3 to
// 5, so the release has to undo both.
TEST_F(CreamTest, PickedUpTubeOpensAndTheArrowsPointAtTheSpotsForTwoSeconds) {
    startCured();
    h.down(doctor::kCreamTube);
    EXPECT_FALSE(n().creamClosed->isVisible());
    EXPECT_TRUE(n().creamOpen->isVisible());
    EXPECT_EQ(n().creamOpen->tag(), 1);
    EXPECT_EQ(n().creamOpen->zOrder(), 5);
    EXPECT_TRUE(rig().surprisedLips->isVisible());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.ticks(1);
    for (const Sprite* arrow : n().spotArrows) EXPECT_EQ(arrow->opacity(), 255);
    h.advance(2.1);
    for (const Sprite* arrow : n().spotArrows) EXPECT_EQ(arrow->opacity(), 0);
    h.move({300, 300});
    // The tube hangs 50 points left of the finger and 50 above it: 300 - 50 = 250 and 300 + 50 =
    // 350.
    EXPECT_EQ(n().creamOpen->position(), (Vec2{250, 350}));
    h.up({300, 300});
    EXPECT_EQ(n().creamOpen->tag(), 0);
    EXPECT_TRUE(n().creamClosed->isVisible());
    EXPECT_FALSE(n().creamOpen->isVisible());
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    EXPECT_EQ(n().creamOpen->zOrder(), 3);
    h.ticks(1);
    EXPECT_EQ(n().creamOpen->position(), doctor::kCreamTube);
}

TEST_F(CreamTest, OnlyTheTubesTipCreamsASpotAndEachSpotOnce) {
    startCured();
    h.down(doctor::kCreamTube);
    h.move(spot(1));  // the finger itself on the spot: the tip is 100 points higher
    EXPECT_TRUE(doc->creamBlobs().empty());
    h.move(tipFingerFor(1));
    ASSERT_EQ(doc->creamBlobs().size(), 1u);
    // The raw pointer is still read after a second blob is added. That works because the list
    // holds pointers to the blobs, so its growth does not move the sprites.
    const Sprite* blob = doc->creamBlobs()[0].get();
    EXPECT_EQ(blob->pictureName(), "cleaningscene/rashcream/rash cream_ splash.png");
    EXPECT_EQ(blob->parent(), doc);
    EXPECT_EQ(blob->position(), spot(1));
    EXPECT_EQ(blob->zOrder(), 0);
    // Creaming alone already takes the spot from 255 to 250, before any rubbing.
    EXPECT_EQ(spotNode(1)->opacity(), 250);
    EXPECT_FALSE(n().spotArrows[0]->isVisible());
    EXPECT_TRUE(doc->bar().frame()->isVisible());
    EXPECT_FLOAT_EQ(doc->bar().progress(), 0);
    EXPECT_TRUE(st().creamApplied);
    EXPECT_EQ(countPlayed("sounds/level 2_cream sound.mp3"), 1);
    // Passing over the same spot again must not stack a second blob on it.
    h.move(tipFingerFor(1));
    EXPECT_EQ(doc->creamBlobs().size(), 1u);
    h.move(tipFingerFor(2));
    ASSERT_EQ(doc->creamBlobs().size(), 2u);
    EXPECT_EQ(doc->creamBlobs()[1]->zOrder(), 1);
    h.up({600, 900});
    h.advance(0.2);
    EXPECT_FLOAT_EQ(blob->scale(), 1);
}

// Spot 2 is creamed first on purpose, so creamBlobs()[0] is its blob and the hand's parent. The
// hand exists from then on but stays hidden until the third application.
TEST_F(CreamTest, RubbingHandComesWithTheThirdSpotAndFadesWithTheSecondBlob) {
    startCured();
    creamSpots({2});
    ASSERT_NE(st().rubbingHand, nullptr);
    EXPECT_EQ(st().rubbingHand->parent(), doc->creamBlobs()[0].get());
    EXPECT_GE(st().rubbingHand->position().x, 80);  // rubbing to and fro from (80, -40)
    EXPECT_LE(st().rubbingHand->position().x, 130);
    EXPECT_FLOAT_EQ(st().rubbingHand->position().y, -40);
    EXPECT_FALSE(st().rubbingHand->isVisible());
    creamSpots({1});
    EXPECT_FALSE(st().rubbingHand->isVisible());
    creamSpots({3});
    EXPECT_TRUE(st().rubbingHand->isVisible());
    EXPECT_EQ(st().creamApplications, 3);
    rub(2, 10);
    // Ten strokes bring the blob to 255 - 50 = 205, and the hand has to show the same value.
    EXPECT_EQ(st().rubbingHand->opacity(), doc->creamBlobs()[0]->opacity());
    EXPECT_LT(st().rubbingHand->opacity(), 255);
}

TEST_F(CreamTest, RubbingFadesEachSpotInFiftyOneStrokesAndHealsTheBabyOnce) {
    startCured();
    creamSpots({1, 2, 3});
    h.clearRecords();
    rub(1, 50);
    EXPECT_EQ(spotNode(1)->opacity(), 5);
    EXPECT_EQ(doc->creamBlobs()[0]->opacity(), 5);
    // The bar's full length is three spots of 255, so 765. Fifty strokes of 5 give 250 / 765,
    // about 0.327.
    EXPECT_NEAR(doc->bar().progress(), 250.f / 765, 1e-5);
    EXPECT_EQ(st().healedSpots, 0);
    rub(1, 5);  // healed at the 51st stroke; a healed spot takes no more
    EXPECT_EQ(spotNode(1)->opacity(), 0);
    EXPECT_EQ(st().healedSpots, 1);
    // Of the 55 strokes made, 51 count: 51 * 5 = 255. Had the last four counted too, the sum would
    // be 275 and the bar would run ahead of the healing.
    EXPECT_EQ(st().rubProgress, 51 * 5);
    EXPECT_TRUE(n().sparkle->isActive());
    EXPECT_EQ(n().sparkle->position(), spot(1));
    EXPECT_EQ(countPlayed("sounds/NailParticles.mp3"), 1);
    rub(2, 51);
    EXPECT_FALSE(st().creamDone);
    // Clears the sounds of the first two spots, so the events examined below belong to the third
    // one alone.
    h.clearRecords();
    rub(3, 51);
    EXPECT_TRUE(st().creamDone);
    EXPECT_FALSE(st().creamApplied);
    // Completion sets the counter back to 0, so creamDone, not healedSpots, tells that all three
    // are healed.
    EXPECT_EQ(st().healedSpots, 0);
    EXPECT_FLOAT_EQ(doc->bar().progress(), 1);
    EXPECT_FALSE(doc->bar().frame()->isVisible());
    EXPECT_TRUE(n().popBurst->isActive());
    // The rubbing is silenced first, so the happy sound and the chime are still heard.
    const auto& events = h.audio().events();
    // Looks for the first stop-all and collects just the effects played after it. An effect
    // started before that point would have been cut off, so its mere presence in the record would
    // prove nothing.
    const auto stopAll = std::find_if(events.begin(), events.end(),
                                      [](const auto& e) { return e.op == engine::RecordingAudio::Op::StopAll; });
    ASSERT_NE(stopAll, events.end());
    std::vector<std::string> after;
    for (auto it = stopAll; it != events.end(); ++it)
        if (it->op == engine::RecordingAudio::Op::PlayEffect) after.push_back(it->file);
    EXPECT_EQ(after, (std::vector<std::string>{"sounds/babyhappysound1.mp3", "sounds/NailParticles.mp3"}));
    h.ticks(1);
    EXPECT_TRUE(rig().happyFace->isVisible());

    // Done once: the tube still works but nothing reacts.
    h.clearRecords();
    creamSpots({1, 2, 3});
    rub(3, 5);
    EXPECT_EQ(doc->creamBlobs().size(), 3u);
    EXPECT_FALSE(played("sounds/babyhappysound2.mp3"));
    EXPECT_FALSE(played(kRub));
    // The last spot's sparkle dies away: left on, it would look like a new rash.
    h.advance(3);
    EXPECT_FALSE(n().sparkle->isActive());
}

TEST_F(CreamTest, RubbingWithoutCreamUnderTheFingerDoesNothing) {
    startCured();
    creamSpots({1});
    rub(2, 10);
    EXPECT_EQ(spotNode(2)->opacity(), 255);
    EXPECT_EQ(st().rubProgress, 0);
}

// Where a rubbed-away blob overlaps another spot, it neither comes back nor heals that spot.
TEST_F(CreamTest, RubbedAwayBlobOverAnotherSpotStaysGone) {
    startCured();
    creamSpots({1, 2});
    rub(1, 51);
    ASSERT_EQ(doc->creamBlobs()[0]->opacity(), 0);
    // Moved by hand to force the overlap: both blobs now lie under the finger at spot 2, but the
    // first has already faded to 0.
    doc->creamBlobs()[0]->setPosition(spot(2));
    rub(2, 2);
    EXPECT_EQ(doc->creamBlobs()[0]->opacity(), 0);
    EXPECT_EQ(spotNode(2)->opacity(), 245);  // rubbed twice by its own blob (255, 250, 245)
    EXPECT_EQ(doc->creamBlobs()[1]->opacity(), 245);
    EXPECT_EQ(st().healedSpots, 1);
}

TEST_F(CreamTest, RubSoundLoopsWhileAFingerIsOnACreamedSpot) {
    startCured();
    creamSpots({1});
    h.down(spot(1));
    // The loop starts with the press, before any move is made.
    EXPECT_EQ(looping(), std::vector<std::string>{kRub});
    h.up(spot(1));
    EXPECT_TRUE(looping().empty());
    // A tap off the spots plays nothing.
    h.tap({600, 600});
    EXPECT_EQ(countPlayed(kRub), 1);
}

TEST_F(CreamTest, SecondFingerOnASpotLeavesNoRubSoundBehind) {
    startCured();
    creamSpots({1});
    h.down(spot(1), 1);
    h.down(spot(1), 2);
    h.up(spot(1), 2);
    h.up(spot(1), 1);
    // Each finger's press starts its own loop, so two plays are expected and both must have ended
    // once the two fingers are up.
    EXPECT_EQ(countPlayed(kRub), 2);
    EXPECT_TRUE(looping().empty());
}

TEST_F(CreamTest, ReleasingTheDropperHidesTheBarWhileRubbingStillCounts) {
    startCured();
    creamSpots({1});
    chooseFlavour(2);
    // Letting go of the dropper away from the mouth hides the bar, although the cream round is
    // still open.
    drag(doctor::kSyrupPanel, {500, 500});
    EXPECT_FALSE(doc->bar().fill()->isVisible());
    rub(1, 10);
    // Ten strokes give 50 / 765, about 0.065: progress goes on being counted behind the hidden
    // bar.
    EXPECT_NEAR(doc->bar().progress(), 50.f / 765, 1e-5);
    EXPECT_FALSE(doc->bar().fill()->isVisible());
}

// --- tissue ------------------------------------------------------------------

TEST_F(DoctorTest, TissuePassesOverTheNoseUntilTheDropHasGrown) {
    startDoctor();
    // The finger position that lays the tissue over the nose, worked out from the tissue's own
    // grip.
    const Vec2 finger = fingerFor(doctor::kRunnyNose, doctor::kTissueGrip);
    h.down(doctor::kTissue);
    EXPECT_TRUE(n().tissue->isVisible());
    EXPECT_TRUE(n().tissueBoxEmpty->isVisible());
    EXPECT_FALSE(n().tissueBoxFull->isVisible());
    EXPECT_EQ(n().tissue->zOrder(), 5);
    EXPECT_TRUE(doc->isSick());
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    h.move(finger);
    EXPECT_EQ(n().tissue->tag(), 1);  // the nose has not run yet
    h.up(finger);
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_EQ(n().tissue->position(), doctor::kTissue);
    EXPECT_TRUE(n().tissueBoxFull->isVisible());
    EXPECT_FALSE(n().tissueBoxEmpty->isVisible());
    EXPECT_EQ(n().tissue->zOrder(), 1);
}

TEST_F(DoctorTest, TissueWipesTheNoseWhichRunsAgainEightSecondsLater) {
    // The later start matters: the drop must have reached full size, or the tissue would pass over
    // the nose without wiping.
    startDoctor(4, 8.3);
    ASSERT_FLOAT_EQ(n().runnyNose->scale(), 1);
    const Vec2 finger = fingerFor(doctor::kRunnyNose, doctor::kTissueGrip);
    h.down(doctor::kTissue);
    h.move(finger);
    // The wipe itself ends the hold, while the finger is still down. The later move and lift must
    // therefore leave the tissue to its own animation.
    EXPECT_EQ(n().tissue->tag(), 0);
    EXPECT_EQ(n().tissue->position(), doctor::kWipeAt);
    EXPECT_EQ(n().tissue->zOrder(), 1);
    EXPECT_FLOAT_EQ(n().runnyNose->scale(), 0);
    EXPECT_EQ(h.effects().back(), "sounds/doctor care_nose blow.mp3");
    h.move({100, 100});  // no longer following the finger
    h.up({100, 100});
    EXPECT_TRUE(n().tissue->isVisible());
    h.advance(1.35);
    EXPECT_GT(n().tissue->position().x, doctor::kWipeAt.x + 100);  // thrown away to the right
    h.advance(0.3);
    EXPECT_FALSE(n().tissue->isVisible());
    EXPECT_EQ(n().tissue->position(), doctor::kTissue);
    EXPECT_TRUE(n().tissueBoxFull->isVisible());
    EXPECT_FALSE(n().tissueBoxEmpty->isVisible());
    // The waits add up to 1.35 + 0.3 + 6.2 = 7.85 s with a dry nose, and 8.25 s after the next
    // one, which brackets the eight seconds.
    h.advance(6.2);
    EXPECT_FLOAT_EQ(n().runnyNose->scale(), 0);
    h.advance(0.4);
    EXPECT_FLOAT_EQ(n().runnyNose->scale(), 1);
    EXPECT_FALSE(played("sounds/babyhappysound2.mp3"));
    // Wiping is a side play: the baby's wish is still the thermometer.
    EXPECT_TRUE(n().wishThermometer->isVisible());
}

}  // namespace
