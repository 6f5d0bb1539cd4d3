// Brushing the teeth, the brush/glass turn and the drink-and-spit timeline.
#include <map>
#include <string_view>

#include "BathFixture.h"

namespace {

using bathtest::BathTest;
using engine::Vec2;

constexpr const char* kBrushSound = "sounds/baby bath_brush teeth.mp3";

int foamAt(const support::ScreenHarness& h, const BathScene* bath, Vec2 p) {
    int count = 0;
    for (const engine::Sprite* s : h.findAllByPicture("BathScene/bubble.png")) {
        const bool lather = std::any_of(bath->soapBubbles().begin(), bath->soapBubbles().end(),
                                        [s](const auto& b) { return b.get() == s; });
        if (!lather && s->parent() == bath && (s->position() - p).length() < 0.01f) ++count;
    }
    return count;
}

TEST_F(BathTest, BrushShowsTheTeethAndEveryStrokeOnTheDirtFoamsAndCleans) {
    startBath();
    h.down(at(n().toothbrush));
    EXPECT_FALSE(n().toothbrush->isVisible());
    EXPECT_TRUE(n().brushInHand->isVisible());
    EXPECT_EQ(n().brushInHand->tag(), 1);
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_TRUE(n().teethDirt->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());
    EXPECT_EQ(h.effects(), std::vector<std::string>{kBrushSound});
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{kBrushSound});

    const Vec2 teeth = teethDirt();
    const Vec2 stroke = fingerForBrushTip(teeth);
    h.move(stroke);
    EXPECT_NEAR(n().brushInHand->position().x, stroke.x - 37.5f, 1e-3);
    EXPECT_EQ(st().brushCount, 1);
    EXPECT_EQ(n().teethDirt->opacity(), 252);
    EXPECT_FLOAT_EQ(st().brushProgress, 3);
    const Vec2 tip = n().brushInHand->convertToWorldSpace(n().brushTip->position());
    EXPECT_EQ(foamAt(h, bath, tip), 1);

    // Strokes off the teeth do nothing.
    h.move({320, 900});
    EXPECT_EQ(st().brushCount, 1);

    for (int i = 0; i < 90; ++i) h.move(stroke);
    EXPECT_EQ(st().brushCount, 91);
    EXPECT_EQ(n().teethDirt->opacity(), 0);
    EXPECT_FLOAT_EQ(st().brushProgress, 255);

    h.up(stroke);
    EXPECT_EQ(n().brushInHand->tag(), 0);
    EXPECT_TRUE(n().toothbrush->isVisible());
    EXPECT_FALSE(n().brushInHand->isVisible());
    EXPECT_EQ(n().brushInHand->position(), st().brushOrigin);
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    EXPECT_TRUE(h.audio().loopingEffects().empty());

    // The foam grows, lingers and leaves the screen; the clean teeth stay clean.
    h.advance(1.6);
    EXPECT_EQ(foamAt(h, bath, tip), 0);
    EXPECT_EQ(n().teethDirt->opacity(), 0);
}

