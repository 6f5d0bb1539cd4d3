// The Sleep-time screen as it is built: its layout, what differs per baby,
// the opening sequence and the effects' settings.
#include <functional>

#include "CareFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using caretest::CareTest;
using engine::Sprite;
using engine::Vec2;

// One expected node of the layout, with a function that finds it among the screen's nodes so a
// single loop can check them all. Positions are in the coordinates of the node's parent, which the
// test requires to be the screen itself.
struct Row {
    const char* name;
    std::function<Sprite*(const CareNodes&)> node;
    const char* picture;
    Vec2 position;
    int z;
    bool visible;
    // A negative scale means the scale is not checked, because a pulsing node has no single value
    // to compare. Zero is a real expectation: the pacifier grid counts as visible but stands at
    // scale 0 until it is opened.
    float scale;
};

// Layer rows of the layout, checked against the node the screen keeps.
const std::vector<Row>& layerRows() {
    // Built once on the first call and kept, so the reference handed back stays valid. The lambdas
    // hold no node; they look it up when called, which lets the same rows serve a screen that is
    // built afresh.
    static const std::vector<Row> rows{
        {"background", [](auto& n) { return n.background; }, "CareScene/bg.jpg", {320, 480}, 0, true, 1},
        {"light off", [](auto& n) { return n.lightOff; }, "CareScene/sleep time/baby sleep_light off.png", {320, 480}, 2, false, 1},
        {"lamp on", [](auto& n) { return n.lampOn; }, "CareScene/sleep time/lamp_on.png", {578.0f, 607.1f}, 2, true, 1},
        {"lamp off", [](auto& n) { return n.lampOff; }, "CareScene/sleep time/lamp_off.png", {578.0f, 607.1f}, 2, false, 1},
        {"toy panel", [](auto& n) { return n.toyPanel; }, "CareScene/tools/toy_panel.png", {189.0f, 88.8f}, 1, true, 1},
        {"toy in hand", [](auto& n) { return n.toyInHand; }, "CareScene/toys/1.png", {177.1f, 479.9f}, 0, false, 0.9f},
        {"toy drop marker", [](auto& n) { return n.toyDropMarker; }, "cleaningscene/thermometer/bandich_mark.png", {167.9f, 483.0f}, 1, false, -1},
        {"toy list background", [](auto& n) { return n.toyListBackground; }, "CareScene/scroll bar_bg.png", {569.3f, 521.0f}, 8, false, 1},
        {"up arrow", [](auto& n) { return n.upArrow; }, "CareScene/arrow_up.png", {568.5f, 798.0f}, 9, false, 1},
        {"down arrow", [](auto& n) { return n.downArrow; }, "CareScene/arrow_up.png", {567.6f, 270.4f}, 9, false, 1},
        {"pacifier placeholder", [](auto& n) { return n.pacifierInMouth; }, "CareScene/tools/6.png", {320, 517.6f}, 1, false, -1},
        {"pacifier box", [](auto& n) { return n.pacifierBox; }, "CareScene/tools/5.png", {295.7f, 82.3f}, 1, true, 1},
        {"dragged pacifier box", [](auto& n) { return n.draggedPacifierBox; }, "CareScene/tools/5.png", {320.6f, 89.0f}, 1, false, 1},
        {"backdrop", [](auto& n) { return n.backdrop; }, "dressupscene/blackbg.png", {320, 480}, 2, false, 1},
        {"pacifier grid", [](auto& n) { return n.pacifierGrid; }, "CareScene/grid.png", {326.0f, 455.5f}, 4, true, 0},
        {"feeder panel", [](auto& n) { return n.feederPanel; }, "CareScene/feeder_panel.png", {68.4f, 123.9f}, 1, true, -1},
        {"feeder hint hand", [](auto& n) { return n.feederHintHand; }, "CareScene/hand.png", {67.6f, 277.4f}, 1, true, 1},
        {"mouth hint hand", [](auto& n) { return n.mouthHintHand; }, "CareScene/hand.png", {319.3f, 615.8f}, 1, true, 1},
        {"diaper panel", [](auto& n) { return n.diaperPanel; }, "CareScene/diapper/baby care_diaper panel.png", {428.2f, 85.1f}, 1, true, 1},
        {"diaper hint hand", [](auto& n) { return n.diaperHintHand; }, "CareScene/hand.png", {546.2f, 607.8f}, 4, false, 1},
        {"tissue", [](auto& n) { return n.tissue; }, "CareScene/tools/tissue paper.png", {579.6f, 91.4f}, 1, false, 1},
        {"tissue box", [](auto& n) { return n.tissueBox; }, "CareScene/tools/tissue box_filled.png", {579.6f, 91.4f}, 1, true, 1},
        {"empty tissue box", [](auto& n) { return n.emptyTissueBox; }, "CareScene/tools/tissue box_panel_empty.png", {579.6f, 91.4f}, 1, false, 1},
    };
    return rows;
}

