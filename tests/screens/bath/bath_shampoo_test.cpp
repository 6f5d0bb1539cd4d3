// Shampoo: the bottle's pick-up, pouring and return, rubbing the hair into
// foam per baby, and the lather sound.
#include "BathFixture.h"

namespace {

using bathtest::BathTest;
using engine::Vec2;

// The two pictures tell the bottle's state, and counting both finds a bottle left behind or lost
// when one is swapped for the other.
constexpr const char* kClosed = "BathScene/tools/shampoo bottle.png";
constexpr const char* kOpen = "BathScene/tools/shampoo bottle_open.png";

class ShampooTest : public BathTest {
protected:
    // The spot is fixed on the body, so it is turned into screen space at each call; the screen
    // must have been started first.
    Vec2 shampooSpot() const { return onBody(bath::kShampooOnHairInBody); }
    size_t bottles() const { return h.findAllByPicture(kClosed).size() + h.findAllByPicture(kOpen).size(); }
    // Needs the bottle on the table. The wait of 1.1 s covers the one-second pour and return, so
    // the hair is ready to rub and the bottle can be taken again.
    void pour() {
        drag(bath::kShampooBottle, fingerFor(shampooSpot()));
        h.advance(1.1);
    }
};

TEST_F(ShampooTest, BottleOpensInHandPoursOnTheHairAndIsBackOnTheTableAfterOneSecond) {
    startBath();
    h.down(bath::kShampooBottle);
    EXPECT_EQ(h.effects().front(), "sounds/tool_pick_up.mp3");
    // Kept to show that the same sprite goes from hand to pouring. Once the bottle is back on the
    // table the checks read the node afresh instead.
    const engine::Sprite* open = n().shampooBottle;
    EXPECT_EQ(open->pictureName(), kOpen);
    EXPECT_EQ(open->position(), bath::kShampooBottle);
    EXPECT_EQ(open->zOrder(), 3);
    // The tag is 1 only while the bottle is in hand; it drops to 0 as soon as the pour begins.
    EXPECT_EQ(open->tag(), 1);
    EXPECT_EQ(bottles(), 1u);
    EXPECT_TRUE(rig().surprisedLips->isVisible());

    // The clock is read before the move because reaching the hair, not lifting the finger, starts
    // the pour.
    const double t0 = h.time();
    h.move(fingerFor(shampooSpot()));
    EXPECT_EQ(n().shampooBottle, open);
    EXPECT_EQ(open->tag(), 0);
    EXPECT_EQ(open->position(), bath::kShampooPouring);
    EXPECT_FALSE(st().bottleReady);
    // The shampoo is opaque at once but at scale 0, and grows to full size during the pour.
    EXPECT_EQ(n().shampooOnHair->opacity(), 255);
    EXPECT_FLOAT_EQ(n().shampooOnHair->scale(), 0);
    h.up(fingerFor(shampooSpot()));  // nothing to put back: the bottle pours on its own
    EXPECT_EQ(n().shampooBottle, open);

    h.advance(0.5);
    EXPECT_FLOAT_EQ(open->rotation(), -90);
    // A little past the half second, so that the sound due at the end of the tilt is on record.
    h.advance(0.1);
    const auto effects = h.timedEffects();
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().file, "sounds/level 2_cream sound.mp3");
    EXPECT_NEAR(effects.back().time - t0, 0.5, 1.5 / 60);
    h.advance(0.5);
    EXPECT_TRUE(st().bottleReady);
    EXPECT_EQ(n().shampooBottle->pictureName(), kClosed);
    EXPECT_EQ(n().shampooBottle->position(), bath::kShampooBottle);
    EXPECT_FLOAT_EQ(n().shampooBottle->rotation(), 0);
    EXPECT_EQ(bottles(), 1u);
    EXPECT_FLOAT_EQ(n().shampooOnHair->scale(), 1);
    EXPECT_TRUE(rig().normalLips->isVisible());
    EXPECT_FALSE(rig().surprisedLips->isVisible());
}

