// The bath screen as it is built: its layout, what differs per baby, the
// pop-in, the timelines that run from the start and the explosion settings.
#include <cmath>
#include <functional>

#include "BathFixture.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/ScrollView.h"

namespace {

using bathtest::BathTest;
using engine::Sprite;
using engine::Vec2;

// The node is stored as a function because the sprites exist only once a screen has started; the
// table itself can then be built once and read against whichever screen is running.
struct Row {
    const char* name;
    std::function<Sprite*(const BathNodes&)> node;
    const char* picture;  // empty for blank boxes
    Vec2 position;
    int z;
    bool visible;
    float scale;
};

// Layer rows of the layout, checked against the node the screen keeps.
const std::vector<Row>& layerRows() {
    // The functions capture nothing and take the nodes as an argument, so the static table stays
    // valid from one test to the next.
    static const std::vector<Row> rows{
        {"background", [](auto& n) { return n.background; }, "BathScene/bg.jpg", {320, 480}, 0, true, 1},
        {"shower panel", [](auto& n) { return n.showerPanel; }, "BathScene/tools/bath_shower_panel.png", {547.7f, 747.4f}, 2, true, 1},
        {"shower head", [](auto& n) { return n.showerHead; }, "BathScene/tools/1.png", {547.7f, 747.4f}, 2, false, 1},
        {"spray box", [](auto& n) { return n.sprayBox; }, "", {401.1f, 679.6f}, 2, false, 1},
        {"soap dish", [](auto& n) { return n.soapDish; }, "BathScene/tools/bath_soap dish.png", {89.0f, 105.8f}, 4, true, 1},
        {"soap", [](auto& n) { return n.soap; }, "BathScene/tools/2.png", {88.9f, 110.9f}, 4, true, 1},
        {"towel", [](auto& n) { return n.towel; }, "BathScene/tools/3.png", {383.1f, 77.4f}, 4, true, 1},
        {"towel in hand", [](auto& n) { return n.towelInHand; }, "BathScene/tools/4.png", {383.1f, 77.4f}, 4, false, 1},
        {"panel hit box", [](auto& n) { return n.panelHitBox; }, "", {570.0f, 535.8f}, 1, false, 1},
        {"tub area", [](auto& n) { return n.tubArea; }, "", {311.6f, 337.4f}, 1, false, 1},
        {"duck", [](auto& n) { return n.duck; }, "BathScene/toys/3.png", {63.7f, 697.9f}, 1, true, 1},
        {"toothbrush", [](auto& n) { return n.toothbrush; }, "BathScene/tools/5.png", {550.7f, 84.1f}, 4, true, 1},
        {"brush in hand", [](auto& n) { return n.brushInHand; }, "BathScene/tools/6.png", {550.7f, 84.1f}, 4, false, 1},
        {"glass", [](auto& n) { return n.glass; }, "BathScene/tools/mini game_glass.png", {583.0f, 163.0f}, 4, true, 0.8f},
        {"tilted glass", [](auto& n) { return n.tiltedGlass; }, "BathScene/tools/mini game_glass2.png", {313.7f, 546.4f}, 1, false, 0.8f},
        {"splash", [](auto& n) { return n.splash; }, "BathScene/tools/water_splash.png", {313.7f, 537.8f}, 4, true, 0},
        {"shampoo bottle", [](auto& n) { return n.shampooBottle; }, "BathScene/tools/shampoo bottle.png", {241.4f, 119.0f}, 3, true, 1},
        {"mud", [](auto& n) { return n.mud; }, "BathScene/bath_mudd.png", {319.8f, 564.2f}, 0, true, 1},
    };
    return rows;
}

TEST_F(BathTest, EveryLayerRowStandsWhereTheLayoutPutsIt) {
    startBath();
    for (const Row& row : layerRows()) {
        SCOPED_TRACE(row.name);
        Sprite* s = row.node(n());
        // A missing node ends the test here, as the checks below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), bath);
        EXPECT_EQ(s->pictureName(), row.picture);
        EXPECT_EQ(s->position(), row.position);
        EXPECT_EQ(s->zOrder(), row.z);
        EXPECT_EQ(s->isVisible(), row.visible);
        // Scale is checked apart from visibility because a node can be hidden by either: the
        // splash counts as visible but is built at scale 0.
        EXPECT_FLOAT_EQ(s->scale(), row.scale);
    }
    EXPECT_EQ(n().sprayBox->contentSize(), (engine::Size{50, 50}));
    EXPECT_EQ(n().tubArea->contentSize(), (engine::Size{400, 225}));
    EXPECT_EQ(n().panelHitBox->contentSize(), (engine::Size{150, 450}));
    EXPECT_EQ(n().showerHead->anchor(), (Vec2{1.3f, 0.95f}));
    EXPECT_EQ(n().tiltedGlass->anchor(), (Vec2{0, 0.4f}));
    // The tub hint hand bobs 20 points down from where it was built.
    EXPECT_EQ(n().tubHintHand->pictureName(), "CareScene/hand.png");
    EXPECT_EQ(n().tubHintHand->zOrder(), 3);
    EXPECT_FALSE(n().tubHintHand->isVisible());
    EXPECT_FLOAT_EQ(n().tubHintHand->position().x, 287.5f);
    // The bob runs from the start, so the hand may be anywhere from 374.2 to 394.2 by now; the
    // extra 0.001 allows for float rounding.
    EXPECT_GE(n().tubHintHand->position().y, 394.2f - 20.f - 1e-3f);
    EXPECT_LE(n().tubHintHand->position().y, 394.2f + 1e-3f);
    EXPECT_FLOAT_EQ(n().tubHintHand->rotation(), -130);
    EXPECT_FLOAT_EQ(n().duckHintHand->rotation(), 40);
    // This hand is hidden by its opacity, whereas the tub's hand above is hidden by its visible
    // flag.
    EXPECT_EQ(n().duckHintHand->opacity(), 0);
    // The tray's bottom edge is the screen's.
    EXPECT_FLOAT_EQ(n().tray->boundingBox().minY(), 0);
    EXPECT_EQ(n().tray->zOrder(), 3);
    EXPECT_EQ(rig().body->position(), (Vec2{320.8f, 573.3f}));
    EXPECT_EQ(n().teethDirt->parent(), rig().happyFace);
    // The dirt is a child of the happy face, so this position is in the face's own space and moves
    // with it.
    EXPECT_EQ(n().teethDirt->position(), (Vec2{48.0f, 27.4f}));
    EXPECT_EQ(n().shampooOnHair->parent(), rig().body);
    EXPECT_EQ(n().shampooOnHair->zOrder(), 3);
    EXPECT_EQ(n().shampooOnHair->opacity(), 0);
    EXPECT_FLOAT_EQ(n().shampooOnHair->scale(), 0);
    EXPECT_EQ(n().brushTip->parent(), n().brushInHand);
    EXPECT_EQ(n().brushTip->contentSize(), (engine::Size{45, 20}));
    EXPECT_EQ(n().water->parent(), n().showerHead);
    EXPECT_EQ(n().water->zOrder(), -1);
    EXPECT_FALSE(n().water->isActive());
    EXPECT_EQ(bath->homeButton().sprite()->position(), (Vec2{59.1f, 798.0f}));
    EXPECT_EQ(bath->homeButton().sprite()->zOrder(), 1);
    // The count is asserted first because the loop indexes the drops by the size of the layout
    // table.
    ASSERT_EQ(bath->drops().size(), 10u);
    for (size_t i = 0; i < bath::kDrops.size(); ++i) {
        EXPECT_EQ(bath->drops()[i]->position(), bath::kDrops[i]);
        // The drops are in place from the start, but at scale 0 there is nothing of them to see
        // yet.
        EXPECT_FLOAT_EQ(bath->drops()[i]->scale(), 0);
    }
}

TEST_F(BathTest, ToyPanelIsBuiltClosedWithSixToysStackedUpTheScroller) {
    startBath();
    const Sprite* panel = n().toyPanel;
    EXPECT_EQ(panel->position(), (Vec2{569.3f, 521.0f}));
    EXPECT_FLOAT_EQ(panel->scaleX(), 1);
    // Closed means folded flat: the height is scaled to 0 while the width stays full.
    EXPECT_FLOAT_EQ(panel->scaleY(), 0);
    const engine::ScrollView* scroller = n().toyScroller;
    EXPECT_EQ(scroller->parent(), panel);
    // The container starts 600 points down; the toys' positions below are relative to it, not to
    // the screen.
    EXPECT_EQ(scroller->container()->position(), (Vec2{0, -600}));
    ASSERT_EQ(n().panelToys.size(), 6u);
    // The toys stack from 50 upwards, each taking 1.5 times its picture's height plus a gap of 50.
    // After a toy 100 high at 50, the next would stand at 50 + 150 + 50 = 250.
    float y = 50;
    for (size_t i = 0; i < 6; ++i) {
        const Sprite* toy = n().panelToys[i];
        // Tags run down as the stack goes up: index 0 is toy 6 and index 5 is toy 1. The tag and
        // the picture number have to agree.
        EXPECT_EQ(toy->tag(), 6 - static_cast<int>(i));
        EXPECT_EQ(toy->pictureName(), "BathScene/toys/" + std::to_string(6 - i) + ".png");
        EXPECT_EQ(toy->position(), (Vec2{20, y}));
        y += 1.5f * toy->contentSize().height + 50;
    }
    EXPECT_TRUE(n().downArrow->flipY());
    EXPECT_EQ(n().okButton->position(), (Vec2{14.1f, 603.4f}));
    EXPECT_EQ(n().upArrow->position(), (Vec2{82.4f, 584.2f}));

    // Closed, its toys, arrows and OK button cannot be touched.
    h.tap(h.centreOf(n().panelToys[3]));
    h.tap(bath::kDownArrowDesign);
    // The taps must leave no trace: no toy in hand, and neither the pick-up sound nor the button
    // click.
    EXPECT_EQ(st().draggedToy, nullptr);
    EXPECT_FALSE(playedSince("sounds/tool_pick_up.mp3"));
    EXPECT_FALSE(playedSince("sounds/btnsound.mp3"));
}

// What differs from baby to baby. The zone counts are written out here, not taken from the layout
// table, so a zone added to or lost from that table is noticed.
struct BabyCase {
    int baby;
    const char* event;
    size_t soapZones;
    size_t hairZones;
    Vec2 eyelids;
    Vec2 pupilPivot;
};

class BathPerBabyTest : public BathTest, public ::testing::WithParamInterface<BabyCase> {};

TEST_P(BathPerBabyTest, BabyHasItsPicturesZonesEyesAndLoadEvent) {
    const BabyCase& c = GetParam();
    // The baby is chosen before the screen starts, because its pictures, zones and eyes are
    // settled while the screen is built.
    SelectionScene::characterseleted = c.baby;
    ASSERT_TRUE(h.start("BathScene"));
    bath = h.screenAs<BathScene>();
    // The whole list is compared, so a second event would fail as well as a wrong one.
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    EXPECT_EQ(rig().body->pictureName(), "BathScene/character/" + std::to_string(c.baby) + ".png");

    ASSERT_EQ(n().soapZones.size(), c.soapZones);
    ASSERT_EQ(n().hairZones.size(), c.hairZones);
    const auto& zones = bath::babyBath(c.baby);
    // Zones are compared index by index, so the screen has to keep them in the order of the layout
    // table.
    for (size_t i = 0; i < zones.soapZones.size(); ++i) {
        const Sprite* zone = n().soapZones[i];
        EXPECT_EQ(zone->parent(), rig().body);
        EXPECT_EQ(zone->zOrder(), 3);
        EXPECT_FALSE(zone->isVisible());
        EXPECT_EQ(zone->position(), zones.soapZones[i].centre);
        EXPECT_EQ(zone->contentSize(), zones.soapZones[i].size);
    }
    for (const Sprite* zone : n().hairZones) {
        EXPECT_EQ(zone->parent(), rig().body);
        // Hair zones sit at z 1 on the body, below the soap zones at 3.
        EXPECT_EQ(zone->zOrder(), 1);
    }
    // Babies with hair on top have the extra soap zone there and a second hair zone.
    const bool tuft = c.hairZones == 2;
    const Vec2 tuftCentre = bath::kSoapZone3.centre;
    // Comparing the search result with the flag checks both ways: the zone must be there for a
    // baby with a tuft and absent for one without.
    EXPECT_EQ(std::any_of(n().soapZones.begin(), n().soapZones.end(),
                          [&](const Sprite* z) { return z->position() == tuftCentre; }),
              tuft);
    EXPECT_EQ(rig().eyelids->position(), c.eyelids);
    EXPECT_EQ(rig().pupilPivot->position(), c.pupilPivot);
}

// Babies 2 and 3 have the tuft, hence six soap zones and two hair zones instead of five and one.
// Baby 4 has its own eye positions.
INSTANTIATE_TEST_SUITE_P(
    Babies, BathPerBabyTest,
    ::testing::Values(BabyCase{1, "BabyWilliam_BathTime_Load", 5, 1, {226.0f, 360.0f}, {230.5f, 367.3f}},
                      BabyCase{2, "BabyJimmy_BathTime_Load", 6, 2, {226.0f, 360.0f}, {230.5f, 367.3f}},
                      BabyCase{3, "BabyLola_BathTime_Load", 6, 2, {226.0f, 360.0f}, {230.5f, 367.3f}},
                      BabyCase{4, "BabySophia_BathTime_Load", 5, 1, {224.9f, 365.9f}, {230.5f, 372.3f}}));

TEST_F(BathTest, ToolsPopInHalfASecondApartWithThePopSound) {
    startBath(1, false);
    // The order matters: an item's place in this list sets its delay.
    const std::vector<engine::Node*> order{n().soap, n().shampooBottle, n().towel, n().toothbrush,
                                           n().glass, n().showerPanel, n().duck};
    ASSERT_EQ(bath->popInItems().size(), order.size());
    for (size_t j = 0; j < order.size(); ++j) {
        EXPECT_EQ(bath->popInItems()[j].get(), order[j]);
        // All of them start at scale 0, even the first, whose delay is 0, because no time has
        // passed yet.
        EXPECT_FLOAT_EQ(order[j]->scale(), 0) << j;
    }
    h.advance(bathtest::kAllPoppedIn);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time);
    // Exactly one pop per item; the loop below then pairs the pop at index j with a delay of 0.5 *
    // j, so the seventh, the duck's, is due at 3 s.
    ASSERT_EQ(pops.size(), order.size());
    // Each pop sounds in the tick its delay runs out.
    for (size_t j = 0; j < pops.size(); ++j) EXPECT_NEAR(pops[j], 0.5 * static_cast<double>(j), 1.0 / 60 + 1e-9);
    // Items grow to their layout scale, which for the glass is 0.8 and not 1.
    EXPECT_FLOAT_EQ(n().glass->scale(), 0.8f);
    EXPECT_FLOAT_EQ(n().duck->scale(), 1);
    EXPECT_FLOAT_EQ(n().soap->scale(), 1);
}

