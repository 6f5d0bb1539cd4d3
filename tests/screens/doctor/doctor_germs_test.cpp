// The germs mini-game: the magnifying glass, the board and its germs' jumps and
// walks, hits and the hair, the squish sounds that never repeat within three,
// the end of a game and the fresh board that follows.
#include <set>

#include "DoctorFixture.h"

namespace {

using doctortest::DoctorTest;
using engine::Sprite;
using engine::Vec2;

// Plays the germs game through simulated touches and checks the board's nodes, the state counters
// and the sounds. Dropping the glass on the mouth opens the board; hits then take germs out of the
// doc's array, fill the bar and leave burst sprites behind, and the ninth hit starts a timed
// closing that rebuilds the board. Germs move by themselves, so tests that need a certain hit
// place the germ at a fixed board point clear of the hair. Opening the board requires a cured
// baby, but the germs exist and move from the start, so the movement tests skip the cure.
constexpr Vec2 kAboveTheHair{260, 480};  // board space

class GermsTest : public DoctorTest {
protected:
    void startCured(int baby = 1) {
        startDoctor(baby);
        cure();
    }
    // Collects the board's children whose picture name begins with the prefix. The cast skips
    // children that are not sprites, and rfind with position 0 matches at the very start of the
    // name only.
    std::vector<Sprite*> boardSprites(const std::string& prefix) const {
        std::vector<Sprite*> out;
        for (engine::Node* c : n().germsBoard->children()) {
            auto* s = dynamic_cast<Sprite*>(c);
            if (s && s->pictureName().rfind(prefix, 0) == 0) out.push_back(s);
        }
        return out;
    }
    std::vector<std::string> killSounds() const {
        std::vector<std::string> out;
        for (const std::string& e : h.effects())
            if (e.find("germs_kill sound") != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(GermsTest, MagnifierWaitsForTheCure) {
    startDoctor();
    h.tap(doctor::kMagnifier);
    EXPECT_FALSE(n().magnifier->isVisible());
    EXPECT_TRUE(n().magnifierPanel->isVisible());
    EXPECT_FALSE(n().germyMouth->isVisible());
}

TEST_F(GermsTest, GlassShowsTheGermsInTheMouthAndGoesBackWhenDroppedElsewhere) {
    startCured();
    h.down(doctor::kMagnifier);
    EXPECT_TRUE(n().magnifier->isVisible());
    EXPECT_FALSE(n().magnifierPanel->isVisible());
    // The glass starts at 0.8 of its size and grows to 1 within a quarter of a second, so the size
    // is read once before and once after the wait.
    EXPECT_FLOAT_EQ(n().magnifier->scale(), 0.8f);
    EXPECT_EQ(n().magnifier->tag(), 1);
    EXPECT_EQ(n().magnifier->zOrder(), 5);
    EXPECT_TRUE(n().germyMouth->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());
    EXPECT_FALSE(rig().surprisedLips->isVisible());  // the glass shows the germs, not surprise
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().magnifier->scale(), 1);
    h.move({500, 500});
    // The held glass sits 50 points left of the finger and 50 above it.
    EXPECT_EQ(n().magnifier->position(), (Vec2{450, 550}));
    h.up({500, 500});
    EXPECT_EQ(n().magnifier->tag(), 0);
    EXPECT_FALSE(n().magnifier->isVisible());
    EXPECT_EQ(n().magnifier->position(), doctor::kMagnifier);
    EXPECT_TRUE(n().magnifierPanel->isVisible());
    EXPECT_FALSE(n().germyMouth->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    EXPECT_EQ(n().magnifier->zOrder(), 1);
}

TEST_F(GermsTest, GlassOnTheMouthOpensTheBoardAndShutsOutEverythingElse) {
    startCured();
    openBoard();
    EXPECT_EQ(n().magnifier->position(), st().mouthPoint);
    EXPECT_EQ(n().magnifier->tag(), 0);
    EXPECT_EQ(n().magnifier->zOrder(), 1);
    EXPECT_TRUE(n().magnifier->isVisible());
    EXPECT_TRUE(n().germyMouth->isVisible());  // the touch ended with the glass at rest
    // The game is disabled while its board is open, so the glass cannot start a second one; the
    // end of the game enables it again.
    EXPECT_FALSE(st().germGameEnabled);
    EXPECT_TRUE(n().dim->isVisible());
    EXPECT_FLOAT_EQ(n().germsBoard->scale(), 1);
    EXPECT_TRUE(n().germBar->isVisible());
    EXPECT_FLOAT_EQ(n().germBarFill->scaleY(), 0);
    EXPECT_EQ(looping(), std::vector<std::string>{"sounds/doctor care_mouth germs_twang jump.mp3"});

    // Picking up the glass has already played the tool sound. Without clearing it, the check that
    // no tool reacts would fail.
    h.clearRecords();
    for (Vec2 tool : {doctor::kThermometer, doctor::kTissue, doctor::kCreamTube, doctor::kColdTowel,
                      doctor::kSyrupPanel, doctor::kMagnifier, doctor::kHomeButton})
        h.tap(tool);
    EXPECT_EQ(h.screenName(), "CleaningScene");
    EXPECT_FALSE(played("sounds/tool_pick_up.mp3"));
    EXPECT_FLOAT_EQ(n().syrupGrid->scale(), 0);
}

TEST_F(GermsTest, BoardHoldsTheHairEightJumpingGermsAndTheWalker) {
    startDoctor();
    const auto& germs = doc->germs();
    ASSERT_EQ(germs.size(), 9u);
    // The tag is the germ's kind and also the number in its picture's name. Three jumping kinds
    // repeat over eight places, and the single walker, kind 4, comes last, which is why back()
    // finds it elsewhere.
    const int kinds[] = {1, 2, 3, 1, 2, 3, 1, 2, 4};
    for (size_t i = 0; i < germs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(germs[i]->tag(), kinds[i]);
        EXPECT_EQ(germs[i]->pictureName(),
                  "germsminigame/germs/level 5_mini game_germ" + std::to_string(kinds[i]) + ".png");
        EXPECT_EQ(germs[i]->parent(), n().germsBoard);
        EXPECT_EQ(germs[i]->zOrder(), 1);
    }
    EXPECT_EQ(n().hair->pictureName(), "germsminigame/JumpingInsect_hair.png");
    EXPECT_EQ(n().hair->position(), (Vec2{255.7f, 168.9f}));
    EXPECT_EQ(n().hair->zOrder(), 3);
    // Nine germs and the hair. The germs' order 1 against the hair's 3 is what lets them hide
    // behind it.
    EXPECT_EQ(n().germsBoard->children().size(), 10u);
    EXPECT_FLOAT_EQ(n().germsBoard->scale(), 0);
}

TEST_F(GermsTest, JumpingGermsRiseFromBehindTheHairAtRandomPlaces) {
    startDoctor();
    const Sprite* germ = doc->germs()[0].get();
    std::set<float> starts;
    float highest = 0;
    int shownTicks = 0;
    // 1800 ticks. A jump of 1.7 s is counted as 102 ticks below, so there are 60 ticks a second
    // and this watches 30 seconds.
    for (int tick = 0; tick < 30 * 60; ++tick) {
        h.ticks(1);
        const Vec2 p = germ->position();
        ASSERT_GE(p.x, 117.1f);
        // Starting places span 260.56 points from 117.1, so x stays between 117.1 and 377.66
        // during the whole run.
        ASSERT_LE(p.x, 117.1f + 260.56f);
        highest = std::max(highest, p.y);
        if (germ->isVisible()) ++shownTicks;
        else if (p.y == 155.2f) starts.insert(p.x);
    }
    EXPECT_NEAR(highest, 416.9f, 0.5f);  // a tick lands on the top and turns back within it
    // A germ waiting hidden at the bottom, y 155.2, is about to jump; the set keeps distinct x
    // values, so a place that never changed would leave a single entry.
    EXPECT_GE(starts.size(), 4u);
    EXPECT_GT(shownTicks, 3 * 102);  // 1.7 s a jump, at least three jumps
}

TEST_F(GermsTest, WalkerWalksFromSideToSideASecondEachWay) {
    startDoctor(1, 0);
    const Sprite* walker = doc->germs().back().get();
    // The counter goes up when a leg starts, not when it ends: it is 1 at once and 2 after the
    // first second.
    EXPECT_EQ(st().walkLegs, 1);
    h.advance(0.5);
    EXPECT_NEAR(walker->position().x, (106.0f + 416.5f) / 2, 6);
    h.advance(0.55);
    EXPECT_EQ(st().walkLegs, 2);
    // One leg covers 416.5 - 106 = 310.5 points in a second. At 1.05 s the walker is about 15
    // points back from the right end, near 401, and at 2.05 s about as far from the left, near
    // 121.
    EXPECT_GT(walker->position().x, 400);
    h.advance(1.0);
    EXPECT_LT(walker->position().x, 125);
    EXPECT_FLOAT_EQ(walker->position().y, 366.9f);
}

TEST_F(GermsTest, HitGermBurstsAndFillsTheBar) {
    startCured();
    openBoard();
    h.clearRecords();
    // Taken before the hit, which removes the germ from the array; the sprite itself is still read
    // afterwards while it shrinks.
    Sprite* germ = doc->germs()[2].get();
    hitGermAt(2, kAboveTheHair);
    EXPECT_EQ(doc->germs().size(), 8u);
    EXPECT_EQ(st().germsKilled, 1);
    EXPECT_FLOAT_EQ(n().germBarFill->scaleY(), 1.f / 9);
    EXPECT_EQ(killSounds().size(), 1u);
    // The burst does not come with the hit but follows once the germ has shrunk.
    EXPECT_TRUE(boardSprites("germsminigame/germsdie/").empty());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(germ->scale(), 0);
    const auto bursts = boardSprites("germsminigame/germsdie/");
    ASSERT_EQ(bursts.size(), 1u);
    // Index 2 holds a germ of kind 3, and the burst picture goes by kind.
    EXPECT_EQ(bursts[0]->pictureName(), "germsminigame/germsdie/germ3_die sprite.png");
    EXPECT_EQ(bursts[0]->position(), kAboveTheHair);
    EXPECT_FLOAT_EQ(bursts[0]->scale(), 1.25f);
    EXPECT_EQ(bursts[0]->zOrder(), 3);
    h.advance(0.6);
    EXPECT_EQ(bursts[0]->opacity(), 0);
    EXPECT_EQ(bursts[0]->parent(), n().germsBoard);  // stays until the board is rebuilt
}

TEST_F(GermsTest, TapsOverTheHairOrOnAClosedBoardHitNothing) {
    startCured();
    Sprite* germ = doc->germs()[0].get();
    // Without stopping its actions the germ would jump on and overwrite the position set here.
    germ->stopAllActions();
    germ->setPosition(kAboveTheHair);
    h.tap(onBoard(kAboveTheHair));  // the board is closed
    EXPECT_EQ(doc->germs().size(), 9u);
    openBoard();
    germ->setPosition(doctor::kHairOnBoard);
    // The germ lies exactly under the tap, so the hair alone must be what blocks the hit.
    h.tap(onBoard(doctor::kHairOnBoard));
    EXPECT_EQ(doc->germs().size(), 9u);
    EXPECT_EQ(st().germsKilled, 0);
}

TEST_F(GermsTest, OneTapHitsOnlyTheFirstGermInArrayOrderEvenAHiddenOne) {
    startCured();
    openBoard();
    for (size_t i : {3u, 5u}) {
        Sprite* g = doc->germs()[i].get();
        g->stopAllActions();
        g->setPosition(kAboveTheHair);
        g->setVisible(false);
    }
    // Both pointers are taken before the tap, because removing the fourth germ shifts the indices
    // of those behind it.
    Sprite* fourth = doc->germs()[3].get();
    Sprite* sixth = doc->germs()[5].get();
    h.tap(onBoard(kAboveTheHair));
    EXPECT_EQ(doc->germs().size(), 8u);
    EXPECT_EQ(std::find(doc->germs().begin(), doc->germs().end(), fourth), doc->germs().end());
    EXPECT_NE(std::find(doc->germs().begin(), doc->germs().end(), sixth), doc->germs().end());
}

// Whatever the host's random numbers, each cycle of three hits plays all three sounds.
class SquishTest : public GermsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SquishTest, EveryThreeHitsPlayTheThreeSquishSounds) {
    startCured();
    openBoard();
    // Fixes the host's random number for all six hits. The range ends matter most: with 1.0, a
    // plain scaling to three sounds would give index 3, one past the last.
    h.host().floatResult = GetParam();
    h.clearRecords();
    // Index 0 works every time, since each hit removes that germ and the next one moves up.
    for (int hit = 0; hit < 6; ++hit) hitGermAt(0, kAboveTheHair);
    const auto sounds = killSounds();
    ASSERT_EQ(sounds.size(), 6u);
    EXPECT_EQ(std::set<std::string>(sounds.begin(), sounds.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<std::string>(sounds.begin() + 3, sounds.end()).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(HostValues, SquishTest, ::testing::Values(0.0f, 0.3f, 0.5f, 0.77f, 1.0f));

TEST_F(GermsTest, NinthHitEndsTheGameAndAFreshBoardIsBuilt) {
    startCured();
    const int before = countNodes();
    openBoard();
    for (int hit = 0; hit < 8; ++hit) hitGermAt(0, kAboveTheHair);
    EXPECT_FLOAT_EQ(n().germsBoard->scale(), 1);
    // Longer than the half second between a winning hit and the end of the game, so a game ended
    // too early would show here.
    h.advance(0.6);
    EXPECT_FLOAT_EQ(n().germsBoard->scale(), 1);  // eight hits do not end it
    h.clearRecords();
    hitGermAt(0, kAboveTheHair);
    EXPECT_TRUE(doc->germs().empty());
    h.advance(0.45);
    EXPECT_TRUE(n().germBar->isVisible());
    // 0.45 s after the ninth hit the bar was still up; 0.55 s after it the game is over.
    h.advance(0.1);
    // The game ends half a second after the ninth hit.
    EXPECT_EQ(st().germsKilled, 0);
    EXPECT_FALSE(n().germBar->isVisible());
    EXPECT_FALSE(n().dim->isVisible());
    EXPECT_FALSE(n().germyMouth->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    EXPECT_TRUE(looping().empty());
    EXPECT_TRUE(st().germGameEnabled);
    h.advance(0.55);
    EXPECT_FLOAT_EQ(n().germsBoard->scale(), 0);
    EXPECT_TRUE(n().magnifier->isVisible());
    EXPECT_FALSE(n().magnifierPanel->isVisible());
    h.advance(0.7);
    // The glass is back, the baby happy, the board rebuilt and ready again.
    EXPECT_FALSE(n().magnifier->isVisible());
    EXPECT_EQ(n().magnifier->position(), doctor::kMagnifier);
    EXPECT_FLOAT_EQ(n().magnifier->scale(), 0.8f);
    EXPECT_TRUE(n().magnifierPanel->isVisible());
    EXPECT_EQ(h.effects().back(), "sounds/babyhappysound1.mp3");
    EXPECT_EQ(doc->germs().size(), 9u);
    EXPECT_TRUE(boardSprites("germsminigame/germsdie/").empty());
    EXPECT_EQ(n().germsBoard->children().size(), 10u);
    // Compared with the count from before the board was opened: the germs were replaced and the
    // bursts removed, with nothing left over.
    EXPECT_EQ(countNodes(), before);

    // And it plays again.
    openBoard();
    EXPECT_FLOAT_EQ(n().germsBoard->scale(), 1);
    hitGermAt(0, kAboveTheHair);
    EXPECT_EQ(st().germsKilled, 1);
}

TEST_F(GermsTest, BoardsRebuiltAgainAndAgainDoNotPileUpNodes) {
    startCured();
    const int before = countNodes();
    for (int game = 0; game < 5; ++game) {
        openBoard();
        ASSERT_FLOAT_EQ(n().germsBoard->scale(), 1);
        winGermsGame();
        EXPECT_TRUE(doc->germs().empty());
        // 0.5 + 1.2 = 1.7 s, so 1.8 s leaves a small margin for the rebuild to be done before the
        // nodes are counted.
        h.advance(1.8);  // the game ends 0.5 s after the last hit, the board is rebuilt 1.2 s later
        EXPECT_EQ(countNodes(), before) << "after game " << game + 1;
    }
}

}  // namespace
