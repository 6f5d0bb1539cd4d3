// The wish cycle of Sleep time: the nine wishes in order with the host's
// random numbers, the 5 s gaps, what the lamp does to wishes, and the ninth
// wish bringing the crying and the milk back.
#include <deque>

#include "CareFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using caretest::CareTest;
using engine::Vec2;

// A host whose random numbers come from a list, in order (then 0).
class ListHost final : public engine::HostBridge {
public:
    explicit ListHost(std::deque<float> values) : values_(std::move(values)) {}
    bool callStaticVoid(std::string_view, std::string_view, std::string_view, std::span<const std::string>) override {
        return true;
    }
    std::optional<float> callStaticFloat(std::string_view, std::string_view method, std::string_view) override {
        if (method != "getRandomZerotoOne") return std::nullopt;
        ++draws;
        if (values_.empty()) return 0.f;
        const float v = values_.front();
        values_.pop_front();
        return v;
    }
    int draws = 0;

private:
    std::deque<float> values_;
};

class WishTest : public CareTest {
protected:
    void TearDown() override { engine::setHostBridge(&h.host()); }
    void useHost(ListHost& host) { engine::setHostBridge(&host); }
};

TEST_F(WishTest, NineWishesInTheirOrderWithTheHostsDraws) {
    startCare();
    feed();
    // Draws for wishes 2, 3, 5, 6 and 7: (integer part of 99 u) mod 3 picks toy, blanket, pacifier.
    ListHost host({0.0f, 0.05f, 0.03f, 0.5f, 0.34f});
    useHost(host);
    EXPECT_EQ(care->wishCount(), 1);
    std::vector<std::string> shown{wishShown()};
    for (int i = 0; i < 8; ++i) {
        care->ShowRandomThinking();
        shown.push_back(wishShown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"tissue", "toy", "blanket", "diaper", "pacifier", "blanket", "toy",
                                               "diaper", "milk"}));
    EXPECT_EQ(host.draws, 5);
    EXPECT_EQ(care->wishCount(), 0);
    // Until the milk is drunk (then the tissue follows) no other wish covers it.
    care->ShowRandomThinking();
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_EQ(care->wishCount(), 0);
}

TEST_F(WishTest, EachWishGrowsTheBubbleFromNothingWithThePopSound) {
    startCare();
    feed();
    h.clearRecords();
    care->ShowRandomThinking();
    const engine::Sprite* bubble = care->wishBubble().bubble();
    EXPECT_FLOAT_EQ(bubble->scale(), 0);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/bubleblow.mp3"});
    h.advance(0.35);
    EXPECT_GT(bubble->scale(), 0.3f);
    EXPECT_LT(bubble->scale(), 0.7f);
    h.advance(0.4);
    EXPECT_FLOAT_EQ(bubble->scale(), 1);
}

TEST_F(WishTest, ADiaperWishDirtiesTheDiaperAndTheBabyIsSadUntilItIsChanged) {
    startCare();
    feed();
    for (int i = 0; i < 3; ++i) care->ShowRandomThinking();
    ASSERT_EQ(wishShown(), "diaper");
    EXPECT_TRUE(n().diaperSmell->isActive());
    EXPECT_TRUE(n().dirtyDiaper->isVisible());
    EXPECT_EQ(n().dirtyDiaper->opacity(), 0);
    EXPECT_TRUE(n().sadLips->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());
    h.advance(0.55);
    EXPECT_EQ(n().dirtyDiaper->opacity(), 255);
    // No happy reaction while the diaper is dirty.
    h.clearRecords();
    tapBlanket();
    EXPECT_FALSE(played("sounds/babyhappysound1.mp3") || played("sounds/babyhappysound2.mp3"));
    EXPECT_FALSE(rig().happyFace->isVisible());
}

TEST_F(WishTest, AHappyReactionUnderWayDoesNotBringTheNormalLipsBackBesideTheSadOnes) {
    startCare();
    feed();
    h.advance(2);
    tapBlanket();  // a happy reaction: the normal lips come back 1.5 s later
    h.ticks(1);
    ASSERT_TRUE(rig().happyFace->isVisible());
    care->ShowRandomThinking();
    care->ShowRandomThinking();
    care->ShowRandomThinking();
    ASSERT_EQ(wishShown(), "diaper");
    h.advance(2);
    EXPECT_FALSE(rig().normalLips->isVisible());
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(n().sadLips->isVisible());
}

