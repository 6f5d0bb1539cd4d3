// Soap, shower and towel: lather and its cap, rinsing and the mud, the drops
// and drying them, and releasing a tool silencing every effect.
#include "BathFixture.h"
#include "engine/audio/Audio.h"
#include "engine/media/ParticleSystem.h"

namespace {

using bathtest::BathTest;
using engine::Vec2;

constexpr const char* kHappy2 = "sounds/babyhappysound2.mp3";

TEST_F(BathTest, SoapShutsTheEyesLoopsItsSoundAndGoesBackAtOnce) {
    startBath();
    h.down(at(n().soap));
    EXPECT_EQ(n().soap->tag(), 1);
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    EXPECT_TRUE(rig().eyelids->isPaused());
    EXPECT_TRUE(rig().normalLips->isVisible());
    // The order counts: the pick-up sound plays first and once, and of the two only the soap sound
    // loops.
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/tool_pick_up.mp3", "sounds/soap.mp3"}));
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/soap.mp3"});

    h.move({300, 300});
    // The soap is held 75 to the left of the finger and 75 above it: a finger at (300, 300) puts
    // it at (225, 375).
    EXPECT_EQ(n().soap->position(), (Vec2{225, 375}));
    h.advance(5);  // the blink stays paused with the eyes shut
    EXPECT_EQ(rig().eyelids->opacity(), 255);

    h.up({300, 300});
    EXPECT_EQ(n().soap->tag(), 0);
    // No time passes between the release and this check, so an animated return would fail it.
    EXPECT_EQ(n().soap->position(), st().soapOrigin);
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_FALSE(rig().eyelids->isPaused());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

TEST_F(BathTest, SoapMakesOneBubblePerZoneUnderItPerMoveAndStopsAt301) {
    startBath();
    const Vec2 belly = onBody(bath::kSoapZone4.centre);
    // Ten moves give exactly ten bubbles, so this point must lie in one zone only; where two zones
    // overlapped, each move would add two.
    soapAt(belly, 10);
    ASSERT_EQ(bath->soapBubbles().size(), 10u);
    EXPECT_EQ(st().soapBubbleCount, 10);
    const engine::Sprite* first = bath->soapBubbles().front();
    EXPECT_EQ(first->parent(), bath);
    EXPECT_EQ(first->zOrder(), 0);
    EXPECT_EQ(first->pictureName(), "BathScene/bubble.png");
    EXPECT_EQ(first->position(), belly);
    h.advance(0.5);
    // The size is checked as a range from 0.3 up to, but not including, 0.6, so no single final
    // scale is promised.
    EXPECT_GE(first->scale(), 0.3f);
    EXPECT_LT(first->scale(), 0.6f);

    // With the 10 already there this makes 410 moves; the list and its counter must both stop at
    // 301, and the remaining moves add nothing.
    soapAt(belly, 400);
    EXPECT_EQ(bath->soapBubbles().size(), 301u);
    EXPECT_EQ(st().soapBubbleCount, 301);

    // Off every zone nothing grows.
    soapAt({600, 900}, 5);
    EXPECT_EQ(bath->soapBubbles().size(), 301u);

    // Rinsing makes room for more.
    h.advance(0.5);
    // All the bubbles were made at this one point, so a single shower move takes the whole lather
    // and brings the counter down with it. If the counter stayed at 301, the next soaping would be
    // refused.
    showerAt(belly, 1);
    EXPECT_TRUE(bath->soapBubbles().empty());
    EXPECT_EQ(st().soapBubbleCount, 0);
    soapAt(belly, 3);
    EXPECT_EQ(bath->soapBubbles().size(), 3u);
}

// A baby's number and the bubbles expected from four soap moves: 4 where the zone exists, 0 where
// it does not.
struct TuftCase {
    int baby;
    size_t bubbles;
};
class SoapZoneTest : public BathTest, public ::testing::WithParamInterface<TuftCase> {};

// Only the babies with hair on top have a soap zone there.
TEST_P(SoapZoneTest, SoapOnTheTopOfTheHeadLathersOnlyWhereThereIsAZone) {
    startBath(GetParam().baby);
    // A result of 0 also shows that no neighbouring zone reaches this point.
    soapAt(onBody(bath::kSoapZone3.centre), 4);
    EXPECT_EQ(bath->soapBubbles().size(), GetParam().bubbles);
}

// No name generator is given, so the cases are numbered from 0: case 0 is baby 1.
INSTANTIATE_TEST_SUITE_P(Babies, SoapZoneTest,
                         ::testing::Values(TuftCase{1, 0}, TuftCase{2, 4}, TuftCase{3, 4}, TuftCase{4, 0}));

TEST_F(BathTest, ShowerRinsesOnlyTheLatherUnderTheSprayAndTheRinsedBubblesGo) {
    startBath();
    const Vec2 belly = onBody(bath::kSoapZone4.centre);
    const Vec2 hand = onBody(bath::kSoapZone1.centre);
    // The belly must be soaped before the hand, because the copy below takes the first 20 bubbles
    // in the list as the belly's.
    soapAt(belly, 20);
    soapAt(hand, 5);
    h.advance(0.5);
    // These references are taken before rinsing and keep the bubbles alive, so they can still be
    // examined once the scene has let them go.
    const engine::RefVector<engine::Sprite> onBelly(bath->soapBubbles().begin(), bath->soapBubbles().begin() + 20);

    h.down(bath::kShower);
    EXPECT_FALSE(n().showerPanel->isVisible());
    EXPECT_TRUE(n().showerHead->isVisible());
    EXPECT_EQ(n().showerHead->tag(), 1);
    EXPECT_TRUE(n().water->isActive());
    EXPECT_TRUE(rig().surprisedLips->isVisible());
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/shower.mp3"});

    // The finger is not placed on the belly itself: the shower head goes to the finger, and the
    // spray box beside it is what must land on the belly.
    const Vec2 finger = sprayFingerFor(belly);
    h.move(finger);
    EXPECT_EQ(n().showerHead->position(), finger);
    EXPECT_NEAR(n().sprayBox->position().x, belly.x, 1e-3);
    EXPECT_NEAR(n().sprayBox->position().y, belly.y, 1e-3);
    // The 20 rinsed bubbles leave the list within the move, 25 - 20 = 5, while their sprites stay
    // on screen a little longer to shrink.
    EXPECT_EQ(bath->soapBubbles().size(), 5u);
    EXPECT_EQ(st().soapBubbleCount, 5);
    // Rinsed bubbles shrink away and leave the screen.
    h.advance(0.25);
    EXPECT_GT(onBelly.front()->scale(), 0);
    h.advance(0.35);
    for (const auto& bubble : onBelly) EXPECT_EQ(bubble->parent(), nullptr);
    h.up(finger);
}

TEST_F(BathTest, MudFadesOverEightyFiveShowerMovesWhereverTheShowerPoints) {
    startBath();
    h.down(bath::kShower);
    for (int i = 0; i < 84; ++i) h.move({100.f + static_cast<float>(i), 800});
    // Each move takes 3 off the opacity: 255 - 84 * 3 = 3, and the 85th move brings it to 0.
    // Pressing down alone takes nothing.
    EXPECT_EQ(n().mud->opacity(), 3);
    h.move({10, 10});
    EXPECT_EQ(n().mud->opacity(), 0);
    EXPECT_FLOAT_EQ(st().showerProgress, 255);
    // Moves past the end must neither push the progress above 255 nor overfill the bar.
    for (int i = 0; i < 10; ++i) h.move({10, 10});
    EXPECT_FLOAT_EQ(st().showerProgress, 255);
    EXPECT_FLOAT_EQ(bath->bar().progress(), 1.f);
    h.up({10, 10});
    EXPECT_EQ(n().mud->opacity(), 0);
}

TEST_F(BathTest, ReleasingTheShowerAnywherePutsItAwayMakesTheBabyHappyAndShowsTheDrops) {
    startBath();
    h.down(bath::kShower);
    h.move({200, 200});
    h.up({200, 200});
    EXPECT_EQ(n().showerHead->tag(), 0);
    EXPECT_TRUE(n().showerPanel->isVisible());
    EXPECT_FALSE(n().showerHead->isVisible());
    EXPECT_EQ(n().showerHead->position(), st().showerOrigin);
    EXPECT_EQ(n().sprayBox->position(), bath::kSprayBoxRest);
    EXPECT_FALSE(n().water->isActive());
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_EQ(h.effects().back(), kHappy2);
    // The happy face is checked one tick after the release, whereas the surprised lips must be
    // gone at once.
    h.ticks(1);
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_NE(rig().arm->runningActionCount(), 0);
    for (const auto& drop : bath->drops()) EXPECT_FLOAT_EQ(drop->scale(), 1);
    // This counts drops wiped, not drops shown, so it is still 0 with all of them at full size.
    EXPECT_EQ(st().dropCount, 0);
    h.advance(1.5);
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    EXPECT_FLOAT_EQ(rig().arm->rotation(), 0);
}

TEST_F(BathTest, TowelWipesEveryShownDropAndIsPutBackStraight) {
    startBath();
    // Before any shower there is nothing to wipe.
    drag(at(n().towel), fingerFor(bath::kDrops[0]), 3);
    EXPECT_EQ(st().dropCount, 0);
    // The shower brings the drops out; without it the towel would again wipe nothing.
    showerAt({320, 500}, 1);
    h.clearRecords();

    h.down(at(n().towel));
    EXPECT_FALSE(n().towel->isVisible());
    EXPECT_TRUE(n().towelInHand->isVisible());
    EXPECT_TRUE(rig().surprisedLips->isVisible());
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/towel.mp3", "sounds/tool_pick_up.mp3"}));
    // The wobble needs a moment to turn the towel away from zero.
    h.advance(0.05);
    EXPECT_NE(n().towelInHand->rotation(), 0);  // wobbling
    for (const Vec2& drop : bath::kDrops) {
        h.move(fingerFor(drop));
        EXPECT_NEAR(n().towelInHand->position().x, drop.x, 1e-3);
        EXPECT_NEAR(n().towelInHand->position().y, drop.y, 1e-3);
    }
    // One pass over each drop is enough: ten wiped drops fill the bar.
    EXPECT_EQ(st().dropCount, 10);
    EXPECT_FLOAT_EQ(bath->bar().progress(), 1.f);
    for (const auto& drop : bath->drops()) EXPECT_FLOAT_EQ(drop->scale(), 0);

    // Letting go in the far corner shows that the towel returns from anywhere.
    h.up({0, 0});
    EXPECT_EQ(n().towel->tag(), 0);
    EXPECT_TRUE(n().towel->isVisible());
    EXPECT_FALSE(n().towelInHand->isVisible());
    EXPECT_EQ(n().towelInHand->position(), st().towelOrigin);
    // The wobble has to be stopped as well as the angle reset, or it would go on tilting the towel
    // after its return.
    EXPECT_FLOAT_EQ(n().towelInHand->rotation(), 0);
    EXPECT_EQ(n().towelInHand->runningActionCount(), 0);
    EXPECT_EQ(h.effects().back(), kHappy2);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct ToolCase {
    const char* name;
    Vec2 at;
    const char* loop;
};
class ReleaseSilencesTest : public BathTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ReleaseSilencesTest, ReleasingTheToolStopsEveryEffectIncludingOtherLoops) {
    startBath();
    const ToolCase& c = GetParam();
    h.down(c.at);
    ASSERT_EQ(h.audio().loopingEffects(), std::vector<std::string>{c.loop});
    // Started directly on the audio engine, so the held tool knows nothing of it; stopping only
    // the tool's own loop would leave this one playing.
    engine::Audio::get().playEffect("sounds/shower.mp3", true);  // another tool's loop
    h.move({320, 400});
    h.up({320, 400});
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Tools, ReleaseSilencesTest,
                         ::testing::Values(ToolCase{"soap", bath::kSoap, "sounds/soap.mp3"},
                                           ToolCase{"towel", bath::kTowel, "sounds/towel.mp3"},
                                           ToolCase{"shower", bath::kShower, "sounds/shower.mp3"},
                                           ToolCase{"toothbrush", bath::kToothbrush,
                                                    "sounds/baby bath_brush teeth.mp3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