TEST_F(ShampooTest, BottleReleasedAwayFromTheHairGoesBackClosed) {
    startBath();
    drag(bath::kShampooBottle, {400, 300}, 3);
    EXPECT_TRUE(st().bottleReady);
    EXPECT_EQ(n().shampooBottle->pictureName(), kClosed);
    EXPECT_EQ(n().shampooBottle->position(), bath::kShampooBottle);
    EXPECT_EQ(n().shampooBottle->tag(), 0);
    EXPECT_EQ(bottles(), 1u);
    EXPECT_TRUE(rig().normalLips->isVisible());
    // The shampoo was never poured, so the hair has nothing to lather.
    EXPECT_EQ(n().shampooOnHair->opacity(), 0);
}

struct HairCase {
    int baby;
    bool tuft;
};
class HairZoneTest : public ShampooTest, public ::testing::WithParamInterface<HairCase> {};

TEST_P(HairZoneTest, RubbingTheHairWorksTheShampooIntoFoamWhereTheBabyHasHair) {
    startBath(GetParam().baby);
    const Vec2 crown = hairCrown();
    // Worked out for every baby, so that those without a tuft are rubbed in the same place and
    // must give no foam.
    const Vec2 tuft = onBody(bath::kHairTuft.centre);
    // Nothing to rub before the shampoo is poured.
    drag({600, 900}, crown, 5);
    EXPECT_TRUE(bath->soapBubbles().empty());

    pour();
    drag({600, 900}, tuft, 5);
    EXPECT_EQ(bath->soapBubbles().size(), GetParam().tuft ? 5u : 0u);
    drag({600, 900}, crown, 10);
    const size_t made = (GetParam().tuft ? 5u : 0u) + 10u;
    EXPECT_EQ(bath->soapBubbles().size(), made);
    // Each bubble of foam costs the shampoo one step of opacity: 15 bubbles leave 240 with a tuft,
    // 10 leave 245 without.
    EXPECT_EQ(static_cast<size_t>(n().shampooOnHair->opacity()), 255u - made);
    EXPECT_EQ(bath->soapBubbles().back()->position(), crown);
    EXPECT_EQ(st().soapBubbleCount, 0);  // shampoo foam is not the soap's

    // 255 rubs in all take the shampoo in completely.
    drag({600, 900}, crown, 300);
    // The drag asks for 300 rubs, but foam ends when the opacity reaches 0, so the total stops at
    // 255 for every baby.
    EXPECT_EQ(n().shampooOnHair->opacity(), 0);
    EXPECT_EQ(bath->soapBubbles().size(), 255u);
}

INSTANTIATE_TEST_SUITE_P(Babies, HairZoneTest,
                         ::testing::Values(HairCase{1, false}, HairCase{2, true}, HairCase{3, true},
                                           HairCase{4, false}));

TEST_F(ShampooTest, TouchOnShampooedHairLathersWithItsSoundUntilTheFingerLifts) {
    startBath();
    h.down(hairCrown());
    // Before the pour, touching the hair starts nothing.
    EXPECT_FALSE(st().lathering);
    h.up(hairCrown());

    pour();
    h.clearRecords();
    h.down(hairCrown());
    EXPECT_TRUE(st().lathering);
    // The sound's id is kept while lathering so that lifting the finger can stop that loop.
    EXPECT_NE(st().latherSound, 0u);
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/soap.mp3"});
    h.move(hairCrown());
    h.up(hairCrown());
    EXPECT_FALSE(st().lathering);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

// Foam from pour after pour shares the soap's cap, while the shampoo still rubs in.
TEST_F(ShampooTest, ShampooFoamStopsGrowingAtTheLatherCap) {
    startBath();
    for (int i = 0; i < 2; ++i) {
        // Pouring again brings the opacity back to 255, enough for another 255 rubs.
        pour();
        drag({600, 900}, hairCrown(), 255);
        EXPECT_EQ(n().shampooOnHair->opacity(), 0);
    }
    // The first round makes 255 bubbles and the second only 46 more, up to 301; its other 209 rubs
    // just fade the shampoo.
    EXPECT_EQ(bath->soapBubbles().size(), 301u);
    // Rubbing with the soap adds none either, as both kinds of foam fill the same list.
    soapAt(onBody(bath::kSoapZone4.centre), 5);
    EXPECT_EQ(bath->soapBubbles().size(), 301u);
}

}  // namespace