TEST_F(WishTest, TheNinthWishBringsTheCryingAndANewMilkPanelEvenWithADirtyDiaper) {
    startCare();
    feed();
    for (int i = 0; i < 7; ++i) care->ShowRandomThinking();
    ASSERT_EQ(wishShown(), "diaper");
    const engine::Sprite* oldPanel = mp().panel;
    h.clearRecords();
    care->ShowRandomThinking();
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_EQ(care->wishCount(), 0);
    EXPECT_NE(mp().panel, oldPanel);
    EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
    EXPECT_TRUE(steps().milkPending && steps().powderStep);
    EXPECT_TRUE(st().feederEnabled);
    EXPECT_FALSE(st().toysEnabled || st().tissueEnabled || st().pacifierEnabled || st().diaperEnabled ||
                 st().blanketEnabled);
    EXPECT_TRUE(st().lampReady);
    EXPECT_TRUE(n().tears.left->isVisible() && n().tears.right->isVisible());
    EXPECT_TRUE(rig().surprisedLips->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible() || rig().happyFace->isVisible());
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    EXPECT_EQ(rig().eyelids->runningActionCount(), 0);
    EXPECT_FALSE(n().pacifierInMouth->isVisible());
    // The diaper stays dirty; the sounds stop and the crying starts again.
    EXPECT_TRUE(n().dirtyDiaper->isVisible());
    const auto effects = h.effects();
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back(), "sounds/baby_cry.mp3");
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
}

TEST_F(WishTest, TheNextWishComesFiveSecondsAfterAToolAnsweredIt) {
    startCare();
    feed();
    ASSERT_EQ(wishShown(), "tissue");
    h.host().floatResult = 0.4f;  // 39 mod 3 = 0: the toy
    h.advance(1.6);               // the happy reaction is over
    wipe();
    EXPECT_EQ(wishShown(), "");
    EXPECT_NEAR(care->wishBubble().bubble()->scale(), 1, 1e-6);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(care->wishBubble().bubble()->scale(), 0);
    h.advance(4.6);
    EXPECT_EQ(care->wishCount(), 1);
    h.advance(0.2);
    EXPECT_EQ(care->wishCount(), 2);
    EXPECT_EQ(wishShown(), "toy");
}

TEST_F(WishTest, AWishFallingDueWithTheLampOffIsLostAndTheLampOnBringsOne) {
    startCare();
    feed();
    h.advance(1.6);
    wipe();  // the next wish is due in 5 s
    h.advance(1);
    tapLamp();
    ASSERT_TRUE(n().lightOff->isVisible());
    h.advance(5);
    EXPECT_EQ(care->wishCount(), 1);
    EXPECT_EQ(wishShown(), "");
    tapLamp();
    EXPECT_FALSE(n().lightOff->isVisible());
    h.advance(4.9);
    EXPECT_EQ(care->wishCount(), 1);
    h.advance(0.2);
    EXPECT_EQ(care->wishCount(), 2);
}

TEST_F(WishTest, FlickingTheLampBringsOneWishFiveSecondsAfterTheLastSwitchOn) {
    startCare();
    feed();
    h.advance(1.6);
    for (int i = 0; i < 3; ++i) {
        tapLamp();
        tapLamp();
        h.advance(1);
    }
    h.advance(3.9);
    EXPECT_EQ(care->wishCount(), 1);
    h.advance(0.2);
    EXPECT_EQ(care->wishCount(), 2);
    h.advance(10);
    EXPECT_EQ(care->wishCount(), 2);
}

// From the ninth wish until the drink ends only the milk can be given: a wish
// falling due meanwhile (a tool's, the lamp's) is lost, so the bubble keeps the
// milk, the baby cries on, and the drink ends with the tissue wish.
TEST_F(WishTest, AWishFallingDueWhileTheBabyWaitsForMilkIsLost) {
    startCare();
    feed();
    for (int i = 0; i < 7; ++i) care->ShowRandomThinking();
    wipe();  // a wish follows the wiping in 5 s, after the ninth
    h.advance(1);
    care->ShowRandomThinking();
    ASSERT_EQ(wishShown(), "milk");
    tapLamp();
    tapLamp();  // switched on while the baby cries
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
    h.advance(5.1);
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_EQ(care->wishCount(), 0);
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});

    makeMilk();
    tapLamp();
    tapLamp();  // its wish falls during the drink
    h.advance(3);
    feederToMouth();
    h.advance(3.1);
    EXPECT_EQ(wishShown(), "tissue");
    EXPECT_EQ(care->wishCount(), 1);
    EXPECT_FALSE(n().tears.left->isVisible());
}

TEST_F(WishTest, TheDrinkingsEndShowsTheTissueAtOnceAndEnablesEveryTool) {
    startCare();
    makeMilk();
    feederToMouth();
    h.advance(2.9);
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_FALSE(st().lampReady);
    h.advance(0.2);
    EXPECT_EQ(wishShown(), "tissue");
    EXPECT_EQ(care->wishCount(), 1);
    EXPECT_TRUE(st().feederEnabled && st().toysEnabled && st().tissueEnabled && st().pacifierEnabled &&
                st().diaperEnabled && st().blanketEnabled && st().lampReady);
    EXPECT_FALSE(steps().milkPending);
}

}  // namespace