// Plain startCare lets the opening finish, which is why tools such as the toy panel are expected
// at scale 1 here, while the tests that pass false find them at 0.
TEST_F(CareTest, EveryLayerRowStandsWhereTheLayoutPutsIt) {
    startCare();
    for (const Row& row : layerRows()) {
        // Adds the row's name to each failure inside the loop, since the same few lines check all
        // the rows.
        SCOPED_TRACE(row.name);
        const Sprite* s = row.node(n());
        // Ends the test on a missing node, because the lines below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), care);
        EXPECT_EQ(s->pictureName(), row.picture);
        // Hint hands bob and the marker and pacifier pulse: only their x and scale range are fixed.
        EXPECT_FLOAT_EQ(s->position().x, row.position.x);
        // The check goes by the row's name: a name containing "hand" leaves y unchecked. Renaming
        // a row can therefore switch its y check on or off.
        if (std::string(row.name).find("hand") == std::string::npos) {
            EXPECT_FLOAT_EQ(s->position().y, row.position.y);
        }
        EXPECT_EQ(s->zOrder(), row.z);
        EXPECT_EQ(s->isVisible(), row.visible);
        if (row.scale >= 0) {
            EXPECT_FLOAT_EQ(s->scale(), row.scale);
        }
    }
    // The anchor lies near the lower edge, so squeezing the height to a quarter draws the blanket
    // down towards its foot and not towards its middle.
    EXPECT_EQ(n().blanket->anchor(), (Vec2{0.5f, 0.07f}));
    EXPECT_FLOAT_EQ(n().blanket->scaleY(), 0.25f);
    EXPECT_FLOAT_EQ(n().table->boundingBox().minY(), 0);
    EXPECT_EQ(n().toyInHand->anchor(), (Vec2{0.8169f, 0.1494f}));
    // The down arrow uses the same picture as the up arrow, so the flip is what makes it point
    // down.
    EXPECT_TRUE(n().downArrow->flipY());
    // The OK button is a child of the list's background and its position counts from there, so it
    // moves and hides together with the background.
    EXPECT_EQ(n().toyListOk->parent(), n().toyListBackground);
    EXPECT_EQ(n().toyListOk->position(), (Vec2{14.1f, 603.4f}));
    // The hit area has no picture to show, but its order puts it above the list at 8 and the
    // arrows at 9.
    EXPECT_EQ(n().toyListHitArea->zOrder(), 10);
    EXPECT_EQ(n().toyListHitArea->contentSize(), (engine::Size{150, 450}));
    EXPECT_FALSE(n().toyListHitArea->isVisible());
    EXPECT_FLOAT_EQ(n().feederHintHand->rotation(), -130);
    EXPECT_FLOAT_EQ(n().diaperHintHand->rotation(), 220);
    // As a child of the feeder panel, the icon is carried along when the panel is dragged and
    // grows and shrinks with its pulse.
    EXPECT_EQ(n().milkReadyIcon->parent(), n().feederPanel);
    EXPECT_FALSE(n().milkReadyIcon->isVisible());
    EXPECT_FLOAT_EQ(n().milkReadyIcon->scale(), 0.64f);
    EXPECT_EQ(n().milkLevel->parent(), n().bottleInMouth);
    EXPECT_FLOAT_EQ(n().milkLevel->percentage(), 100);
    EXPECT_EQ(care->bar().frame()->position(), (Vec2{64.0f, 502.1f}));
    EXPECT_EQ(care->bar().fill()->position(), (Vec2{63.8f, 373.3f}));
    EXPECT_FLOAT_EQ(care->bar().fill()->scaleY(), 1);
    EXPECT_FALSE(care->bar().frame()->isVisible());
    EXPECT_EQ(care->homeButton().sprite()->position(), (Vec2{59.1f, 798.0f}));
    // The home places must equal the tissue box's and feeder panel's positions in the rows above.
    // A tool dropped in the wrong place is sent back to its home, so a difference would make it
    // jump after the first drag.
    EXPECT_EQ(st().tissueHome, (Vec2{579.6f, 91.4f}));
    EXPECT_EQ(st().feederHome, (Vec2{68.4f, 123.9f}));
    // The pacifier grid's nine choices and its close button.
    ASSERT_EQ(care->pacifiers().size(), 9u);
    // Tags count from 1 while the list counts from 0: the choice at index 0 has tag 1 and stands
    // at kGridPoints[0], and the one at index 8 has tag 9.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(care->pacifiers()[i]->parent(), n().pacifierGrid);
        EXPECT_EQ(care->pacifiers()[i]->tag(), static_cast<int>(i) + 1);
        EXPECT_EQ(care->pacifiers()[i]->position(), care::kGridPoints[i]);
    }
    EXPECT_EQ(n().gridClose->position(), (Vec2{553.5f, 691.9f}));
}