TEST_F(BathTest, ToothbrushAndGlassTakeTurns) {
    startBath();
    // The glass waits for the teeth to be brushed.
    h.tap(bath::kGlass);
    EXPECT_EQ(n().glass->tag(), 0);
    EXPECT_FALSE(playedSince("sounds/tool_pick_up.mp3"));

    // Fifty foam bubbles are not enough.
    brushTeeth(bath::kBrushStrokesForRinse);
    EXPECT_TRUE(st().brushTurn);
    EXPECT_EQ(n().glass->runningActionCount(), 0);
    brushTeeth(1);
    EXPECT_FALSE(st().brushTurn);
    EXPECT_EQ(st().brushCount, 0);
    h.advance(0.5);
    EXPECT_NEAR(n().glass->scale(), 0.7f, 1e-4);  // pulsing
    h.advance(0.5);
    EXPECT_NEAR(n().glass->scale(), 0.8f, 1e-4);

    // Now the toothbrush waits for the rinse.
    h.down(at(n().toothbrush));
    EXPECT_EQ(n().brushInHand->tag(), 0);
    EXPECT_TRUE(n().toothbrush->isVisible());
    h.up(at(n().toothbrush));

    h.clearRecords();
    h.down(bath::kGlass);
    EXPECT_EQ(n().glass->tag(), 1);
    EXPECT_EQ(n().glass->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(n().glass->scale(), 0.8f);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.move({400, 300});
    EXPECT_EQ(n().glass->position(), (Vec2{325, 375}));
    h.up({400, 300});  // not at the mouth: back on the tray, still its turn
    EXPECT_EQ(n().glass->tag(), 0);
    EXPECT_EQ(n().glass->position(), bath::kGlass);
    EXPECT_FALSE(st().brushTurn);

    drag(bath::kGlass, fingerFor(mouth()));
    EXPECT_TRUE(st().brushTurn);
    h.advance(1);
    h.down(at(n().toothbrush));
    EXPECT_EQ(n().brushInHand->tag(), 1);
    h.up(at(n().toothbrush));
}

struct MouthSample {
    double t;
    bool normal;
    bool surprised;
    bool glass;
    bool tilted;
};

TEST_F(BathTest, BabyDrinksHoldsTheWaterAndSpitsItOut) {
    startBath();
    brushTeeth();
    h.advance(1);
    h.down(bath::kGlass);
    h.clearRecords();
    const double t0 = h.time();
    h.move(fingerFor(mouth()));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/leve 2_drink syrup.mp3"});
    EXPECT_EQ(n().glass->tag(), 0);
    EXPECT_EQ(n().glass->position(), bath::kGlass);
    EXPECT_FALSE(n().glass->isVisible());
    EXPECT_TRUE(n().tiltedGlass->isVisible());
    EXPECT_EQ(n().splash->position(), bath::kSplash);
    h.up(fingerFor(mouth()));

    const MouthSample samples[] = {
        {0.1, true, false, false, true},   // the glass tilts
        {0.5, false, true, false, true},   // drinking, mouth open
        {1.0, true, false, true, false},   // holding the water, glass back on the tray
        {1.7, true, false, true, false},
        {1.9, false, true, true, false},   // spitting
        {2.1, true, false, true, false},   // normal again
    };
    for (const MouthSample& s : samples) {
        h.advance(t0 + s.t - h.time());
        SCOPED_TRACE(s.t);
        EXPECT_EQ(rig().normalLips->isVisible(), s.normal);
        EXPECT_EQ(rig().surprisedLips->isVisible(), s.surprised);
        EXPECT_EQ(n().glass->isVisible(), s.glass);
        EXPECT_EQ(n().tiltedGlass->isVisible(), s.tilted);
    }
    EXPECT_FLOAT_EQ(n().tiltedGlass->rotation(), 0);
    EXPECT_FLOAT_EQ(rig().normalLips->scale(), 1.0f);

    std::map<std::string, double> when;
    for (const auto& e : h.timedEffects()) when.emplace(e.file, e.time - t0);
    EXPECT_NEAR(when["sounds/spit sound.mp3"], 1.8, 1.5 / 60);
    EXPECT_NEAR(when["sounds/bubleblow.mp3"], 2.0, 1.5 / 60);

    // The splash grows, then falls off the bottom of the screen while shrinking away.
    h.advance(t0 + 2.5 - h.time());
    EXPECT_NEAR(n().splash->scale(), 1.0f, 1e-3);
    h.advance(t0 + 6.1 - h.time());
    EXPECT_NEAR(n().splash->position().y, bath::kSplash.y - 960.f, 0.01f);
    EXPECT_FLOAT_EQ(n().splash->scale(), 0);
}

struct CutShort {
    const char* tool;
    Vec2 at;
};

// A drink cut short by another tool: whichever tool is then released, the
// baby is back to one normal mouth at full size, and the rest of the drink's
// timeline shows no other mouth.
TEST_F(BathTest, EveryReleaseAfterADrinkCutShortLeavesOneNormalMouthAtFullSize) {
    const CutShort tools[] = {
        {"toothbrush", bath::kToothbrush}, {"soap", bath::kSoap},   {"towel", bath::kTowel},
        {"shower", bath::kShower},         {"shampoo", bath::kShampooBottle}, {"duck", bath::kDuck},
    };
    for (const CutShort& c : tools) {
        SCOPED_TRACE(c.tool);
        startBath();
        brushTeeth();
        h.advance(1);
        h.down(bath::kGlass);
        h.move(fingerFor(mouth()));
        h.up(fingerFor(mouth()));
        h.advance(1.2);  // holding the water, the lips shrinking
        ASSERT_LT(rig().normalLips->scale(), 1.f);
        h.down(c.at);
        if (std::string_view(c.tool) == "toothbrush") {
            // Teeth: the open smile and no other mouth.
            EXPECT_TRUE(rig().happyFace->isVisible());
            EXPECT_FALSE(rig().normalLips->isVisible());
            EXPECT_FALSE(rig().surprisedLips->isVisible());
        }
        h.move({600, 900});
        h.up({600, 900});
        for (int tick = 0; tick < 150; ++tick) {
            h.ticks(1);
            ASSERT_FALSE(rig().surprisedLips->isVisible()) << "tick " << tick;
        }
        EXPECT_TRUE(rig().normalLips->isVisible());
        EXPECT_FALSE(rig().happyFace->isVisible());
        EXPECT_FLOAT_EQ(rig().normalLips->scale(), 1.f);
    }
}

}  // namespace