TEST_F(BathTest, DuckPulsesEveryTenSecondsAndItsHintFlashesEveryTwenty) {
    startBath(1, false);
    const Sprite* duck = n().duck;
    const Sprite* hint = n().duckHintHand;
    // Taken before any time passes, while the hand is at the top of its bob.
    const Vec2 hintStart = hint->position();
    // Times count from the start of the screen. At 21.5 s the duck is in its second cycle, begun
    // at 11 s: the wait ends at 21 s and the peak of 1.2 comes half a second later. At 42.5 s the
    // hint is in its second showing, from 42 to 44 s, while the duck waits until 43 s.
    struct Sample { double t; float duckScale; uint8_t hintOpacity; };
    // The duck: 10 s wait, 0.5 s up, 0.5 s bounce back (11 s cycles); the hint: 20 s hidden, 2 s shown.
    const Sample samples[] = {{9.9, 1.0f, 0},    {10.5, 1.2f, 0},   {11.0, 1.0f, 0},  {19.9, 1.0f, 0},
                              {20.5, 1.0f, 255}, {21.5, 1.2f, 255}, {22.1, 1.0f, 0},  {42.5, 1.0f, 255}};
    double now = 0;
    for (const Sample& s : samples) {
        // The samples hold absolute times, so only the difference from the previous one is
        // advanced; they must stay in rising order.
        h.advance(s.t - now);
        now = s.t;
        SCOPED_TRACE(s.t);
        EXPECT_NEAR(duck->scale(), s.duckScale, 1e-4);
        EXPECT_EQ(hint->opacity(), s.hintOpacity);
    }
    // The hand bobs in one-second cycles: at the bottom on every half second.
    EXPECT_NEAR(hint->position().y, hintStart.y - 30.f, 0.01f);
    EXPECT_FALSE(n().tubHintHand->isVisible());
    // The tub's hand keeps bobbing while hidden, so its motion does not depend on when it is
    // shown.
    EXPECT_NE(n().tubHintHand->runningActionCount(), 0);
}