TEST_F(CareTest, ToyListHoldsSixToysStackedByTheirHeightsAndStartsHidden) {
    startCare();
    const engine::ScrollView* list = n().toyList;
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->position(), (Vec2{495.0f, 312.1f}));
    EXPECT_EQ(list->viewSize(), (engine::Size{200, 450}));
    EXPECT_EQ(list->contentSize(), (engine::Size{200, 1100}));
    // The content is 1100 high in a view of 450, so an offset of -610 brings the stretch from 610
    // to 1060 into view. The list thus starts near its upper end.
    EXPECT_EQ(list->container()->position(), (Vec2{0, -610}));
    EXPECT_EQ(list->zOrder(), 8);
    ASSERT_EQ(care->toys().size(), 6u);
    // Running height of the stack: each toy is expected exactly where the ones before it end.
    float y = 0;
    for (size_t i = 0; i < 6; ++i) {
        const Sprite* toy = care->toys()[i];
        // The list is stacked from the bottom up in falling order: index 0 is toy 6 at height 0
        // and index 5 is toy 1 at the top. Tag and picture number must agree.
        EXPECT_EQ(toy->tag(), 6 - static_cast<int>(i));
        EXPECT_EQ(toy->pictureName(), "CareScene/toys/" + std::to_string(6 - i) + ".png");
        EXPECT_EQ(toy->parent(), list->container());
        EXPECT_EQ(toy->position(), (Vec2{20, y}));
        EXPECT_FLOAT_EQ(toy->scale(), 0.8f);
        // The step is the toy's content height without the 0.8 scale from the line above. A toy
        // with a content height of 100 moves the next one up by 100, not by 80.
        y += toy->contentSize().height;
    }
}

// What differs per baby: load event, face positions, mouth props, diaper panel, hair patch.
struct BabyCase {
    // The number of the chosen baby, 1 to 4, which is passed to startCare and also names the body
    // picture, as in character/3.png.
    int baby;
    const char* event;
    // The cases below fill these eight places by position, so a new field or a changed order here
    // means changing each case too. The crying mouth is the node the rig calls surprisedLips.
    Vec2 eyeBack, pupilPivot, eyelids, cryingMouth, milkOnMouth, bottleInMouth, leftTears, rightTears;
    const char* diaperChange;
};

// Joins the screen fixture with gtest's parameter support, so one test body can use startCare and
// GetParam together.
class CarePerBaby : public CareTest, public ::testing::WithParamInterface<BabyCase> {};