TEST_F(BathTest, ExplosionIsBuiltStoppedWithItsSettings) {
    startBath();
    const engine::ParticleSystem* e = n().explosion;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent(), bath);
    EXPECT_EQ(e->zOrder(), 3);
    EXPECT_EQ(e->position(), (Vec2{320, 480}));
    // The system is built once with the screen and must stay still until a bubble is popped.
    EXPECT_FALSE(e->isActive());
    EXPECT_EQ(e->particleCount(), 0);
    const engine::ParticleConfig& c = e->config();
    EXPECT_FLOAT_EQ(c.duration, 0.1f);
    EXPECT_EQ(c.posVar, (Vec2{0, 0}));
    EXPECT_EQ(c.totalParticles, 125);
    // At 100 particles a second for 0.1 s, a burst emits about 10, well under the limit of 125.
    EXPECT_FLOAT_EQ(c.emissionRate, 100);
    // Green is only the colour it is built with; popping a bubble overwrites both the start and
    // the end colour.
    EXPECT_EQ(c.startColor, (engine::Color4F{0, 1, 0, 1}));
    EXPECT_EQ(c.endColor, (engine::Color4F{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(c.angle, 0);
    EXPECT_FLOAT_EQ(c.angleVar, 360);
    EXPECT_FLOAT_EQ(c.speed, 75);
    EXPECT_FLOAT_EQ(c.speedVar, 100);
    EXPECT_EQ(c.gravity, (Vec2{0, -250}));
    EXPECT_FLOAT_EQ(c.radialAccel + c.radialAccelVar + c.tangentialAccel + c.tangentialAccelVar, 0);
    // With no variance each particle lives 0.45 s, so a burst is over about 0.55 s after it
    // starts.
    EXPECT_FLOAT_EQ(c.life, 0.45f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0);
    EXPECT_FLOAT_EQ(c.startSize, 10);
    EXPECT_FLOAT_EQ(c.startSizeVar, 23);
    EXPECT_FLOAT_EQ(c.endSize, 0);
    EXPECT_FLOAT_EQ(c.endSizeVar, 0);
    EXPECT_FLOAT_EQ(c.startSpin + c.endSpin + c.endSpinVar, 0);
}

// The bar is built and follows the task in hand, but this screen never shows it.
TEST_F(BathTest, ProgressBarIsBuiltApartAndStaysHiddenWhileItFollowsTheSoap) {
    startBath();
    const kit::ProgressBar& bar = bath->bar();
    // The bar is placed by fractions of the 640 by 960 design: about 596.4 across and 502.1 up.
    EXPECT_NEAR(bar.frame()->position().x, 0.931812f * 640, 1e-3);
    EXPECT_NEAR(bar.frame()->position().y, 0.52307f * 960, 1e-3);
    EXPECT_NEAR(bar.fill()->position().x, 63.75f, 1e-3);
    EXPECT_NEAR(bar.fill()->position().y, 373.3f, 1e-3);
    EXPECT_EQ(bar.frame()->zOrder(), 2);
    h.down(at(n().soap));
    for (int i = 0; i < 30; ++i) {
        // The finger is not put on the zone itself: fingerFor gives the point at which the held
        // soap, carried off to one side of the finger, reaches the zone.
        h.move(bathtest::BathTest::fingerFor(onBody(bath::kSoapZone4.centre)));
        EXPECT_FALSE(bar.frame()->isVisible());
        EXPECT_FALSE(bar.fill()->isVisible());
    }
    // Each of the 30 moves counts as one rub out of 300, so the bar's value is 0.1 although
    // nothing of it is drawn.
    EXPECT_NEAR(bar.progress(), 30.f / 300.f, 1e-6);
    h.up({0, 0});
    EXPECT_FALSE(bar.fill()->isVisible());
}

TEST_F(BathTest, HomeButtonLeavesForActivitySelectionSlidingInOverOneSecond) {
    startBath();
    engine::Transition seen = engine::Transition::None;
    double duration = 0;
    // The listener is added before the tap, because the screen is replaced during the tap and the
    // details are handed over just then.
    engine::Director::instance().addReplaceListener([&](const engine::Director::ReplaceInfo& info) {
        seen = info.transition;
        duration = info.duration;
    });
    h.tap(bath::kHomeButton);
    // The new screen is the current one as soon as the tap is done, while the slide is still
    // running.
    EXPECT_EQ(h.screenName(), "SceneSelection");
    EXPECT_EQ(seen, engine::Transition::SlideInFromLeft);
    EXPECT_DOUBLE_EQ(duration, 1.0);
    EXPECT_EQ(h.effects().front(), "sounds/btnsound.mp3");
    // Half a second more than the slide takes, to see that its end leaves the same screen in
    // place.
    h.advance(1.5);
    EXPECT_EQ(h.screenName(), "SceneSelection");
}

}  // namespace

namespace {

// The factors scale the pupils' travel across and up; 1 leaves the full gains of 30 and 20.
struct EyesCase {
    int baby;
    float shrinkX;
    float shrinkY;
};
class BathEyesTest : public bathtest::BathTest, public ::testing::WithParamInterface<EyesCase> {};

// The pupils follow the finger with gains 30 and 20 (less for Sophia) and glide back in 1 s.
TEST_P(BathEyesTest, PupilsFollowTheFingerAndGlideBackInOneSecond) {
    startBath(GetParam().baby);
    const engine::Vec2 finger{620, 40};
    // Measured from the pupils' pivot, because their position is an offset within it.
    const engine::Vec2 inPivot = rig().pupilPivot->convertToNodeSpace(finger);
    h.down(finger);
    h.move(finger);
    // With the finger 320 points to the right of the pivot, the pupils shift 320 / 640 * 30 = 15
    // points, or 9 with a factor of 0.6.
    const engine::Vec2 expected{inPivot.x / 640 * 30 * GetParam().shrinkX, inPivot.y / 960 * 20 * GetParam().shrinkY};
    EXPECT_TRUE(bathtest::near(rig().pupils->position(), expected, 0.01f));
    h.up(finger);
    h.advance(0.5);
    // Halfway through the glide the pupils must still be off centre, which rules out a jump
    // straight back.
    EXPECT_GT(rig().pupils->position().length(), 0.1f);
    h.advance(0.5);
    EXPECT_EQ(rig().pupils->position(), (engine::Vec2{0, 0}));
}

// Baby 4 is the one with reduced travel; babies 1 and 3 stand for the full gains.
INSTANTIATE_TEST_SUITE_P(Babies, BathEyesTest,
                         ::testing::Values(EyesCase{1, 1, 1}, EyesCase{3, 1, 1}, EyesCase{4, 0.6f, 0.5f}));

}  // namespace