TEST_P(CarePerBaby, BuildsTheChosenBabyCryingWithItsOwnPlaces) {
    const BabyCase& c = GetParam();
    // Passing false stops before the opening has played, so the face and the sounds are seen as
    // the build leaves them.
    startCare(c.baby, false);
    // Compares the whole list, so a second event sent while loading fails as well as a wrong name.
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    const kit::BabyRig& r = rig();
    EXPECT_EQ(r.body->pictureName(), "character/" + std::to_string(c.baby) + ".png");
    EXPECT_EQ(r.body->position(), (Vec2{321.0f, 494.8f}));
    EXPECT_EQ(r.eyeBack->position(), c.eyeBack);
    EXPECT_EQ(r.pupilPivot->position(), c.pupilPivot);
    EXPECT_EQ(r.eyelids->position(), c.eyelids);
    EXPECT_EQ(r.surprisedLips->position(), c.cryingMouth);
    EXPECT_EQ(n().milkOnMouth->position(), c.milkOnMouth);
    EXPECT_EQ(n().bottleInMouth->position(), c.bottleInMouth);
    EXPECT_EQ(n().tears.left->position(), c.leftTears);
    EXPECT_EQ(n().tears.right->position(), c.rightTears);
    EXPECT_EQ(n().diaperChange->pictureName(), c.diaperChange);
    EXPECT_EQ(n().hairPatch->isVisible(), c.baby == 3);
    // Crying with shut eyes that do not blink yet.
    EXPECT_EQ(r.eyelids->opacity(), 255);
    // A blink is a running action on the eyelids. None runs while the baby cries; the drink starts
    // one.
    EXPECT_EQ(r.eyelids->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(r.eyelids->scale(), 1.15f);
    EXPECT_TRUE(r.surprisedLips->isVisible());
    EXPECT_FALSE(r.normalLips->isVisible());
    EXPECT_FALSE(n().sadLips->isVisible());
    EXPECT_FALSE(r.happyFace->isVisible());
    // The milk on the mouth is kept out of sight by opacity and not by visibility, because the
    // drink fades it in: about 127 halfway through and 255 at the end.
    EXPECT_EQ(n().milkOnMouth->opacity(), 0);
    EXPECT_TRUE(n().cleanDiaper->isVisible());
    EXPECT_FALSE(n().dirtyDiaper->isVisible());
    EXPECT_TRUE(n().tears.left->isActive());
    EXPECT_TRUE(n().tears.right->isActive());
    // The first effect on record must be the crying, so it starts before the first tool pops up,
    // and it loops until something stops it.
    EXPECT_EQ(h.timedEffects().front().file, "sounds/baby_cry.mp3");
    EXPECT_TRUE(h.timedEffects().front().loop);
}

// Babies 1 and 3 share all their places. Baby 2 differs from them in the height of the eyelids,
// 420.7 against 421.5, and in the diaper picture. Baby 4 has its own value for each of the eight
// places.
INSTANTIATE_TEST_SUITE_P(
    Babies, CarePerBaby,
    ::testing::Values(
        BabyCase{1, "BabyWilliam_SleepTime_Load", {194.6f, 422.6f}, {192.6f, 426.9f}, {187.8f, 421.5f}, {189.4f, 353.3f},
                 {193.1f, 349.5f}, {320.6f, 467.3f}, {93.7f, 384.6f}, {294.7f, 384.6f},
                 "CareScene/diapper/minigame/diapperminigamebg1.png"},
        BabyCase{2, "BabyJimmy_SleepTime_Load", {194.6f, 422.6f}, {192.6f, 426.9f}, {187.8f, 420.7f}, {189.4f, 353.3f},
                 {193.1f, 349.5f}, {320.6f, 467.3f}, {93.7f, 384.6f}, {294.7f, 384.6f},
                 "CareScene/diapper/minigame/diapperminigamebg2.png"},
        BabyCase{3, "BabyLola_SleepTime_Load", {194.6f, 422.6f}, {192.6f, 426.9f}, {187.8f, 421.5f}, {189.4f, 353.3f},
                 {193.1f, 349.5f}, {320.6f, 467.3f}, {93.7f, 384.6f}, {294.7f, 384.6f},
                 "CareScene/diapper/minigame/diapperminigamebg1.png"},
        BabyCase{4, "BabySophia_SleepTime_Load", {186.7f, 417.7f}, {191.6f, 434.4f}, {184.8f, 427.6f}, {185.0f, 353.3f},
                 {189.1f, 349.5f}, {316.6f, 467.3f}, {72.0f, 419.6f}, {297.0f, 419.6f},
                 "CareScene/diapper/minigame/diapperminigamebg1.png"}));

// Baby 3 is the one whose hair patch shows. Hidden parts are listed too, such as the dirty diaper,
// so the order is checked for parts that only appear later in play.
TEST_F(CareTest, BodyPartsAreLayeredInTheirOrder) {
    startCare(3, false);
    const kit::BabyRig& r = rig();
    // Children of the body in drawing order, by picture (blank for the particle emitters).
    std::vector<std::string> order;
    for (engine::Node* c : r.body->childrenInDrawOrder()) {
        const auto* s = dynamic_cast<const Sprite*>(c);
        // A child that is not a sprite has no picture and is listed by its kind, which gives
        // "Particles" for an emitter.
        order.push_back(s ? s->pictureName() : std::string(c->kind()));
    }
    const std::vector<std::string> expected{
        "BathScene/character/eyeback.png",
        "BathScene/character/dot.png",
        "BathScene/character/eyes/3.png",
        "BathScene/character/3/lipsnormal.png",
        "CareScene/diapper/baby care_diaper small.png",
        "CareScene/diapper/baby care_diaper small_dirty.png",
        "CareScene/baby care_baby shirt.png",
        "character/baby care scn_v2_baby lola_body_hair patch.png",
        "BathScene/character/3/lipssurprise.png",
        "CareScene/babycare_lipssad.png",
        "CareScene/tools/milk on mouth.png",
        "character/expression/happy/3.png",
        "Particles",
        "Particles",
    };
    // The whole list is compared, so an added, missing or swapped part fails. The two emitters
    // come last and so draw over the face.
    EXPECT_EQ(order, expected);
}

TEST_F(CareTest, ToolsPopUpHalfASecondApartThenTheBubbleShowsTheMilkAndTheFeederPulses) {
    startCare(1, false);
    // Written in the order in which the nodes pop up, with the wish bubble last, since the list of
    // opening nodes is compared index by index.
    const std::vector<engine::Node*> expected{n().feederPanel, n().toyPanel, n().pacifierBox, n().diaperPanel,
                                              n().tissueBox, care->wishBubble().bubble()};
    ASSERT_EQ(care->openingNodes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(care->openingNodes()[i], expected[i]);
        // Scale 0 hides a tool until its turn comes, although it is already built and in its
        // place.
        EXPECT_FLOAT_EQ(expected[i]->scale(), 0);
    }
    // Not there yet: a touch on the feeder panel does nothing.
    h.tap(at(n().feederPanel));
    EXPECT_EQ(n().feederPanel->tag(), 0);
    // The sixth pop comes at 5 × 0.5 = 2.5 s, so 3 s leaves it half a second to grow to full size
    // before the scales are read.
    h.advance(3.0);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time);
    ASSERT_EQ(pops.size(), 6u);
    // Times are taken as they are because the clock counts from the start of the screen here. The
    // small tolerance covers a pop that falls on the nearest tick.
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(pops[i], 0.5 * static_cast<double>(i), 0.02);
    for (engine::Node* node : expected) EXPECT_FLOAT_EQ(node->scale(), 1);
    EXPECT_EQ(wishShown(), "milk");
    // The pulse must wait until the tools are in place: none runs at 3 s, one does by 3.8 s, and
    // at 4.3 s it has brought the panel down to about 0.9.
    EXPECT_EQ(n().feederPanel->runningActionCount(), 0);
    h.advance(0.8);
    EXPECT_EQ(n().feederPanel->runningActionCount(), 1);
    h.advance(0.5);
    EXPECT_NEAR(n().feederPanel->scale(), 0.9f, 0.02f);
}

// Character selection changes screens from a call-back inside a tick: the timings hold.
TEST_F(CareTest, BuiltInsideATickTheToolsPopUpOnTheSameBeat) {
    // This test starts the screen without startCare, so it must choose the baby and fill in the
    // fixture's care pointer itself before using the screen.
    SelectionScene::characterseleted = 2;
    ASSERT_TRUE(h.startInTick("CareScene"));
    care = h.screenAs<CareScene>();
    ASSERT_NE(care, nullptr);
    // The clock may already have moved on when the screen is built inside a tick, so the pops are
    // measured from this moment and not from zero.
    const double built = h.time();
    // Long enough for the last pop at 2.5 s and for the feeder's pulse, which is running by 3.8 s.
    h.advance(4.0);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time - built);
    ASSERT_EQ(pops.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(pops[i], 0.5 * static_cast<double>(i), 0.02);
    EXPECT_EQ(wishShown(), "milk");
    EXPECT_FLOAT_EQ(care->wishBubble().bubble()->scale(), 1);
    EXPECT_EQ(n().feederPanel->runningActionCount(), 1);
}

TEST_F(CareTest, StartsWithOnlyTheFeederEnabled) {
    startCare();
    EXPECT_TRUE(st().feederEnabled);
    // One assertion covers all the other flags: a single true one fails it. The player has to feed
    // the baby before any other tool works.
    EXPECT_FALSE(st().toysEnabled || st().tissueEnabled || st().pacifierEnabled || st().diaperEnabled ||
                 st().blanketEnabled || st().lampReady || st().toyInHand || st().diaperGameOpen);
    // Powder and water are both due from the start, but the water bottle stays outside the panel
    // until the powder is poured. The nipple's turn comes when the water has filled and the
    // shaking's when the bottle has hopped, so those two start false.
    EXPECT_TRUE(steps().milkPending && steps().powderStep && steps().waterStep);
    EXPECT_FALSE(steps().nippleStep || steps().shakeStep);
    // The milk wish shown by the opening does not count, so the number is still 0 with the bubble
    // already on the screen.
    EXPECT_EQ(care->wishCount(), 0);
    EXPECT_EQ(rig().happyCount, 0);
}

TEST_F(CareTest, EffectsCarryTheirSettings) {
    startCare();
    const engine::ParticleSystem* smell = n().diaperSmell;
    EXPECT_EQ(smell->file(), "");
    EXPECT_FALSE(smell->isActive());
    EXPECT_EQ(smell->totalParticles(), 118);
    EXPECT_FLOAT_EQ(smell->emissionRate(), 100);
    EXPECT_FLOAT_EQ(smell->angleVar(), 220.26f);
    EXPECT_EQ(smell->gravity(), (Vec2{0, 118}));
    // Colour parts run from 0 to 1, unlike a node's opacity, which runs to 255: 0.4902 is about
    // 125 of 255. The smell thins out to less than half of that by its end.
    EXPECT_FLOAT_EQ(smell->startColor().a, 0.4902f);
    EXPECT_FLOAT_EQ(smell->endColor().a, 0.2157f);
    EXPECT_FLOAT_EQ(smell->endSize(), 30.32f);
    EXPECT_LT(smell->duration(), 0);
    // The place is written in the body's own coordinates and converted, since the emitter does not
    // stand in them. The conversion can round, hence the comparison within 1e-3.
    const Vec2 smellAt = onBody({183.2f, 135.3f});
    EXPECT_NEAR(smell->position().x, smellAt.x, 1e-3);
    EXPECT_NEAR(smell->position().y, smellAt.y, 1e-3);
    EXPECT_EQ(smell->zOrder(), 1);

    // Both eyes share these settings, so they are checked in one loop; the gravity that sets them
    // apart follows after it.
    for (const engine::ParticleSystem* tear : {n().tears.left, n().tears.right}) {
        EXPECT_EQ(tear->file(), "BathScene/particle/water.plist");
        EXPECT_FLOAT_EQ(tear->scale(), 0.5f);
        EXPECT_FLOAT_EQ(tear->life(), 1);
        EXPECT_FLOAT_EQ(tear->startSize(), 20);
        EXPECT_FLOAT_EQ(tear->endSize(), 3);
        EXPECT_FLOAT_EQ(tear->speed(), 0);
        EXPECT_EQ(tear->zOrder(), 12);
    }
    // The sideways pulls mirror each other, so the left tears drift left and the right ones right,
    // while both fall equally fast.
    EXPECT_EQ(n().tears.left->gravity(), (Vec2{-200, -100}));
    EXPECT_EQ(n().tears.right->gravity(), (Vec2{200, -100}));

    EXPECT_EQ(n().popBurst->file(), "partical/pop.plist");
    // The burst is built idle and is set off when the milk is finished, so it must not be running
    // at the start.
    EXPECT_FALSE(n().popBurst->isActive());
    EXPECT_FLOAT_EQ(n().popBurst->duration(), 1);
    EXPECT_EQ(n().popBurst->zOrder(), 11);
    EXPECT_EQ(n().diaperSparkle->file(), "CareScene/tools/particle_texture.plist");
    EXPECT_FALSE(n().diaperSparkle->isActive());
    EXPECT_FLOAT_EQ(n().diaperSparkle->endSize(), 30);
}

}  // namespace
